#pragma once

#include "ui/Messages.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QWidget;

// Points the program folder at a fresh temporary folder for the life of the fixture.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

// Records every message box instead of showing it; questions are answered from `answers` in
// order, then with `defaultAnswer`.
class MessageLog {
public:
    struct Entry {
        Messages::Kind kind;
        QString text;
    };
    MessageLog();
    ~MessageLog();
    QList<Entry> entries;
    QList<bool> answers;
    bool defaultAnswer = true;
    // Runs while the message is "shown", for tests that look at the screen at that moment.
    std::function<void(const Entry &)> onMessage;

    int count() const { return int(entries.size()); }
    Entry last() const
    {
        return entries.isEmpty() ? Entry{Messages::Kind::Plain, QString()} : entries.last();
    }
    void clear() { entries.clear(); }
};

// Records the targets handed to TMisc::Open.
class OpenLog {
public:
    OpenLog();
    ~OpenLog();
    QStringList targets;
};

// While it lives, no file of this process can grow past `bytes`: writes beyond it fail as on a full
// disk (the signal the kernel would send is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();

private:
    qint64 m_old;
    void (*m_oldHandler)(int);
};

// Runs the event loop and, from inside it, `action`: true when the action ends the loop as the end of
// the program does, false when the loop is still running five seconds later.
bool endsEventLoop(const std::function<void()> &action);

namespace TestInput {
// Types text into the focused child of `w` (or w), one key press and release per character. Characters
// outside ASCII go as text-only key events, which QTest::keyClicks does not support.
void type(QWidget *w, const QString &text);
void key(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Sends a mouse move with no button pressed to w at pos (its centre by default).
void hover(QWidget *w, QPoint pos = QPoint(-1, -1));
// Runs `action` once the next modal dialog is on screen, then lets the caller go on.
void whenModal(std::function<void(QWidget *dialog)> action);
} // namespace TestInput

/*
 * Redirects program services into test fixtures and provides event-loop and input helpers for
 * widget tests. TempProgramFolder, MessageLog and OpenLog each install a hook in their constructor
 * and clear it to null or empty in their destructor, instead of restoring an earlier hook, so
 * nesting two of the same kind leaves none installed once the inner one ends. FileSizeLimit lowers
 * this process's file-size limit for its lifetime. endsEventLoop and whenModal work through
 * single-shot timers, so their actions run only once the event loop is running.
 */
#include "TestSupport.h"

#include "storage/ProgramFolder.h"
#include "ui/OpenURL.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>

TempProgramFolder::TempProgramFolder() { ProgramFolder::setPathForTesting(m_dir.path()); }
TempProgramFolder::~TempProgramFolder() { ProgramFolder::setPathForTesting(QString()); }

QString TempProgramFolder::file(const QString &name) const { return m_dir.filePath(name); }

QByteArray TempProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    // A missing or unreadable file reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // An existing file is overwritten from the start; if it cannot be opened, nothing is written
    // and nothing is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

MessageLog::MessageLog()
{
    Messages::setHandler([this](Messages::Kind kind, const QString &text) {
        entries.append({kind, text});
        // The entry is appended before onMessage runs, so the callback also sees it as
        // entries.last().
        if (onMessage)
            onMessage(entries.last());
        // Answers are used from the front: with answers {false}, the first question gets false and
        // every later one gets defaultAnswer.
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    });
}

MessageLog::~MessageLog() { Messages::setHandler(nullptr); }

OpenLog::OpenLog()
{
    TMisc::setOpenerForTesting([this](const QString &target) { targets << target; });
}

OpenLog::~OpenLog() { TMisc::setOpenerForTesting(nullptr); }

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Only the soft limit (rlim_cur) is saved and changed; the hard limit is left as it was.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_old = qint64(old.rlim_cur);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old{};
    // The limit is read again so that the hard limit stays unchanged when the old soft limit is
    // put back.
    getrlimit(RLIMIT_FSIZE, &old);
    old.rlim_cur = rlim_t(m_old);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, m_oldHandler);
}

bool endsEventLoop(const std::function<void()> &action)
{
    bool stillRunning = false;
    // A zero-delay timer makes the action run only after exec() below has started the loop.
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stillRunning] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    // After 5000 ms the guard ends the loop with code 1 and marks it still running, so the
    // function returns false.
    guard.start(5000);
    const int code = QCoreApplication::exec();
    return code == 0 && !stillRunning;
}

namespace TestInput {

void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // The target is chosen again for each character, because typing can move focus between
        // children of w.
        QWidget *target = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
                              ? QApplication::focusWidget()
                              : w;
        // Printable ASCII (0x20 to 0x7F) goes through QTest::keyClick. Anything else, such as an
        // accented letter, is sent as a Key_unknown press and release that carry only the text.
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods) { QTest::keyClick(w, k, mods); }

void hover(QWidget *w, QPoint pos)
{
    // (-1, -1) is the default meaning "no position given" and is replaced with the centre of the
    // widget.
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Each look schedules the next one with its own copy of the action: a poll that kept itself alive
// through a pointer to itself would never be freed.
static void pollForModal(const std::function<void(QWidget *dialog)> &action)
{
    if (QWidget *d = QApplication::activeModalWidget()) {
        action(d);
        return;
    }
    QTimer::singleShot(10, [action] { pollForModal(action); });
}

void whenModal(std::function<void(QWidget *dialog)> action)
{
    // The first check is deferred to the event loop, so the caller can open the dialog before the
    // polling starts.
    QTimer::singleShot(0, [action = std::move(action)] { pollForModal(action); });
}

} // namespace TestInput

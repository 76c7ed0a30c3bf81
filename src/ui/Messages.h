#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The five kinds of message box. Every message of the program goes through here, so that tests can
// record the kind and the text and answer questions.
namespace Messages {

enum class Kind { Warning, Error, Information, Question, Plain };

// Warning, error and information boxes offer OK and Cancel; the answer does not matter.
void warning(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
// Yes and No; true only for Yes.
bool question(QWidget *parent, const QString &text);
// No icon, OK only.
void plain(QWidget *parent, const QString &text);

// The box a message is shown in: its caption, icon and buttons by kind, a title bar without buttons,
// buttons without pictures.
std::unique_ptr<QMessageBox> box(QWidget *parent, Kind kind, const QString &text);

// "Attenzione: il sistema non permette di accedere all'archivio." ... shown for any archive failure.
QString accessText();

// For tests: every message goes to the handler instead of a box; its return value answers questions.
using Handler = std::function<bool(Kind kind, const QString &text)>;
void setHandler(Handler handler);

} // namespace Messages

/*
 * Routes every message of the program through one function. When a test handler is set, the kind
 * and text go to it, and its boolean answer becomes Yes or No. Otherwise a box is built by kind
 * and run modally. The handler lives in a function-local static, so setHandler changes where all
 * later messages go.
 */
#include "ui/Messages.h"

#include "ui/WindowDecorations.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// The static is created on first call and starts empty; an empty std::function means no handler,
// so real boxes are shown.
Messages::Handler &handler()
{
    static Messages::Handler h;
    return h;
}

// The handler's true/false is mapped onto the box results, so question's test against Yes works
// the same with a handler and with a box: a handler returning false makes question return false.
// Without a handler, exec blocks until the box closes, and the unique_ptr deletes the box on
// return.
int show(QWidget *parent, Messages::Kind kind, const QString &text)
{
    if (handler())
        return handler()(kind, text) ? QMessageBox::Yes : QMessageBox::No;
    return Messages::box(parent, kind, text)->exec();
}

} // namespace

namespace Messages {

std::unique_ptr<QMessageBox> box(QWidget *parent, Kind kind, const QString &text)
{
    auto made = std::make_unique<QMessageBox>(parent);
    QMessageBox &box = *made;
    // The title bar carries no close or other buttons, so the box can only be left through its own
    // buttons.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    WindowDecorations::titleOnly(&box);
    box.setText(text);
    // The text is shown as typed, even when it holds characters that would read as markup.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Messages::Kind::Warning:
        box.setWindowTitle(QStringLiteral("Attenzione"));
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Messages::Kind::Error:
        box.setWindowTitle(QStringLiteral("Errore"));
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Messages::Kind::Information:
        box.setWindowTitle(QStringLiteral("Informazione"));
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Messages::Kind::Question:
        box.setWindowTitle(QStringLiteral("Conferma"));
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Messages::Kind::Plain:
        box.setWindowTitle(QStringLiteral("Tressaro 3.0"));
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // The words on the buttons are enough; some platforms would add pictures to them.
    for (QAbstractButton *b : box.buttons())
        b->setIcon(QIcon());
    return made;
}

void warning(QWidget *parent, const QString &text) { show(parent, Kind::Warning, text); }
void error(QWidget *parent, const QString &text) { show(parent, Kind::Error, text); }
void information(QWidget *parent, const QString &text) { show(parent, Kind::Information, text); }
bool question(QWidget *parent, const QString &text)
{
    return show(parent, Kind::Question, text) == QMessageBox::Yes;
}
void plain(QWidget *parent, const QString &text) { show(parent, Kind::Plain, text); }

QString accessText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}

// Passing an empty Handler brings the real boxes back.
void setHandler(Handler h) { handler() = std::move(h); }

} // namespace Messages

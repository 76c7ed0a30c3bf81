/*
 * Builds the fixed window that changes the stored password. It has three masked fields, a Chiudi
 * command, and an OK command enabled only while all three hold non-blank text. OK reads the stored
 * value through PasswordFile and compares it with the normalised old password. It then checks that
 * the trimmed new password and confirmation match, and writes the normalised new one. Each failure
 * shows a message, clears the fields concerned and returns with the window open. FormShow empties
 * the fields and puts focus on the first.
 */
#include "app/CambiaPassword.h"

#include "app/PasswordFile.h"
#include "storage/Text.h"
#include "ui/Messages.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shown both when the stored value cannot be read and when the new one cannot be written.
const QString ChangeError =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                   "della password. Si consiglia di reinstallare il software.");
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword()
    : TMainWindow(QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Cambia password"),
                  Kind::FixedCentred, QSize(460, 560))
{
    imgLogo = new TPicture(this, QStringLiteral("imgLogo"), QStringLiteral(":/pictures/password_cambia.svg"));
    imgLogo->setGeometry(20, 16, 420, 150);

    auto label = [this](QLabel *&l, const char *name, const QString &text, int y) {
        l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(60, y, 340, 24);
    };
    // Each field gets its highlight effect, masked echo and this window as event filter; any
    // change to its text re-evaluates the OK command.
    auto field = [this](QLineEdit *&e, THighlight *&eff, const char *name, const char *effName, int y) {
        eff = new THighlight(this, QLatin1String(effName));
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        e->setFont(WindowLook::fieldFont(14));
        e->setGeometry(60, y, 340, 32);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordChange);
    };
    label(lblPasswordOld, "lblPasswordOld", QStringLiteral("Vecchia password:"), 186);
    field(txtPasswordOld, effPasswordOld, "txtPasswordOld", "effPasswordOld", 212);
    label(lblPasswordNew, "lblPasswordNew", QStringLiteral("Nuova password:"), 266);
    field(txtPasswordNew, effPasswordNew, "txtPasswordNew", "effPasswordNew", 292);
    label(lblConferma, "lblConferma", QStringLiteral("Conferma nuova password:"), 346);
    field(txtConferma, effConferma, "txtConferma", "effConferma", 372);
    ScreenConventions::installHighlights(
        {{txtPasswordOld, effPasswordOld}, {txtPasswordNew, effPasswordNew}, {txtConferma, effConferma}});
    // Enter only walks the fields: it never confirms the change.
    ScreenConventions::installEnterChain({txtPasswordOld, txtPasswordNew, txtConferma, txtPasswordOld});

    auto command = [this](QPushButton *&b, const char *name, const QString &caption, int x) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setGeometry(x, 470, 150, 36);
    };
    command(cmdEsci, "cmdEsci", QStringLiteral("Chiudi"), 60);
    command(cmdOK, "cmdOK", QStringLiteral("OK"), 250);
    // Starts disabled because all three fields start empty; txtPasswordChange enables it.
    cmdOK->setEnabled(false);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Clearing empties anything typed before; clear() emits textChanged on a field that held text,
// which disables OK again.
void TfrmCambiaPassword::FormShow()
{
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases on the three fields re-check the command too, besides textChanged.
    if (event->type() == QEvent::KeyRelease &&
        (watched == txtPasswordOld || watched == txtPasswordNew || watched == txtConferma))
        txtPasswordChange();
    // Returns the base's answer, so the filter never consumes the event and the field still
    // receives it.
    return TMainWindow::eventFilter(watched, event);
}

void TfrmCambiaPassword::txtPasswordChange()
{
    // A field holding only blanks counts as empty: "   " in any of the three leaves OK disabled.
    cmdOK->setEnabled(!Text::trim(txtPasswordOld->text()).isEmpty() &&
                      !Text::trim(txtPasswordNew->text()).isEmpty() &&
                      !Text::trim(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // When readStored yields nothing, the change stops with the storage message; nothing is
    // compared or written.
    const auto stored = PasswordFile::readStored();
    if (!stored) {
        Messages::plain(this, ChangeError);
        return;
    }
    // The typed old password goes through the same normalised() used when writing, so it faces the
    // stored form.
    if (*stored != PasswordFile::normalised(txtPasswordOld->text())) {
        Messages::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    }
    // Compared as typed: texts that differ only in case differ here.
    if (Text::trim(txtPasswordNew->text()) != Text::trim(txtConferma->text())) {
        Messages::plain(this,
                        QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                       "E' necessario reinserire entrambi i valori."));
        // Both new fields are cleared, since either could be the mistyped one.
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    // The normalised new password is what gets stored, the same form the old one is checked
    // against next time.
    if (!PasswordFile::writeStored(PasswordFile::normalised(txtPasswordNew->text()))) {
        Messages::plain(this, ChangeError);
        return;
    }
    Messages::plain(this, QStringLiteral("Modifica della password completata con successo."));
    // The window closes only on success; every failure above returns with it open.
    close();
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }

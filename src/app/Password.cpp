/*
 * Builds the password window and checks the typed password against the one stored in the password
 * file. The OK button is enabled only while the field holds more than blanks, and that state is
 * updated both on every text change and on every key release. Enter in the field runs the same
 * check as OK. The window set then moves to the launcher or to the password change window, or ends
 * the program.
 */
#include "app/Password.h"

#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/PasswordFile.h"
#include "app/WindowSet.h"
#include "storage/Text.h"
#include "ui/Messages.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QPushButton *command(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}
} // namespace

TfrmPassword::TfrmPassword()
    : TMainWindow(QStringLiteral("TfrmPassword"), QStringLiteral(" Tressaro 3.0 - Autenticazione"),
                  Kind::FixedCentred, QSize(460, 560))
{
    imgLogo = new TPicture(this, QStringLiteral("imgLogo"), QStringLiteral(":/pictures/password_logo.svg"));
    imgLogo->setGeometry(20, 16, 420, 300);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(WindowLook::fieldFont(12));
    lblRigo05->setGeometry(60, 336, 340, 30);

    effPassword = new THighlight(this, QStringLiteral("effPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(WindowLook::fieldFont(14));
    txtPassword->setGeometry(60, 380, 340, 32);
    ScreenConventions::installHighlights({{txtPassword, effPassword}});

    cmdOK = command(this, "cmdOK", QStringLiteral("OK"), QRect(160, 434, 140, 36));
    // Stays disabled until something other than blanks is typed.
    cmdOK->setEnabled(false);
    cmdEsci = command(this, "cmdEsci", QStringLiteral("Esci"), QRect(30, 506, 120, 34));
    btnCambiaPassword =
        command(this, "btnCambiaPassword", QStringLiteral("Cambia password"), QRect(270, 506, 160, 34));

    txtPassword->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::FormShow() { txtPassword->setFocus(); }

void TfrmPassword::clearPassword() { txtPassword->clear(); }

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) {
            // Refreshes the OK state on every key release, alongside the textChanged connection.
            txtPasswordChange();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Consumed here, so that Enter never reaches a command of the window shown next.
                txtPasswordKeyDown(key);
                return true;
            }
        }
    }
    return TMainWindow::eventFilter(watched, event);
}

void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(!Text::trim(txtPassword->text()).isEmpty()); }

void TfrmPassword::txtPasswordKeyDown(QKeyEvent *)
{
    // Enter on a blank field does nothing, as the disabled OK button would.
    if (!Text::trim(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    // The file is read again at every attempt. When it cannot be read or its value is not
    // hexadecimal, the message is shown and the typed text is left in the field.
    const auto stored = PasswordFile::readStored();
    if (!stored) {
        Messages::plain(
            this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                 "della password. Si consiglia di reinstallare il software."));
        return;
    }
    // The typed text is upper-cased, trimmed and reduced to what the file can hold before
    // comparing, so a typed "abc " matches a stored ABC.
    if (*stored == PasswordFile::normalised(txtPassword->text())) {
        if (auto *set = WindowSet::instance())
            set->navigate(this, set->frmAvvio());
        return;
    }
    Messages::plain(this, QStringLiteral("Attenzione: password errata."));
    // A wrong password empties the field, which through textChanged disables OK again, and
    // refocuses it.
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    // Hidden first, so the window is gone before the set terminates; without a window set, nothing
    // else happens.
    hide();
    if (auto *set = WindowSet::instance())
        set->terminate();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    if (auto *set = WindowSet::instance())
        set->navigate(this, set->frmCambiaPassword());
}

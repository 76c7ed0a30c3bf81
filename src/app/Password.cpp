#include "app/Password.h"

#include "app/ScreenConventions.h"
#include "app/Widgets.h"

#include <QLineEdit>

TfrmPassword::TfrmPassword()
    : TMainWindow(QStringLiteral("TfrmPassword"), QStringLiteral(" Tressaro 3.0 - Autenticazione"),
                  Kind::FixedCentred, QSize(460, 560))
{
    effPassword = new THighlight(this, QStringLiteral("effPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(WindowLook::fieldFont(14));
    txtPassword->setGeometry(60, 380, 340, 32);
    ScreenConventions::installHighlights({{txtPassword, effPassword}});
}

void TfrmPassword::FormShow() { txtPassword->setFocus(); }

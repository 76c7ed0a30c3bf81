/*
 * Builds the fixed-layout information dialog. The e-mail picture and the address link both open
 * the mail program with a prefilled message, and the close button accepts the dialog.
 */
#include "app/Info.h"

#include "ui/Maker.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QPushButton>

TfrmInfo::TfrmInfo(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmInfo"), QStringLiteral(" Informazioni su Tressaro 3.0"),
              QSize(473, 579))
{
    imgProdotto =
        new TPicture(this, QStringLiteral("imgProdotto"), QStringLiteral(":/pictures/info_prodotto.svg"));
    imgProdotto->setGeometry(16, 16, 441, 150);
    imgDettagli =
        new TPicture(this, QStringLiteral("imgDettagli"), QStringLiteral(":/pictures/info_dettagli.svg"));
    imgDettagli->setGeometry(16, 180, 441, 264);

    imgEmail = new TPictureCommand(this, QStringLiteral("imgEmail"), QStringLiteral("info_email"));
    imgEmail->setGeometry(28, 460, 40, 40);
    lnkWeb = new TLink(this, QStringLiteral("lnkWeb"), Maker::email());
    lnkWeb->setGeometry(78, 466, 370, 28);
    lnkWeb->followPresses(imgEmail);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    // With auto-default off, the button does not become the dialog's default when it takes focus.
    btnChiudi->setAutoDefault(false);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    btnChiudi->setGeometry(186, 522, 100, 36);

    connect(lnkWeb, &TLink::clicked, this, &TfrmInfo::lnkWebClick);
    // The picture beside the link does the same as the link itself.
    connect(imgEmail, &QAbstractButton::clicked, this, &TfrmInfo::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

QString TfrmInfo::mailTarget()
{
    return QStringLiteral("mailto:") + Maker::email() + QStringLiteral("?subject=") +
           QStringLiteral("Software Tressaro 3.0") + QStringLiteral("&body=") +
           QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
}

// The whole mailto target, spaces in its subject and body included, is handed to the opener inside
// double quotes.
void TfrmInfo::lnkWebClick() { TMisc::Open(QLatin1Char('"') + mailTarget() + QLatin1Char('"')); }

void TfrmInfo::btnChiudiClick() { accept(); }

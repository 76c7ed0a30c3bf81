/*
 * Builds the dialog that sends a WhatsApp reminder for one appointment: pictures and read-only
 * fields that the opener fills, a green send command and a cancel command. Sending reads the
 * fields only at click time. It trims the mobile number and builds the reminder text from the
 * shown time and date. It then hands the address from WhatsApp::sendAddress to TMisc::Open and
 * accepts the dialog. Cancelling rejects it, so the opener can tell the two outcomes apart from
 * the dialog's result.
 */
#include "agenda/WhatsApp_Message.h"

#include "storage/Text.h"
#include "ui/OpenURL.h"
#include "ui/WhatsApp.h"
#include "ui/Widgets.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes one of the four display fields in bold 12-point Verdana. The opener of the dialog passes
// centred true only for the date and time; the name and number stay left-aligned.
QLineEdit *field(QWidget *parent, const char *name, const QRect &geometry, bool centred)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    // Read-only because the opener supplies the values: the user can select them but cannot change
    // what gets sent.
    f->setReadOnly(true);
    QFont font(QStringLiteral("Verdana"), 12);
    font.setBold(true);
    f->setFont(font);
    if (centred)
        f->setAlignment(Qt::AlignCenter);
    f->setGeometry(geometry);
    return f;
}

} // namespace

// Positions are absolute and sized for the 650 by 455 given to TDialog. The panel holds the
// appointment pictures and fields, and the two commands sit below it on the dialog itself.
TfrmWhatsApp_Message::TfrmWhatsApp_Message(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmWhatsApp_Message"), QStringLiteral(" Invio messaggio di WhatsApp"),
              QSize(650, 455))
{
    QWidget *panel = WindowLook::panel(this);
    panel->setGeometry(12, 12, 626, 350);

    imgCalendario = new TPicture(panel, QStringLiteral("imgCalendario"),
                                 QStringLiteral(":/pictures/agenda_calendario.svg"));
    imgCalendario->setGeometry(14, 20, 64, 64);
    imgOrologio =
        new TPicture(panel, QStringLiteral("imgOrologio"), QStringLiteral(":/pictures/agenda_orologio.svg"));
    imgOrologio->setGeometry(84, 20, 64, 64);
    imgPromemoria = new TPicture(panel, QStringLiteral("imgPromemoria"),
                                 QStringLiteral(":/pictures/agenda_promemoria.svg"));
    imgPromemoria->setGeometry(166, 10, 440, 34);
    WindowLook::label(panel, "lblData", QStringLiteral("Data appuntamento:"), QRect(166, 52, 200, 20));
    txtData = field(panel, "txtData", QRect(166, 74, 200, 34), true);
    WindowLook::label(panel, "lblOra", QStringLiteral("Ora appuntamento:"), QRect(406, 52, 200, 20));
    txtOra = field(panel, "txtOra", QRect(406, 74, 200, 34), true);

    imgCliente =
        new TPicture(panel, QStringLiteral("imgCliente"), QStringLiteral(":/pictures/agenda_cliente.svg"));
    imgCliente->setGeometry(24, 160, 116, 150);
    imgDatiCliente = new TPicture(panel, QStringLiteral("imgDatiCliente"),
                                  QStringLiteral(":/pictures/agenda_dati_cliente.svg"));
    imgDatiCliente->setGeometry(166, 130, 440, 34);
    WindowLook::label(panel, "lblContatto", QStringLiteral("Cognome e nome:"), QRect(166, 172, 300, 20));
    txtContatto = field(panel, "txtContatto", QRect(166, 194, 440, 34), false);
    WindowLook::label(panel, "lblCel", QStringLiteral("Cellulare:"), QRect(166, 238, 300, 20));
    txtCel = field(panel, "txtCel", QRect(166, 260, 260, 34), false);

    // The send command in WhatsApp green, with the WhatsApp mark.
    btnWhatsApp = new QPushButton(QStringLiteral("Invia messaggio"), this);
    btnWhatsApp->setObjectName(QStringLiteral("btnWhatsApp"));
    btnWhatsApp->setIcon(QIcon(QStringLiteral(":/icons/agenda_invia.svg")));
    btnWhatsApp->setIconSize(QSize(34, 34));
    btnWhatsApp->setCursor(Qt::PointingHandCursor);
    // With auto-default off, the send button does not become the default merely by taking focus,
    // so Enter does not send by that route.
    btnWhatsApp->setAutoDefault(false);
    btnWhatsApp->setStyleSheet(QStringLiteral(
        "QPushButton { background: #25D366; color: white; font: bold 15pt 'Verdana'; border: 2px solid "
        "#128C7E;"
        " border-radius: 26px; padding: 0 18px; }"
        "QPushButton:hover { background: #2EE06F; } QPushButton:pressed { background: #128C7E; }"));
    btnWhatsApp->setGeometry(170, 378, 280, 54);
    btnChiudi = WindowLook::command(this, "btnChiudi", QStringLiteral("Annulla"), QRect(470, 388, 150, 36));

    connect(btnWhatsApp, &QPushButton::clicked, this, &TfrmWhatsApp_Message::btnWhatsAppClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmWhatsApp_Message::btnChiudiClick);
}

// Both values are trimmed, so blanks stored around the fields do not reach the message; a time of
// " 09:30 " is written as "09:30".
QString TfrmWhatsApp_Message::reminderText(const QString &time, const QString &date)
{
    return QStringLiteral("Gentile Cliente, le ricordiamo l'appuntamento presso il nostro salone alle ore ") +
           Text::trim(time) + QStringLiteral(" del giorno ") + Text::trim(date);
}

// Only the number, time and date fields are read; the customer's name in txtContatto never enters
// the address.
void TfrmWhatsApp_Message::btnWhatsAppClick()
{
    // The values are encoded in the address, so that the portal reads back the number as stored.
    TMisc::Open(
        WhatsApp::sendAddress(Text::trim(txtCel->text()), reminderText(txtOra->text(), txtData->text())));
    // accept() follows the hand-off without looking at any result of TMisc::Open.
    accept();
}

void TfrmWhatsApp_Message::btnChiudiClick() { reject(); }

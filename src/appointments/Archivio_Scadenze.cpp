#include "appointments/Archivio_Scadenze.h"

#include "customers/TrovaClienti.h"
#include "ui/Widgets.h"

#include <QLineEdit>

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze()
    : TMainWindow(QStringLiteral("TfrmArchivio_Scadenze"),
                  QStringLiteral(" Tressaro 3.0 - Schedario Appuntamenti"), Kind::Maximised)
{
    auto edit = [this](QLineEdit *&e, const char *name, int maxLength) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
    };
    edit(txtContatto, "txtContatto", 50);
    edit(txtTel, "txtTel", 30);
    edit(txtCel, "txtCel", 30);
    edit(txtEmail, "txtEmail", 50);
    edit(txtLuogo, "txtLuogo", 250);
    impContatto = new TPictureCommand(this, QStringLiteral("impContatto"), QStringLiteral("trova_elenco"));
    connect(impContatto, &QAbstractButton::clicked, this, &TfrmArchivio_Scadenze::impContattoClick);
}

void TfrmArchivio_Scadenze::impContattoClick()
{
    // The search in mode "scadenze": name, preferred telephone, mobile, e-mail and payment method.
    const auto chosen = TfrmTrovaClienti::choose(this, QStringLiteral("scadenze"));
    if (!chosen)
        return;
    using S = TSchedaCliente;
    txtContatto->setText(chosen->record.text(S::Cliente));
    txtTel->setText(chosen->record.text(S::Recapito));
    txtCel->setText(chosen->record.text(S::TelCel));
    txtEmail->setText(chosen->record.text(S::Email));
    txtLuogo->setText(chosen->record.text(S::Estremi));
}

/*
 * Builds the VAT-number check on the shared check dialog: an entry field limited to eleven typed
 * digits, and a button that passes the upper-cased text to CheckRules::partitaIva and answers each
 * of the three verdicts with its own message. For a valid number, three of its digits are looked
 * up as the code of the issuing office and named in the message.
 */
#include "checks/PartitaIva.h"

#include "checks/CheckRules.h"
#include "storage/Text.h"
#include "ui/ScreenConventions.h"

#include <QLineEdit>
#include <QPushButton>

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner)
    : TCheckDialog(owner, QStringLiteral("TfrmPartitaIva"), QStringLiteral(" Controllo partita IVA"),
                   QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                   QStringLiteral("checks_partitaiva"))
{
    txtPartitaIva = new QLineEdit(this);
    txtPartitaIva->setObjectName(QStringLiteral("txtPartitaIva"));
    // Eleven digits can be typed; a longer company code brought from the customer card stays whole
    // and gets the length warning.
    limitTyping(txtPartitaIva, 11);
    setField(txtPartitaIva);
    ScreenConventions::installFilter(txtPartitaIva, ScreenConventions::Filter::Digits);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString text = Text::upper(txtPartitaIva->text());
    switch (CheckRules::partitaIva(text)) {
    case CheckRules::Verdict::WrongLength:
        refuse(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        break;
    case CheckRules::Verdict::Valid: {
        // The office code is the eighth to tenth character, taken from index 7: for "12345678901"
        // it is "890".
        const QString code = text.mid(7, 3);
        const QString office = CheckRules::vatOffice(code);
        QString message = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
        // An empty office only means the code matches no known office; the number is still
        // reported valid.
        if (office.isEmpty())
            message += QStringLiteral("Il codice %1 dell'Ufficio IVA che lo ha rilasciato non corrisponde a "
                                      "nessun ufficio noto.")
                           .arg(code);
        else
            message += QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office +
                       QLatin1Char('.');
        informAndClose(message);
        break;
    }
    case CheckRules::Verdict::Wrong:
        warnAndClose(
            QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che "
                           "lo ha rilasciato."));
        break;
    }
}

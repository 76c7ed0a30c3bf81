/*
 * Checks a credit-card number typed in one field. An empty entry gets a warning and the window
 * stays open. Otherwise CheckRules judges the Luhn digit and the card type, and the verdict is
 * shown before the window closes. The field takes at most 30 characters and passes through the
 * digit and upper-trim filters of ScreenConventions.
 */
#include "checks/Carta.h"

#include "checks/CheckRules.h"
#include "storage/Text.h"
#include "ui/ScreenConventions.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCarta::TfrmCarta(QWidget *owner)
    : TCheckDialog(
          owner, QStringLiteral("TfrmCarta"), QStringLiteral(" Controllo carta di credito"),
          QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
          QStringLiteral("checks_carta"))
{
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaxLength(30);
    setField(txtNumero);
    ScreenConventions::installFilter(txtNumero, ScreenConventions::Filter::Digits);
    ScreenConventions::installFilter(txtNumero, ScreenConventions::Filter::UpperTrim);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCarta::btnControllaClick);
}

void TfrmCarta::btnControllaClick()
{
    // Only the trimmed text decides whether anything was entered, so blanks alone count as empty.
    const QString trimmed = Text::trim(txtNumero->text());
    if (trimmed.isEmpty()) {
        refuse(
            QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante "
                           "di controllo."));
        return;
    }
    // cardClass keeps only the digits itself, so the raw text is passed; for "42" it gives 4 - 2 =
    // 2, a Visa.
    const int cardClass = CheckRules::cardClass(txtNumero->text());
    if (cardClass < 1 || cardClass > 4) {
        // Wrong check digit, or a valid number whose first digit names no card (0, 1, 2, 7, 8, 9).
        warnAndClose(
            QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative al tipo di carta di "
                           "credito."));
        return;
    }
    // cardType reads the first two characters, so it gets the trimmed text, where leading blanks
    // cannot push them aside.
    const QString type = CheckRules::cardType(cardClass, trimmed);
    const QString head = QStringLiteral("Il numero di carta di credito ") + trimmed +
                         QStringLiteral(" risulta valido.\r\n\r\n");
    if (type.isEmpty())
        informAndClose(head + QStringLiteral("Il tipo di carta di credito non è stato riconosciuto."));
    else
        informAndClose(head + QStringLiteral("La carta di credito è del tipo ") + type + QLatin1Char('.'));
}

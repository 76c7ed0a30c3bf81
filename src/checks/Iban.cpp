#include "checks/Iban.h"

#include "checks/CheckRules.h"
#include "ui/ScreenConventions.h"

#include <QLineEdit>
#include <QPushButton>

TfrmIban::TfrmIban(QWidget *owner)
    : TCheckDialog(owner, QStringLiteral("TfrmIban"), QStringLiteral(" Controllo IBAN"),
                   QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                   QStringLiteral("checks_iban"))
{
    txtIban = new QLineEdit(this);
    txtIban->setObjectName(QStringLiteral("txtIban"));
    // 27 characters can be typed; an IBAN written in by the customer card in groups separated by
    // blanks stays whole and gets the length warning instead of being checked cut short.
    limitTyping(txtIban, 27);
    setField(txtIban);
    ScreenConventions::installFilter(txtIban, ScreenConventions::Filter::UpperTrim);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmIban::btnControllaClick);
}

void TfrmIban::btnControllaClick()
{
    switch (CheckRules::iban(txtIban->text())) {
    case CheckRules::Verdict::WrongLength:
        refuse(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        break;
    case CheckRules::Verdict::Valid:
        informAndClose(QStringLiteral("L'IBAN digitato è VALIDO."));
        break;
    case CheckRules::Verdict::Wrong:
        warnAndClose(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
        break;
    }
}

/*
 * Checks a fiscal code typed in one field of at most 16 characters. A wrong length gets a warning
 * and keeps the window open, while a valid or wrong check character is reported before the window
 * closes.
 */
#include "checks/CodFisc.h"

#include "checks/CheckRules.h"
#include "ui/ScreenConventions.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCodFisc::TfrmCodFisc(QWidget *owner)
    : TCheckDialog(owner, QStringLiteral("TfrmCodFisc"), QStringLiteral(" Controllo codice fiscale"),
                   QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                   QStringLiteral("checks_codfisc"))
{
    txtCodFisc = new QLineEdit(this);
    txtCodFisc->setObjectName(QStringLiteral("txtCodFisc"));
    txtCodFisc->setMaxLength(16);
    setField(txtCodFisc);
    ScreenConventions::installFilter(txtCodFisc, ScreenConventions::Filter::UpperTrim);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
}

void TfrmCodFisc::btnControllaClick()
{
    // With the field capped at 16 characters, WrongLength here comes from a code that is too
    // short.
    switch (CheckRules::codFisc(txtCodFisc->text())) {
    // Only this verdict goes through refuse, so the focus returns to the field for a correction.
    case CheckRules::Verdict::WrongLength:
        refuse(QStringLiteral(
            "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        break;
    case CheckRules::Verdict::Valid:
        informAndClose(QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case CheckRules::Verdict::Wrong:
        warnAndClose(QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
}

/*
 * A two-button dialog that prints the appointment sheet from the values it copied when it was
 * built, then closes accepted; "Annulla" closes it rejected without printing.
 */
#include "appointments/StampaScadenza.h"

#include "ui/Widgets.h"

#include <QPushButton>

TfrmStampaScadenza::TfrmStampaScadenza(QWidget *owner, const ScadenzaSheet::Values &values)
    : TDialog(owner, QStringLiteral("TfrmStampaScadenza"), QStringLiteral(" Stampa scheda"), QSize(300, 90),
              Centre::Owner),
      m_values(values)
{
    btnStampa = WindowLook::command(this, "btnStampa", QStringLiteral("Stampa"), QRect(24, 28, 120, 34));
    btnAnnulla = WindowLook::command(this, "btnAnnulla", QStringLiteral("Annulla"), QRect(156, 28, 120, 34));
    connect(btnStampa, &QAbstractButton::clicked, this, &TfrmStampaScadenza::btnStampaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmStampaScadenza::btnAnnullaClick);
}

void TfrmStampaScadenza::btnStampaClick()
{
    // Runs while the dialog is still open, since the dialog is passed as the owner of the
    // printing.
    ScadenzaSheet::print(this, m_values);
    accept();
}

void TfrmStampaScadenza::btnAnnullaClick() { reject(); }

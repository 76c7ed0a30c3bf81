/*
 * The same two-button dialog as the print one, but its first command shows the appointment sheet
 * in the preview window instead of printing it; either command closes the dialog.
 */
#include "appointments/Startup.h"

#include "ui/Widgets.h"

#include <QPushButton>

TfrmStartup::TfrmStartup(QWidget *owner, const ScadenzaSheet::Values &values)
    : TDialog(owner, QStringLiteral("TfrmStartup"), QStringLiteral(" Anteprima di stampa"), QSize(340, 90),
              Centre::Owner),
      m_values(values)
{
    btnStampa =
        WindowLook::command(this, "btnStampa", QStringLiteral("Mostra anteprima"), QRect(24, 28, 160, 34));
    btnAnnulla = WindowLook::command(this, "btnAnnulla", QStringLiteral("Annulla"), QRect(196, 28, 120, 34));
    connect(btnStampa, &QAbstractButton::clicked, this, &TfrmStartup::btnStampaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmStartup::btnAnnullaClick);
}

void TfrmStartup::btnStampaClick()
{
    // The preview is shown before accept(), with the still open dialog as its owner.
    ScadenzaSheet::preview(this, m_values);
    accept();
}

void TfrmStartup::btnAnnullaClick() { reject(); }

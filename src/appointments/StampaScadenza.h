#pragma once

#include "output/ScadenzaSheet.h"
#include "ui/WindowBase.h"

class QPushButton;

// "Stampa scheda": prints the appointment sheet of the texts the card showed when it was opened.
class TfrmStampaScadenza : public TDialog {
    Q_OBJECT
public:
    TfrmStampaScadenza(QWidget *owner, const ScadenzaSheet::Values &values);

    QPushButton *btnStampa, *btnAnnulla;

private:
    void btnStampaClick();
    void btnAnnullaClick();

    ScadenzaSheet::Values m_values;
};

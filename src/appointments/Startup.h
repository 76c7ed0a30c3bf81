#pragma once

#include "output/ScadenzaSheet.h"
#include "ui/WindowBase.h"

class QPushButton;

// "Anteprima di stampa": shows the appointment sheet of the texts the card showed when it was opened
// in the preview window.
class TfrmStartup : public TDialog {
    Q_OBJECT
public:
    TfrmStartup(QWidget *owner, const ScadenzaSheet::Values &values);

    QPushButton *btnStampa, *btnAnnulla;

private:
    void btnStampaClick();
    void btnAnnullaClick();

    ScadenzaSheet::Values m_values;
};

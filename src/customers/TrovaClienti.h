#pragma once

#include "app/ListSupport.h"
#include "app/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TfrmArchivio_Scadenze;
class TfrmClienti;

// Finds customer cards by up to ten criteria and sends the chosen one back to its opener: the whole
// card into the customer card (mode "clienti" in lblMemory) or five contact fields into the
// appointment card (mode "scadenze").
class TfrmTrovaClienti : public TDialog {
    Q_OBJECT
public:
    // The cards are where a chosen customer is written; the one the mode does not use may be null.
    TfrmTrovaClienti(QWidget *owner, TfrmClienti *customerCard,
                     TfrmArchivio_Scadenze *appointmentCard = nullptr);

    // Open a new search modally over the card in the card's mode and destroy it afterwards.
    static void openFrom(TfrmClienti *customerCard);
    static void openFrom(TfrmArchivio_Scadenze *appointmentCard);

    // Criteria panel.
    QWidget *panAvvio;
    QLineEdit *txtCliente, *txtComuneRes, *txtPartitaIva, *txtCodFisc, *txtDocumento, *txtOccupazione,
        *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    QWidget *effCliente, *effComuneRes, *effPartitaIva, *effCodFisc, *effDocumento, *effOccupazione,
        *effProdotti, *effZona, *effQuestioni, *effNote;
    QPushButton *btnCerca, *btnAnnulla;
    QLabel *lblConta, *lblMemory, *lblAttendere;

    // Results panel.
    QWidget *panContainer;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    TListBox *lstRecords;
    QLabel *lblTrovate;
    QPushButton *btnStampa, *btnChiudi;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void createCriteriaPanel();
    void createResultsPanel();
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();
    void btnAnnullaClick();
    void btnChiudiClick();
    void FormClose();

    TfrmClienti *m_customerCard;
    TfrmArchivio_Scadenze *m_appointmentCard;
    TListFinder m_finder;
};

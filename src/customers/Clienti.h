#pragma once

#include "app/WindowBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TSchedaCliente;

// The customer card. Its state is entirely in its controls; the windows it opens write the
// chosen record straight into them.
class TfrmClienti : public TMainWindow {
    Q_OBJECT
public:
    TfrmClienti();

    // Loads a record into the card: fields 1-29 into their controls, the recontact box from
    // "Sì"/"No" (anything else leaves it as it is), the six hidden labels, and lblPosizione.
    void loadRecord(const TSchedaCliente &record, int position);
    // Builds the record from the card: fields trimmed, "Sì"/"No" from the box, the hidden labels.
    TSchedaCliente storeRecord() const;

    // Fields 1 to 29, in record order.
    QLineEdit *txtCliente, *txtDataNasc, *txtComuneNasc;
    QComboBox *txtProvNasc;
    QLineEdit *txtSesso, *txtRecapito, *txtIndirizzoRes;
    QComboBox *txtProvRes;
    QLineEdit *txtComuneRes, *txtCapRes, *txtEstremi, *txtTelCasa, *txtTelUff, *txtTelCel, *txtFax, *txtEmail,
        *txtCodFisc, *txtCarta, *txtScadeCarta, *txtPartitaIva, *txtIban, *txtDocumento, *txtOccupazione,
        *txtCivile, *txtTitoli, *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    QCheckBox *chkRicontatta;
    // Hidden labels with the names and descriptions of the attached files.
    QLabel *lblFile01, *lblFile02, *lblFile03, *lblDesc01, *lblDesc02, *lblDesc03;
    QLabel *lblPosizione;
    QLabel *panInfo;

private:
    void createControls();
};

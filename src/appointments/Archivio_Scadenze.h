#pragma once

#include "ui/WindowBase.h"

class QLineEdit;
class TPictureCommand;

// The appointment card.
class TfrmArchivio_Scadenze : public TMainWindow {
    Q_OBJECT
public:
    TfrmArchivio_Scadenze();

    // The customer's contacts, filled by hand or imported from the customer archive.
    QLineEdit *txtContatto, *txtTel, *txtCel, *txtEmail, *txtLuogo;
    // Imports the contacts of a customer chosen in the customer search.
    TPictureCommand *impContatto;

private:
    void impContattoClick();
};

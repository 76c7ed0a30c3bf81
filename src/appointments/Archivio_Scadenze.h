#pragma once

#include "app/WindowBase.h"

class QLineEdit;

// The appointment card.
class TfrmArchivio_Scadenze : public TMainWindow {
    Q_OBJECT
public:
    TfrmArchivio_Scadenze();

    // The customer's contacts, filled by hand or imported from the customer archive.
    QLineEdit *txtContatto, *txtTel, *txtCel, *txtEmail, *txtLuogo;
};

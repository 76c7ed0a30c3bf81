#pragma once

#include "checks/CheckDialog.h"

class QLineEdit;

// The VAT number check: check digit and issuing office of an Italian VAT number.
class TfrmPartitaIva : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *owner);

    QLineEdit *txtPartitaIva;

private:
    void btnControllaClick();
};

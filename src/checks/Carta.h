#pragma once

#include "checks/CheckDialog.h"

class QLineEdit;

// The credit-card check: Luhn check digit and card type.
class TfrmCarta : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *owner);

    QLineEdit *txtNumero;

private:
    void btnControllaClick();
};

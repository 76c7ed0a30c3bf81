#pragma once

#include "checks/CheckDialog.h"

class QLineEdit;

// The IBAN check: length of 27 and the modulo-97 rule.
class TfrmIban : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *owner);

    QLineEdit *txtIban;

private:
    void btnControllaClick();
};

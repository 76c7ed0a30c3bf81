#pragma once

#include "checks/CheckDialog.h"

class QLineEdit;

// The fiscal code check: length and check character of a personal fiscal code.
class TfrmCodFisc : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *owner);

    QLineEdit *txtCodFisc;

private:
    void btnControllaClick();
};

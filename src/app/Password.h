#pragma once

#include "app/WindowBase.h"

class QLineEdit;
class THighlight;

// The password window, the application's main window and the first one shown.
class TfrmPassword : public TMainWindow {
    Q_OBJECT
public:
    TfrmPassword();

    QLineEdit *txtPassword;
    THighlight *effPassword;

protected:
    void FormShow() override;
};

#pragma once

#include "ui/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class THighlight;
class TPicture;

// The password window, the application's main window and the first one shown. The right password
// leads to the launcher.
class TfrmPassword : public TMainWindow {
    Q_OBJECT
public:
    TfrmPassword();

    // Back from the password change: the field is empty again (the showing step focuses it).
    void clearPassword();

    TPicture *imgLogo;
    QLabel *lblRigo05;
    QLineEdit *txtPassword;
    THighlight *effPassword;
    QPushButton *cmdOK;
    QPushButton *cmdEsci;
    QPushButton *btnCambiaPassword;

protected:
    void FormShow() override;

public:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtPasswordChange();
    void txtPasswordKeyDown(QKeyEvent *key);
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
};

#pragma once

#include "ui/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class THighlight;
class TPicture;

// The password change window: the old password, the new one and its confirmation.
class TfrmCambiaPassword : public TMainWindow {
    Q_OBJECT
public:
    TfrmCambiaPassword();

    TPicture *imgLogo;
    QLabel *lblPasswordOld;
    QLabel *lblPasswordNew;
    QLabel *lblConferma;
    QLineEdit *txtPasswordOld;
    QLineEdit *txtPasswordNew;
    QLineEdit *txtConferma;
    THighlight *effPasswordOld;
    THighlight *effPasswordNew;
    THighlight *effConferma;
    QPushButton *cmdEsci;
    QPushButton *cmdOK;

protected:
    void FormShow() override;
    // Back to the password window, with its field emptied.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
};

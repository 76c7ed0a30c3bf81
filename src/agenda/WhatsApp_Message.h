#pragma once

#include "ui/WindowBase.h"

class QLineEdit;
class QPushButton;
class TPicture;

// The WhatsApp reminder of an imminent appointment: the opener fills the date, time, customer and
// mobile number; "Invia messaggio" hands the portal's send address with the reminder text to the
// desktop and closes. The customer's name is shown for checking, never sent.
class TfrmWhatsApp_Message : public TDialog {
    Q_OBJECT
public:
    explicit TfrmWhatsApp_Message(QWidget *owner);

    // The reminder text for an appointment at `time` on `date`.
    static QString reminderText(const QString &time, const QString &date);

    QLineEdit *txtData, *txtOra, *txtContatto, *txtCel;
    TPicture *imgPromemoria, *imgCalendario, *imgOrologio, *imgDatiCliente, *imgCliente;
    QPushButton *btnWhatsApp, *btnChiudi;

private:
    void btnWhatsAppClick();
    void btnChiudiClick();
};

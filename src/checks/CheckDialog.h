#pragma once

#include "ui/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TPicture;

// The frame the four check tools share: a caption, one field in large fixed-width letters, the
// commands "Controlla" and "Chiudi". Enter in the field moves the focus to "Controlla"; the
// window opens with the focus in the field. Each tool adds its filters and its check.
class TCheckDialog : public TDialog {
    Q_OBJECT
public:
    TCheckDialog(QWidget *owner, const QString &className, const QString &caption, const QString &title,
                 const QString &picture);

    // What the opener hands the tool to check, written whole into its field.
    void setValue(const QString &value);

    TPicture *imgControllo;
    QLabel *lblTitolo;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    // Places the tool's field and wires the Enter key and the focus on showing.
    void setField(QLineEdit *field);
    // A length or entry warning: the window stays open with the focus back in the field.
    void refuse(const QString &warning);
    // A verdict: the message, then the window closes.
    void informAndClose(const QString &information);
    void warnAndClose(const QString &warning);

    void FormShow() override;

private:
    void btnChiudiClick();

    QLineEdit *m_field = nullptr;
};

// At most maxLength characters typed; a longer text written in by the opener stays whole, so that
// the check can report its length instead of checking a cut copy.
void limitTyping(QLineEdit *field, int maxLength);

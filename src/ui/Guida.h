#pragma once

#include "ui/WindowBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLink;
class TPicture;

// The help window: a topic title and its body, with a link to the manual "Guida.pdf".
class TfrmGuida : public TDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner);

    // Opens a new help window on the topic with this title, modally, and destroys it afterwards.
    static void showTopic(QWidget *owner, const QString &title);

    QLabel *lblTitolo;
    QPlainTextEdit *txtGuida;
    TPicture *imgPDF;
    TLink *lnkWeb;
    QPushButton *btnChiudi;

protected:
    // Light blue all over, in place of the gradient of the other dialogs.
    void paintEvent(QPaintEvent *) override;

private:
    void lnkWebClick();
};

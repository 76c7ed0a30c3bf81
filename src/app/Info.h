#pragma once

#include "ui/WindowBase.h"

class QPushButton;
class TLink;
class TPicture;
class TPictureCommand;

// Information about the product, with the maker's contact e-mail address.
class TfrmInfo : public TDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner);

    // "mailto:" + address + "?subject=...&body=...", spaces and punctuation as they are.
    static QString mailTarget();

    TPicture *imgProdotto;
    TPicture *imgDettagli;
    TPictureCommand *imgEmail;
    TLink *lnkWeb;
    QPushButton *btnChiudi;

private:
    void lnkWebClick();
    void btnChiudiClick();
};

#pragma once

#include "ui/WindowBase.h"

class QLabel;
class QPushButton;
class TLink;
class TPicture;
class TPictureCommand;

// The credits window: the maker's name and web site on a dark background.
class TfrmSplash : public TDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner);

    TPicture *imgSplash;
    QLabel *lblMaker;
    QLabel *lblSito;
    TPictureCommand *imgWeb;
    TLink *lnkWeb;
    QPushButton *btnChiudi;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void lnkWebClick();
    void btnChiudiClick();
};

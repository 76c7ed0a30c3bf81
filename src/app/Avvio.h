#pragma once

#include "ui/WindowBase.h"

class QAbstractButton;
class QWidget;
class TPicture;

// The launcher: the two apps, information, credits, help, the maker's web site and the exit.
class TfrmAvvio : public TMainWindow {
    Q_OBJECT
public:
    TfrmAvvio();

    // Top band.
    QAbstractButton *imgInfo;
    TPicture *imgTitolo;
    QAbstractButton *imgGuida;
    TPicture *imgSottotitolo;
    // The two apps.
    QWidget *panApp01;
    QAbstractButton *imgApp01;
    QAbstractButton *btnApp01;
    QWidget *panApp02;
    QAbstractButton *imgApp02;
    QAbstractButton *btnApp02;
    // Bottom band.
    QAbstractButton *imgCopyright;
    QAbstractButton *imgSito;
    QAbstractButton *imgEsci;

private:
    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();
};

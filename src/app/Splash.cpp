/*
 * Builds the credits dialog, a fixed-size window centred on its owner. The splash picture sits at
 * the top, with the maker's name and web address from Maker laid over it as white labels. Below
 * it, a panel holds a globe command and a link to the site, and under that a Chiudi button.
 * paintEvent paints the dark background. The link and the globe both open the address, and Chiudi
 * accepts the dialog.
 */
#include "app/Splash.h"

#include "ui/Maker.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmSplash"), QStringLiteral(" Tressaro 3.0 - ") + Maker::creditLine(),
              QSize(661, 467), Centre::Owner)
{
    imgSplash = new TPicture(this, QStringLiteral("imgSplash"), QStringLiteral(":/pictures/info_splash.svg"));
    imgSplash->setGeometry(16, 16, 629, 300);

    // The maker's name and address are written over the picture, from the one place that holds them.
    auto overlay = [this](QLabel *&l, const char *name, const QString &text, int pointSize, int y) {
        l = new QLabel(text, imgSplash);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        // Clicks pass through the labels to the picture below them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = WindowLook::fieldFont(pointSize);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->setGeometry(0, y, 629, 40);
    };
    // Both labels span the picture's full 629-pixel width; the name sits at y 196 and the address
    // 44 pixels lower.
    overlay(lblMaker, "lblMaker", Maker::name(), 22, 196);
    overlay(lblSito, "lblSito", Maker::webAddress(), 13, 240);

    QWidget *strip = WindowLook::panel(this, QStringLiteral("panWeb"));
    strip->setGeometry(24, 332, 613, 56);
    imgWeb = new TPictureCommand(strip, QStringLiteral("imgWeb"), QStringLiteral("info_globo"));
    imgWeb->setGeometry(12, 8, 40, 40);
    lnkWeb = new TLink(strip, QStringLiteral("lnkWeb"), Maker::webAddress());
    lnkWeb->setGeometry(62, 14, 400, 28);
    lnkWeb->followPresses(imgWeb);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setAutoDefault(false);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    btnChiudi->setGeometry(280, 408, 100, 36);

    connect(lnkWeb, &TLink::clicked, this, &TfrmSplash::lnkWebClick);
    // The globe opens the same address as the link.
    connect(imgWeb, &QAbstractButton::clicked, this, &TfrmSplash::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x14, 0x1E, 0x30));
    g.setColorAt(1, QColor(0x22, 0x33, 0x4F));
    p.fillRect(rect(), g);
}

void TfrmSplash::lnkWebClick() { TMisc::Open(QStringLiteral("https://") + lnkWeb->text()); }

void TfrmSplash::btnChiudiClick() { accept(); }

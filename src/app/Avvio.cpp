/*
 * Builds the maximised launcher. A top band holds information, title, help and subtitle; two app
 * panels sit in the middle; a bottom band holds credits, the web address and exit. All of these
 * are nested box layouts, so they stretch with the window. Each click handler either opens a modal
 * dialog, shows a help topic, opens the web address, or asks the shared WindowSet to navigate to
 * another window or to terminate. An app's large picture and its caption button lead to the same
 * handler.
 */
#include "app/Avvio.h"

#include "agenda/Agenda.h"
#include "app/Info.h"
#include "app/PictureButton.h"
#include "app/Splash.h"
#include "app/WindowSet.h"
#include "customers/Clienti.h"
#include "ui/Formats.h"
#include "ui/Guida.h"
#include "ui/Maker.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The four corner commands share one 56-pixel square, so the top and bottom bands line up.
TPictureCommand *smallIcon(QWidget *parent, const char *name, const char *icon)
{
    auto *c = new TPictureCommand(parent, QLatin1String(name), QLatin1String(icon));
    c->setFixedSize(56, 56);
    return c;
}

// One app: a white panel with its large picture and, under it, its button picture.
QWidget *appPanel(QWidget *parent, const char *panelName, QAbstractButton *&picture, const char *pictureName,
                  const char *pictureFile, QAbstractButton *&button, const char *buttonName,
                  const QString &caption)
{
    QWidget *panel = WindowLook::panel(parent, QLatin1String(panelName));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    // The picture and the button are handed back through the reference parameters, so the caller
    // keeps them as its members while the layout owns their placement.
    picture = new TPictureButton(panel, QLatin1String(pictureName),
                                 QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(pictureFile)));
    picture->setMinimumSize(280, 200);
    // The picture takes stretch 1 in the panel's layout and grows with the window, while the
    // caption button stays between 56 and 64 pixels high and centred.
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *b = new TPictureButton(panel, QLatin1String(buttonName),
                                 QStringLiteral(":/pictures/avvio_pulsante.svg"), caption);
    QFont f = WindowLook::fieldFont(14);
    b->setCaptionStyle(f, Qt::white);
    b->setMinimumSize(300, 56);
    b->setMaximumHeight(64);
    // Assigned only after setCaptionStyle, which is called through the TPictureButton pointer
    // because QAbstractButton has no such method.
    button = b;
    layout->addWidget(picture, 1);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return panel;
}

} // namespace

TfrmAvvio::TfrmAvvio()
    : TMainWindow(QStringLiteral("TfrmAvvio"), QStringLiteral(" Tressaro 3.0"), Kind::Maximised)
{

    // The layout is set on the window itself. The top and bottom bands keep their natural height
    // and the app row takes stretch 1, so extra space goes to the app pictures.
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(24, 16, 24, 12);
    main->setSpacing(12);

    // Top band: information, the product name with its version badge, help; the subtitle below.
    auto *top = new QHBoxLayout;
    imgInfo = smallIcon(this, "imgInfo", "avvio_info");
    imgTitolo =
        new TPicture(this, QStringLiteral("imgTitolo"), QStringLiteral(":/pictures/avvio_titolo.svg"));
    imgTitolo->setMinimumSize(420, 96);
    imgTitolo->setMaximumHeight(120);
    imgGuida = smallIcon(this, "imgGuida", "avvio_guida");
    top->addWidget(imgInfo, 0, Qt::AlignTop);
    top->addWidget(imgTitolo, 1);
    top->addWidget(imgGuida, 0, Qt::AlignTop);
    main->addLayout(top);
    imgSottotitolo = new TPicture(this, QStringLiteral("imgSottotitolo"),
                                  QStringLiteral(":/pictures/avvio_sottotitolo.svg"));
    imgSottotitolo->setMinimumSize(420, 44);
    imgSottotitolo->setMaximumHeight(56);
    main->addWidget(imgSottotitolo);

    // Middle: the two apps side by side.
    auto *apps = new QHBoxLayout;
    apps->setSpacing(28);
    panApp01 = appPanel(this, "panApp01", imgApp01, "imgApp01", "avvio_clienti", btnApp01, "btnApp01",
                        QStringLiteral("CLIENTI E TRATTAMENTI"));
    panApp02 = appPanel(this, "panApp02", imgApp02, "imgApp02", "avvio_agenda", btnApp02, "btnApp02",
                        QStringLiteral("AGENDA APPUNTAMENTI"));
    apps->addWidget(panApp01);
    apps->addWidget(panApp02);
    main->addLayout(apps, 1);

    // Bottom band: credits, the maker's web address, exit.
    auto *bottom = new QHBoxLayout;
    imgCopyright = smallIcon(this, "imgCopyright", "avvio_copyright");
    // The caption shows Maker::webAddress(), while a click opens Maker::webUrl(), a separate
    // value.
    auto *sito = new TPictureButton(this, QStringLiteral("imgSito"),
                                    QStringLiteral(":/pictures/avvio_sito.svg"), Maker::webAddress());
    sito->setCaptionStyle(WindowLook::fieldFont(14), QColor(0x10, 0x2A, 0x4A));
    sito->setMinimumSize(360, 44);
    sito->setMaximumHeight(52);
    imgSito = sito;
    imgEsci = smallIcon(this, "imgEsci", "avvio_esci");
    bottom->addWidget(imgCopyright, 0, Qt::AlignBottom);
    bottom->addWidget(imgSito, 1);
    bottom->addWidget(imgEsci, 0, Qt::AlignBottom);
    main->addLayout(bottom);

    // Both the picture and the caption button of each app reach one handler, so either opens the
    // app.
    connect(imgApp01, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgSito, &QAbstractButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &QAbstractButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::imgApp01Click()
{
    // When WindowSet::instance() returns null, the click does nothing; otherwise the set moves
    // from this window to the customers window.
    if (auto *set = WindowSet::instance())
        set->navigate(this, set->frmClienti());
}

void TfrmAvvio::imgApp02Click()
{
    // Same path as the customers app, to the agenda window.
    if (auto *set = WindowSet::instance())
        set->navigate(this, set->frmAgenda());
}

void TfrmAvvio::imgInfoClick()
{
    // The dialog lives on the stack and exec() blocks until it closes, so it is destroyed as the
    // handler returns.
    TfrmInfo dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    // Shown modally like the information dialog, and destroyed on return.
    TfrmSplash dlg(this);
    dlg.exec();
}

void TfrmAvvio::imgGuidaClick() { TfrmGuida::showTopic(this, QStringLiteral("Uno sguardo a Tressaro 3.0")); }

void TfrmAvvio::imgSitoClick() { TMisc::Open(Maker::webUrl()); }

void TfrmAvvio::imgEsciClick()
{
    // Exit goes through the WindowSet rather than closing this window, so the set decides how the
    // program ends; with no set, nothing happens.
    if (auto *set = WindowSet::instance())
        set->terminate();
}

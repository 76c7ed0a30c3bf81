/*
 * Builds the help dialog at fixed positions: a banner, the topic title, a read-only wrapping text
 * for the body, the PDF picture with its link, and a close button. showTopic() fills title and
 * body from HelpTexts and runs the dialog modally. The link and a left click on the PDF picture
 * both end in lnkWebClick(), which opens Guida.pdf from the program folder.
 */
#include "ui/Guida.h"

#include "storage/ProgramFolder.h"
#include "ui/HelpTexts.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The PDF picture opens the manual too.
class ClickForwarder : public QObject {
public:
    // Parented to the picture, the forwarder is destroyed with it; the constructor installs it as
    // the picture's event filter.
    ClickForwarder(QWidget *picture, std::function<void()> action)
        : QObject(picture), m_action(std::move(action))
    {
        picture->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            m_action();
        // Returning false lets the picture still handle every event it receives.
        return false;
    }

private:
    std::function<void()> m_action;
};
} // namespace

TfrmGuida::TfrmGuida(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmGuida"), QStringLiteral(" Guida all'utilizzo del software"),
              QSize(670, 572))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xDD, 0xEB, 0xF7));
    setPalette(pal);

    auto *band = new TPicture(this, QStringLiteral("imgBanda"), QStringLiteral(":/pictures/guida_banda.svg"));
    band->setGeometry(0, 0, 670, 80);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont title = WindowLook::fieldFont(16);
    lblTitolo->setFont(title);
    lblTitolo->setGeometry(22, 92, 625, 34);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setFont(WindowLook::fieldFont(12));
    txtGuida->setGeometry(22, 134, 625, 350);

    imgPDF = new TPicture(this, QStringLiteral("imgPDF"), QStringLiteral(":/icons/pdf.svg"));
    imgPDF->setGeometry(22, 504, 40, 40);
    imgPDF->setCursor(Qt::PointingHandCursor);

    lnkWeb = new TLink(this, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->setGeometry(70, 510, 360, 28);
    lnkWeb->followPresses(imgPDF);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setAutoDefault(false);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    btnChiudi->setGeometry(547, 506, 100, 34);

    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(lnkWeb, &TLink::clicked, this, &TfrmGuida::lnkWebClick);
    new ClickForwarder(imgPDF, [this] { lnkWebClick(); });
}

void TfrmGuida::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole rectangle is filled with the palette's window colour set in the constructor.
    p.fillRect(rect(), palette().color(QPalette::Window));
}

void TfrmGuida::lnkWebClick()
{
    TMisc::Open(QLatin1Char('"') + ProgramFolder::file(QStringLiteral("Guida.pdf")) + QLatin1Char('"'));
}

void TfrmGuida::showTopic(QWidget *owner, const QString &title)
{
    // The dialog lives on the stack, so it is destroyed when exec() returns.
    TfrmGuida dlg(owner);
    dlg.lblTitolo->setText(title);
    // The title is also the lookup key: a title no topic has leaves the body empty.
    dlg.txtGuida->setPlainText(HelpTexts::body(title));
    dlg.exec();
}

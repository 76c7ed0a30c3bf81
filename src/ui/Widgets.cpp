/*
 * Draws the program's custom widgets and sets up its common look: the focus rectangle, picture
 * commands and still pictures rendered from SVG resources, and link labels that turn orange while
 * pressed. The WindowLook helpers create commands, labels and panels, colour the status label and
 * paint the window background. Each SVG renderer is a child of its widget, and the paint events
 * scale the artwork to the widget's current size.
 */
#include "ui/Widgets.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>

THighlight::THighlight(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    // The rectangle lets the mouse through to whatever lies under it, and stays hidden until the
    // highlight filter shows it on focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void THighlight::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor yellow(0xFF, 0xE0, 0x30);
    const QRect r = rect();
    // Four rings from white outside to yellow inside, then the yellow fill.
    for (int i = 0; i < 4; ++i) {
        QColor c = yellow;
        c.setAlpha(70 + i * 60);
        p.fillRect(r.adjusted(i, i, -i, -i), Qt::white);
        p.fillRect(r.adjusted(i, i, -i, -i), c);
    }
    p.fillRect(r.adjusted(3, 3, -3, -3), yellow);
}

TPictureCommand::TPictureCommand(QWidget *parent, const QString &name, const QString &icon,
                                 const QString &caption)
    : QAbstractButton(parent), m_svg(new QSvgRenderer(this))
{
    setObjectName(name);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setIcon(icon);
}

void TPictureCommand::setIcon(const QString &icon)
{
    // A name with no matching resource leaves the renderer invalid, and paintEvent then draws no
    // artwork.
    m_svg->load(QStringLiteral(":/icons/%1.svg").arg(icon));
    update();
}

// 40x40 for a bare picture; 84x72 when a caption needs room under it.
QSize TPictureCommand::sizeHint() const { return text().isEmpty() ? QSize(40, 40) : QSize(84, 72); }

void TPictureCommand::enterEvent(QEnterEvent *e)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TPictureCommand::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TPictureCommand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    // A translucent white rounded rectangle marks the button, stronger while it is down (alpha
    // 150) than on hover (90).
    if (m_hover || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 150 : 90));
        p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
    }
    QRectF pic = area;
    if (!text().isEmpty()) {
        QFont f = font();
        f.setBold(true);
        f.setPointSize(8);
        p.setFont(f);
        // The caption takes a strip at the bottom as tall as the font plus 4 px, and the picture
        // gets the rest.
        const qreal th = QFontMetricsF(f).height() + 4;
        pic.setBottom(area.bottom() - th);
        p.setPen(isEnabled() ? QColor(0x10, 0x2A, 0x4A) : Qt::gray);
        p.drawText(QRectF(area.left(), pic.bottom(), area.width(), th), Qt::AlignCenter, text());
    }
    // The artwork is a square 6 px smaller than the shorter side of what remains. In an 84x72
    // button with a 16 px strip, the area is 84x56, so the square is 50x50, centred.
    const qreal side = std::min(pic.width(), pic.height()) - 6;
    if (side > 0 && m_svg->isValid()) {
        QRectF target(0, 0, side, side);
        target.moveCenter(pic.center());
        if (!isEnabled())
            p.setOpacity(0.4);
        m_svg->render(&p, target);
    }
}

TPicture::TPicture(QWidget *parent, const QString &name, const QString &resource)
    : QWidget(parent), m_svg(new QSvgRenderer(resource, this))
{
    setObjectName(name);
}

void TPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_svg->isValid()) {
        QSizeF s = m_svg->defaultSize();
        // The drawing is scaled to fit with its proportions kept, then centred: a 200x100 drawing
        // in a 100x100 widget renders 100x50, 25 px from the top.
        s.scale(size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), s);
        target.moveCenter(QRectF(rect()).center());
        m_svg->render(&p, target);
    }
}

TLink::TLink(QWidget *parent, const QString &name, const QString &text) : QLabel(text, parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPointSize(14);
    f.setUnderline(true);
    setFont(f);
    // The first dark blue is set through the same palette path that presses use.
    setPressed(false);
}

void TLink::setPressed(bool pressed)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pressed ? WindowLook::orange() : WindowLook::darkBlue());
    setPalette(pal);
}

void TLink::followPresses(QWidget *picture)
{
    picture->installEventFilter(this);
    picture->setCursor(Qt::PointingHandCursor);
}

void TLink::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        setPressed(true);
}

void TLink::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    setPressed(false);
    // clicked is emitted only when the release falls inside the link, so dragging off before
    // releasing cancels the click.
    if (rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

// For a picture given to followPresses, presses and releases only recolour this link and emit no
// clicked. The event is then handed to QLabel's own filter.
bool TLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        setPressed(true);
    else if (event->type() == QEvent::MouseButtonRelease)
        setPressed(false);
    return QLabel::eventFilter(watched, event);
}

namespace WindowLook {

void installStyle()
{
    // Fusion draws the same on every platform; its standard palette then gets the program's
    // selection blue and link colour.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xAE));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Link, darkBlue());
    QApplication::setPalette(pal);
}

QPushButton *command(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, Enter in a field of a dialog does not press this button.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setGeometry(geometry);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    // Labels may show what the user typed (a customer's name): never read it as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

void paintBackground(QWidget *window)
{
    QPainter p(window);
    // The gradient runs from steel blue at the top to white at the window's current bottom. It
    // opens a QPainter on the window, so it belongs in that window's paintEvent.
    QLinearGradient g(0, 0, 0, window->height());
    g.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    g.setColorAt(1, Qt::white);
    p.fillRect(window->rect(), g);
}

QWidget *panel(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    // autoFillBackground makes the white Window colour of the palette actually fill the panel.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    return w;
}

void styleStatus(QLabel *panInfo)
{
    panInfo->setAutoFillBackground(true);
    QPalette pal = panInfo->palette();
    pal.setColor(QPalette::Window, QColor(0x1E, 0x4F, 0x8A));
    pal.setColor(QPalette::WindowText, Qt::white);
    panInfo->setPalette(pal);
    QFont f = panInfo->font();
    f.setBold(true);
    panInfo->setFont(f);
    panInfo->setContentsMargins(8, 2, 8, 2);
}

QFont fieldFont(int pointSize)
{
    // If that family is missing, the sans-serif hint lets font matching choose another sans-serif
    // face.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    f.setBold(true);
    return f;
}

} // namespace WindowLook

/*
 * Draws a button that is only a picture. The SVG resource given to the constructor is rendered by
 * a QSvgRenderer that the button owns, scaled into the widget with its proportions kept and
 * centred. Enter and leave events set the hover flag and repaint. paintEvent then lays a
 * translucent white rounded rectangle over the picture while the mouse is over it or it is
 * pressed, and writes the caption across it in the style set by setCaptionStyle.
 */
#include "app/PictureButton.h"

#include <QPainter>
#include <QSvgRenderer>

TPictureButton::TPictureButton(QWidget *parent, const QString &name, const QString &resource,
                               const QString &caption)
    : QAbstractButton(parent), m_svg(new QSvgRenderer(resource, this))
{
    setObjectName(name);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // The caption starts in the widget's own font, made bold; setCaptionStyle replaces both the
    // font and the colour.
    m_captionFont = font();
    m_captionFont.setBold(true);
}

void TPictureButton::setCaptionStyle(const QFont &font, const QColor &colour)
{
    m_captionFont = font;
    m_captionColour = colour;
    update();
}

// An SVG that cannot be loaded gives a 48 by 48 hint.
QSize TPictureButton::sizeHint() const { return m_svg->isValid() ? m_svg->defaultSize() : QSize(48, 48); }

void TPictureButton::enterEvent(QEnterEvent *e)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TPictureButton::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TPictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF target(rect());
    if (m_svg->isValid()) {
        QSizeF s = m_svg->defaultSize();
        // The picture keeps its proportions: a 100 by 50 picture in an 80 by 80 button becomes 80
        // by 40, centred below.
        s.scale(size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), s);
        target.moveCenter(QRectF(rect()).center());
        if (isDown())
            target.translate(1, 1);
        m_svg->render(&p, target);
    }
    if (m_hover || isDown()) {
        p.setPen(Qt::NoPen);
        // The glow has alpha 90 while pressed and 50 while the mouse is over the button. With an
        // unloaded SVG it covers the whole widget.
        p.setBrush(QColor(255, 255, 255, isDown() ? 90 : 50));
        p.drawRoundedRect(target, 8, 8);
    }
    if (!text().isEmpty()) {
        p.setFont(m_captionFont);
        p.setPen(m_captionColour);
        p.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

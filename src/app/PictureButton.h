#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

class QSvgRenderer;

// A picture that acts as a button: any SVG of the resources, scaled to fit with its proportions kept,
// with an optional caption drawn across its middle (so that texts such as the maker's address are
// written in one place in the code, not in the artwork). Hand pointer; a light glow while the mouse
// is over it.
class TPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    TPictureButton(QWidget *parent, const QString &name, const QString &resource,
                   const QString &caption = QString());
    void setCaptionStyle(const QFont &font, const QColor &colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QSvgRenderer *m_svg;
    QFont m_captionFont;
    QColor m_captionColour = Qt::white;
    bool m_hover = false;
};

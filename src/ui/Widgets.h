#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

class QPushButton;
class QSvgRenderer;

// The focus-highlight rectangle ("eff..."): yellow, with a border that fades to white, lying behind
// its field and 4 px larger on every side. ScreenConventions places and shows it.
class THighlight : public QWidget {
    Q_OBJECT
public:
    explicit THighlight(QWidget *parent, const QString &name = QString());

protected:
    void paintEvent(QPaintEvent *) override;
};

// A command drawn as a picture, optionally with its caption under it; hand pointer, clicks like a
// button. The artwork is an SVG of the resources (":/icons/<name>.svg").
class TPictureCommand : public QAbstractButton {
    Q_OBJECT
public:
    TPictureCommand(QWidget *parent, const QString &name, const QString &icon,
                    const QString &caption = QString());
    void setIcon(const QString &icon);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QSvgRenderer *m_svg;
    bool m_hover = false;
};

// A still picture (an SVG of the resources) that scales to its size.
class TPicture : public QWidget {
    Q_OBJECT
public:
    TPicture(QWidget *parent, const QString &name, const QString &resource);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QSvgRenderer *m_svg;
};

// A link text: underlined 14-point dark blue, orange while the mouse button is down on it.
class TLink : public QLabel {
    Q_OBJECT
public:
    TLink(QWidget *parent, const QString &name, const QString &text);
    // The same press colouring for the link's picture: pressing it turns this link orange.
    void followPresses(QWidget *picture);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPressed(bool pressed);
};

// The window look: a steel-blue to white gradient behind every window, white panels, the blue
// status bar and the bold field fonts.
namespace WindowLook {

// One look for the whole program on every platform: the Fusion style with the program's blues.
void installStyle();

// A standard command button with a hand pointer that Enter in a field never presses by itself.
QPushButton *command(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

void paintBackground(QWidget *window);
QWidget *panel(QWidget *parent, const QString &name = QString());
void styleStatus(QLabel *panInfo);
QFont fieldFont(int pointSize = 12);
inline const QColor darkBlue() { return QColor(0x00, 0x00, 0x8B); }
inline const QColor orange() { return QColor(0xFF, 0xA5, 0x00); }

} // namespace WindowLook

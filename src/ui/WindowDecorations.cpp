#include "ui/WindowDecorations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef TRESSARO_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// The Motif hint bits.
constexpr unsigned HintsFunctions = 1u << 0, HintsDecorations = 1u << 1;
constexpr unsigned FunctionMove = 1u << 2;
constexpr unsigned DecorBorder = 1u << 1;

#ifdef TRESSARO_HAS_XCB
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void tellWindowManager(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE)
        return;
    const WindowDecorations::Hints h = WindowDecorations::titleOnlyHints();
    const uint32_t data[5] = {h.flags, h.functions, h.decorations, h.inputMode, h.status};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32, 5, data);
    xcb_flush(c);
}
#else
void tellWindowManager(QWidget *) {}
#endif

// The window's own title bar on an X display: the window manager is asked for a border only (most
// of them, openbox among them, draw their minimise, maximise and close buttons on any title bar they
// draw, whatever the hints say about buttons), and the window shows its caption here instead. The
// window is moved by dragging it, as by a title bar.
class CaptionBar : public QWidget {
public:
    explicit CaptionBar(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("captionBar"));
        QFont f = font();
        f.setBold(true);
        setFont(f);
        setFixedHeight(WindowDecorations::captionHeight(window));
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x1E, 0x4F, 0x8A));
        g.setColorAt(1, QColor(0x46, 0x82, 0xB4));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        const QRect text = rect().adjusted(8, 0, -8, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(window()->windowTitle().trimmed(), Qt::ElideRight, text.width()));
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        QWindow *handle = window()->windowHandle();
        if (handle && handle->startSystemMove())
            return;
        // Without a window manager that moves windows, the window follows the pointer itself.
        m_grab = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
        m_dragging = true;
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (m_dragging)
            window()->move(e->globalPosition().toPoint() - m_grab);
    }

    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = false; }

private:
    QPoint m_grab;
    bool m_dragging = false;
};

// Makes room for the caption at the top of the window: everything the window holds moves down by
// its height (laid-out contents through the margins, placed controls by moving them), and the
// window grows by as much, so its contents keep their size.
QWidget *addCaption(QWidget *window)
{
    auto *caption = new CaptionBar(window);
    const int h = caption->height();
    for (QObject *o : window->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (child && child != caption && !child->isWindow())
            child->move(child->x(), child->y() + h);
    }
    QMargins m = window->contentsMargins();
    m.setTop(m.top() + h);
    window->setContentsMargins(m);
    const QSize size = window->size();
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size.width(), size.height() + h);
    else
        window->resize(size.width(), size.height() + h);
    caption->setGeometry(0, 0, window->width(), h);
    caption->raise();
    caption->show();
    return caption;
}

class TitleOnly : public QObject {
    static constexpr Qt::WindowStates Unwanted =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

public:
    explicit TitleOnly(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // Sent before the window is mapped: the window manager reads the hints as it frames it.
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                if (!m_caption)
                    m_caption = addCaption(m_window);
                tellWindowManager(m_window);
            }
            break;
        case QEvent::Resize:
            if (m_caption)
                m_caption->setGeometry(0, 0, m_window->width(), m_caption->height());
            break;
        case QEvent::WindowTitleChange:
            if (m_caption)
                m_caption->update();
            break;
        case QEvent::WindowStateChange:
            if (m_window->windowState() & Unwanted) {
                // Taken back once the window manager has finished with the change.
                QTimer::singleShot(0, this, [w = QPointer<QWidget>(m_window)] {
                    if (!w || !w->isVisible())
                        return;
                    w->setWindowState(w->windowState() & ~Unwanted);
                    w->activateWindow();
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_caption;
};

} // namespace

namespace WindowDecorations {

Hints titleOnlyHints()
{
    return {HintsFunctions | HintsDecorations, FunctionMove, DecorBorder, 0, 0};
}

int captionHeight(const QWidget *window)
{
    QFont f = window->font();
    f.setBold(true);
    return QFontMetrics(f).height() + 10;
}

void titleOnly(QWidget *window) { new TitleOnly(window); }

} // namespace WindowDecorations

#include "ui/WindowDecorations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
constexpr unsigned DecorBorder = 1u << 1, DecorTitle = 1u << 3;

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

class TitleOnly : public QObject {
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
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                tellWindowManager(m_window);
            break;
        case QEvent::WindowStateChange:
            if (m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
                // Taken back once the window manager has finished with the change.
                QTimer::singleShot(0, this, [w = QPointer<QWidget>(m_window)] {
                    if (!w || !w->isVisible())
                        return;
                    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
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
};

} // namespace

namespace WindowDecorations {

Hints titleOnlyHints()
{
    return {HintsFunctions | HintsDecorations, FunctionMove, DecorBorder | DecorTitle, 0, 0};
}

void titleOnly(QWidget *window) { new TitleOnly(window); }

} // namespace WindowDecorations

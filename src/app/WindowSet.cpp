/*
 * Keeps the program's main windows and moves between them. The constructor installs the formats
 * and the style and creates only the password window. built() loads the window module and runs its
 * builder the first time a later window is asked for; the builder fills the window pointers,
 * m_later and m_routes. Closing a window goes to leaveWindow, which follows that window's route:
 * it may run the route's arrive step, then either navigates or ends the program.
 */
#include "app/WindowSet.h"

#include "app/MainWindowsModule.h"
#include "app/Password.h"
#include "ui/Formats.h"
#include "ui/Messages.h"
#include "ui/Widgets.h"

#include <QApplication>

namespace {
WindowSet *g_instance = nullptr;
}

WindowSet::WindowSet()
{
    g_instance = this;
    // The date and amount formats and the look of the whole run, set once before any window exists.
    Formats::install();
    WindowLook::installStyle();
    m_password = new TfrmPassword;
    connect(m_password, &TMainWindow::closed, this, [this] { leaveWindow(m_password); });
}

const WindowSet &WindowSet::built() const
{
    // A build is tried while the launcher pointer is null, unless an earlier failure has set
    // m_unavailable.
    if (!m_avvio && !m_unavailable)
        const_cast<WindowSet *>(this)->buildWindows();
    return *this;
}

void WindowSet::buildWindows()
{
    QString error;
    const MainWindowsModule::Builder build =
        MainWindowsModule::load(MainWindowsModule::besideProgram(), &error);
    if (!build) {
        m_unavailable = true;
        // The error is shown over the password window, the one main window that exists at this
        // point.
        Messages::error(m_password, error);
        terminate();
        return;
    }
    build(*this);
}

WindowSet::~WindowSet()
{
    // Reverse order of creation.
    const auto windows = createdWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        delete *it;
    if (g_instance == this)
        g_instance = nullptr;
}

WindowSet *WindowSet::instance() { return g_instance; }

QList<TMainWindow *> WindowSet::mainWindows() const
{
    built();
    return createdWindows();
}

QList<TMainWindow *> WindowSet::createdWindows() const
{
    // Never triggers the build, so the destructor and terminate touch only windows that already
    // exist.
    return QList<TMainWindow *>{m_password} + m_later;
}

void WindowSet::start() { m_password->showAsMain(); }

void WindowSet::navigate(TMainWindow *from, TMainWindow *to)
{
    if (!to)
        return;
    to->showAsMain();
    if (from && from != to)
        from->hide();
    // signedIn fires only on the move from the password window to the first later window.
    if (from == m_password && !m_later.isEmpty() && to == m_later.first())
        Q_EMIT signedIn();
}

void WindowSet::leaveWindow(TMainWindow *window)
{
    // Only the first route leaving the window is followed; a window with no route is left as it
    // is.
    for (const Route &r : std::as_const(m_routes)) {
        if (r.from != window)
            continue;
        if (r.arrive)
            r.arrive();
        if (r.to)
            navigate(window, r.to);
        else
            terminate();
        return;
    }
}

void WindowSet::terminate()
{
    for (TMainWindow *w : createdWindows())
        w->hide();
    Q_EMIT terminated();
    QCoreApplication::quit();
}

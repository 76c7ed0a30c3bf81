#include "app/WindowSet.h"

#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/DailyBackup.h"
#include "app/Password.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"
#include "ui/Formats.h"
#include "ui/Widgets.h"

#include <QApplication>

namespace {
WindowSet *g_instance = nullptr;
}

WindowSet::WindowSet() : m_backup(std::make_unique<DailyBackup>())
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
    if (!m_avvio)
        const_cast<WindowSet *>(this)->buildWindows();
    return *this;
}

void WindowSet::buildWindows()
{
    m_avvio = new TfrmAvvio;
    m_cambiaPassword = new TfrmCambiaPassword;
    m_clienti = new TfrmClienti;
    m_agenda = new TfrmAgenda;
    m_archivio = new TfrmArchivio_Scadenze;

    m_routes = {
        {m_avvio, nullptr},
        // The password is typed again from an empty field.
        {m_cambiaPassword, m_password, [this] { m_password->clearPassword(); }},
        {m_clienti, m_avvio},
        {m_agenda, m_avvio},
        // The appointment card is opened from the agenda but returns to the launcher.
        {m_archivio, m_avvio},
    };
    // The agenda opens the appointment card in its place.
    connect(m_agenda, &TfrmAgenda::appointmentCardRequested, this,
            [this] { navigate(m_agenda, m_archivio); });
    for (TMainWindow *w : createdWindows())
        if (w != m_password)
            connect(w, &TMainWindow::closed, this, [this, w] { leaveWindow(w); });
}

WindowSet::~WindowSet()
{
    m_backup->stop();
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
    if (!m_avvio)
        return {m_password};
    return {m_password, m_avvio, m_cambiaPassword, m_clienti, m_agenda, m_archivio};
}

void WindowSet::start() { m_password->showAsMain(); }

void WindowSet::navigate(TMainWindow *from, TMainWindow *to)
{
    to->showAsMain();
    if (from && from != to)
        from->hide();
    // In: today's backup goes on in the background while the user works.
    if (from == m_password && to == m_avvio)
        m_backup->start();
}

void WindowSet::leaveWindow(TMainWindow *window)
{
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
    m_backup->stop();
    for (TMainWindow *w : createdWindows())
        w->hide();
    Q_EMIT terminated();
    QCoreApplication::quit();
}

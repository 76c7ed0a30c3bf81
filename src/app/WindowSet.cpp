#include "app/WindowSet.h"

#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Formats.h"
#include "app/Password.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"

#include <QApplication>

namespace {
WindowSet *g_instance = nullptr;
}

WindowSet::WindowSet()
{
    g_instance = this;
    Formats::install();
    m_password = new TfrmPassword;
    m_avvio = new TfrmAvvio;
    m_cambiaPassword = new TfrmCambiaPassword;
    m_clienti = new TfrmClienti;
    m_agenda = new TfrmAgenda;
    m_archivio = new TfrmArchivio_Scadenze;
}

WindowSet::~WindowSet()
{
    // Reverse order of creation.
    const auto windows = mainWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        delete *it;
    if (g_instance == this)
        g_instance = nullptr;
}

WindowSet *WindowSet::instance() { return g_instance; }

QList<TMainWindow *> WindowSet::mainWindows() const
{
    return {m_password, m_avvio, m_cambiaPassword, m_clienti, m_agenda, m_archivio};
}

void WindowSet::start() { m_password->showAsMain(); }

void WindowSet::navigate(TMainWindow *from, TMainWindow *to)
{
    to->showAsMain();
    if (from && from != to)
        from->hide();
}

void WindowSet::leaveWorkWindow(TMainWindow *window)
{
    if (window == m_avvio) {
        terminate();
    } else if (window == m_cambiaPassword) {
        navigate(window, m_password);
    } else if (window == m_clienti || window == m_agenda || window == m_archivio) {
        navigate(window, m_avvio);
    }
    // The password window has no close box: only its "Esci" ends the program.
}

void WindowSet::terminate()
{
    for (TMainWindow *w : mainWindows())
        w->hide();
    Q_EMIT terminated();
    QCoreApplication::quit();
}

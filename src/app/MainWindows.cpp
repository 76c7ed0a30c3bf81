// The main windows after the password window. In the program this file is part of the window module,
// loaded when one of these windows is first needed; it registers itself as it is loaded.

#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/DailyBackup.h"
#include "app/MainWindowsModule.h"
#include "app/Password.h"
#include "app/WindowSet.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"

void buildMainWindows(WindowSet &set)
{
    set.m_avvio = new TfrmAvvio;
    set.m_cambiaPassword = new TfrmCambiaPassword;
    set.m_clienti = new TfrmClienti;
    set.m_agenda = new TfrmAgenda;
    set.m_archivio = new TfrmArchivio_Scadenze;
    set.m_later = {set.m_avvio, set.m_cambiaPassword, set.m_clienti, set.m_agenda, set.m_archivio};

    TfrmPassword *password = set.m_password;
    set.m_routes = {
        {set.m_avvio, nullptr},
        // The password is typed again from an empty field.
        {set.m_cambiaPassword, password, [password] { password->clearPassword(); }},
        {set.m_clienti, set.m_avvio},
        {set.m_agenda, set.m_avvio},
        // The appointment card is opened from the agenda but returns to the launcher.
        {set.m_archivio, set.m_avvio},
    };
    // The agenda opens the appointment card in its place.
    QObject::connect(set.m_agenda, &TfrmAgenda::appointmentCardRequested, &set,
                     [&set] { set.navigate(set.m_agenda, set.m_archivio); });
    for (TMainWindow *w : std::as_const(set.m_later))
        QObject::connect(w, &TMainWindow::closed, &set, [&set, w] { set.leaveWindow(w); });
    // Today's backup goes on in the background once the user is in; ending the program stops it.
    auto *backup = new DailyBackup(&set);
    QObject::connect(&set, &WindowSet::signedIn, backup, &DailyBackup::start);
    QObject::connect(&set, &WindowSet::terminated, backup, &DailyBackup::stop);
}

namespace {
struct Registration {
    Registration() { MainWindowsModule::registerBuilder(&buildMainWindows); }
};
[[maybe_unused]] const Registration registration;
} // namespace

#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class TMainWindow;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmClienti;
class TfrmAgenda;
class TfrmArchivio_Scadenze;
class WindowSet;

// Builds the main windows after the password window, in their order, with the routes that lead from
// them. It lives with those windows (app/MainWindows.cpp), which the program keeps in its window
// module: the window set reaches it only through MainWindowsModule, never by name.
void buildMainWindows(WindowSet &set);

// The main windows of the run, created once in a fixed order, and the moves between them: every move
// shows the target and hides the source, so one main window is visible at a time. The password window
// is created at start-up; the others, in their order, when any of them is first asked for, so that
// the password window is on screen without waiting for windows not yet shown, nor for the libraries
// they need. When they cannot be built (the program's window module is missing or damaged) the user
// is told why and the program ends. Dialogs are created by their openers each time they open.
class WindowSet : public QObject {
    Q_OBJECT
public:
    WindowSet();
    ~WindowSet() override;
    static WindowSet *instance();

    TfrmPassword *frmPassword() const { return m_password; }
    TfrmAvvio *frmAvvio() const { return built().m_avvio; }
    TfrmCambiaPassword *frmCambiaPassword() const { return built().m_cambiaPassword; }
    TfrmClienti *frmClienti() const { return built().m_clienti; }
    TfrmAgenda *frmAgenda() const { return built().m_agenda; }
    TfrmArchivio_Scadenze *frmArchivio_Scadenze() const { return built().m_archivio; }
    // In creation order.
    QList<TMainWindow *> mainWindows() const;

    // Shows the first window, the password window.
    void start();
    // Shows `to` and hides `from`; nothing happens without a `to`.
    void navigate(TMainWindow *from, TMainWindow *to);
    // What closing a main window leads to, from the table of routes: the work windows return to the
    // launcher, the password change window to the password window, the launcher ends the program.
    // The password window has no close box: only its "Esci" ends the program.
    void leaveWindow(TMainWindow *window);
    // Ends the program at once: nothing is saved and nothing is asked.
    void terminate();

Q_SIGNALS:
    // The user got past the password window to the launcher (the daily backup starts then).
    void signedIn();
    void terminated();

private:
    // Where leaving a main window leads; a null target ends the program. `arrive` runs before the
    // target is shown.
    struct Route {
        TMainWindow *from;
        TMainWindow *to;
        std::function<void()> arrive = {};
    };
    QList<Route> m_routes;

    friend void buildMainWindows(WindowSet &set);
    // Creates the main windows after the password window, in their order, the first time one of
    // them is asked for. Asking is not changing: the accessors stay const.
    const WindowSet &built() const;
    void buildWindows();
    // Set when the windows could not be built: they are not tried again.
    bool m_unavailable = false;
    // The windows created so far, in creation order.
    QList<TMainWindow *> createdWindows() const;

    TfrmPassword *m_password;
    TfrmAvvio *m_avvio = nullptr;
    TfrmCambiaPassword *m_cambiaPassword = nullptr;
    TfrmClienti *m_clienti = nullptr;
    TfrmAgenda *m_agenda = nullptr;
    TfrmArchivio_Scadenze *m_archivio = nullptr;
    // The same windows after the password window, as main windows, in creation order; the first is
    // the launcher.
    QList<TMainWindow *> m_later;
};

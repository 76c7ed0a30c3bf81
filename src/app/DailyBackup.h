#pragma once

#include "storage/Backup.h"

#include <QObject>

#include <atomic>

class QThread;

// Today's backup of the program folder, made once the user is in, on a thread of its own so that
// nobody waits for it. When it cannot be made, one warning says why and the work goes on; the next
// run of the program tries again. Ending the program stops a backup still being written (nothing
// partial is left) instead of waiting for it.
class DailyBackup : public QObject {
    Q_OBJECT
public:
    explicit DailyBackup(QObject *parent = nullptr) : QObject(parent) {}
    ~DailyBackup() override;

    // Starts today's backup, once per run; does nothing if it has started already.
    void start();
    // Stops a backup being written and waits for its thread (a blink).
    void stop();
    bool running() const;

Q_SIGNALS:
    // After the warning, if there was one.
    void finished(const Backup::Outcome &outcome);

private:
    void threadFinished();

    QThread *m_thread = nullptr;
    bool m_started = false;
    std::atomic_bool m_cancel{false};
    Backup::Outcome m_outcome;
};

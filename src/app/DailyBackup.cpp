/*
 * Runs the daily backup on a QThread made by start(). The worker polls a shared cancel flag and
 * fills an outcome, and threadFinished() takes that outcome back on the owner's thread. stop()
 * cancels, waits and deletes the thread itself, and threadFinished() then sees a null pointer and
 * does nothing.
 */
#include "app/DailyBackup.h"

#include "ui/Clock.h"
#include "ui/Messages.h"

#include <QThread>

DailyBackup::~DailyBackup() { stop(); }

void DailyBackup::start()
{
    if (m_started)
        return;
    m_started = true;
    m_cancel = false;
    const QDate today = Clock::today();
    m_thread = QThread::create([this, today] { m_outcome = Backup::makeDaily(today, &m_cancel); });
    connect(m_thread, &QThread::finished, this, &DailyBackup::threadFinished);
    m_thread->start(QThread::LowPriority);
}

void DailyBackup::stop()
{
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

bool DailyBackup::running() const { return m_thread && m_thread->isRunning(); }

void DailyBackup::threadFinished()
{
    if (!m_thread)
        return; // stopped meanwhile: the program is ending
    m_thread->deleteLater();
    m_thread = nullptr;
    if (m_outcome.kind == Backup::Outcome::Kind::Failed)
        Messages::warning(nullptr, Backup::failureText(m_outcome));
    Q_EMIT finished(m_outcome);
}

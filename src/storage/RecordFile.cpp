/*
 * Implements fixed-size record files. Record k sits at byte (k-1)*size, the count is the file size
 * divided by the size, and every write is flushed and synced before returning. Appends take a
 * cross-process lock on one byte far past the data, so that count-then-write is atomic between
 * programs. readBlock fills a reused buffer for sequential walks. Every failure goes through
 * fail(), which throws StorageError with the path and the device's error text.
 */
#include "storage/RecordFile.h"

#include "storage/ProgramFolder.h"

#include <QThread>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Appends lock one byte far beyond any real data, so the lock works as a mutex between programs
// without ever blocking readers (byte-range locks are mandatory on Windows).
constexpr qint64 kLockOffset = qint64(1) << 62;
// The lock is tried every 10 ms until 5000 ms have been waited: 501 attempts (waited 0, 10, ...,
// 5000) before giving up.
constexpr int kLockWaitMs = 5000;
constexpr int kLockStepMs = 10;

class AppendLock {
public:
    explicit AppendLock(QFile &file) : m_file(file)
    {
        for (int waited = 0;; waited += kLockStepMs) {
            if (tryLock()) {
                m_locked = true;
                return;
            }
            if (waited >= kLockWaitMs)
                return;
            QThread::msleep(kLockStepMs);
        }
    }
    ~AppendLock()
    {
        if (m_locked)
            unlock();
    }
    bool locked() const { return m_locked; }

private:
#ifdef Q_OS_WIN
    HANDLE handle() const { return reinterpret_cast<HANDLE>(_get_osfhandle(m_file.handle())); }
    bool tryLock()
    {
        OVERLAPPED ov{};
        // Splits the 64-bit offset into the two 32-bit halves that OVERLAPPED expects; 1<<62 gives
        // low 0 and high 0x40000000.
        ov.Offset = DWORD(kLockOffset & 0xFFFFFFFF);
        ov.OffsetHigh = DWORD(kLockOffset >> 32);
        return LockFileEx(handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov);
    }
    void unlock()
    {
        OVERLAPPED ov{};
        ov.Offset = DWORD(kLockOffset & 0xFFFFFFFF);
        ov.OffsetHigh = DWORD(kLockOffset >> 32);
        UnlockFileEx(handle(), 0, 1, 0, &ov);
    }
#else
    bool setLock(short type, int cmd)
    {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = kLockOffset;
        fl.l_len = 1;
        return ::fcntl(m_file.handle(), cmd, &fl) == 0;
    }
    bool tryLock() { return setLock(F_WRLCK, F_SETLK); }
    void unlock() { setLock(F_UNLCK, F_SETLK); }
#endif
    QFile &m_file;
    bool m_locked = false;
};

} // namespace

RecordFile::RecordFile(const QString &fileName, int recordSize)
    : m_path(ProgramFolder::file(fileName)), m_size(recordSize), m_file(std::make_unique<QFile>(m_path))
{
    // No name would open the program folder itself.
    if (fileName.isEmpty() || !m_file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(QStringLiteral("apertura"));
}

RecordFile::RecordFile(RecordFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_size(other.m_size), m_file(std::move(other.m_file)),
      m_block(std::move(other.m_block))
{
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close()
{
    if (m_file && m_file->isOpen())
        m_file->close();
}

void RecordFile::fail(const QString &what) const
{
    throw StorageError(what + QStringLiteral(" di ") + m_path + QStringLiteral(": ") +
                       (m_file ? m_file->errorString() : QString()));
}

int RecordFile::count()
{
    if (!m_file || !m_file->isOpen())
        fail(QStringLiteral("conteggio"));
    // Integer division drops a trailing partial record: with size 113 and 300 bytes, the count is
    // 2.
    return int(m_file->size() / m_size);
}

void RecordFile::seekTo(qint64 offset)
{
    if (!m_file->seek(offset))
        fail(QStringLiteral("posizionamento"));
}

void RecordFile::readAt(int k, char *buffer)
{
    if (k < 1 || k > count())
        throw StorageError(QStringLiteral("posizione %1 inesistente in %2").arg(k).arg(m_path));
    seekTo(qint64(k - 1) * m_size);
    qint64 got = 0;
    // QFile::read may return fewer bytes than asked for, so it loops; a zero or negative result
    // means the file ended or failed before the record was whole.
    while (got < m_size) {
        const qint64 n = m_file->read(buffer + got, m_size - got);
        if (n <= 0)
            fail(QStringLiteral("lettura"));
        got += n;
    }
}

void RecordFile::sync()
{
    if (!m_file->flush())
        fail(QStringLiteral("scrittura"));
#ifdef Q_OS_WIN
    const bool ok = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(m_file->handle())));
#else
    const bool ok = ::fsync(m_file->handle()) == 0;
#endif
    if (!ok)
        fail(QStringLiteral("sincronizzazione"));
}

void RecordFile::overwriteAt(int k, const char *buffer)
{
    // count()+1 lets this write the next record at the end, over a trailing partial record if
    // there is one.
    if (k < 1 || k > count() + 1)
        throw StorageError(QStringLiteral("posizione %1 inesistente in %2").arg(k).arg(m_path));
    seekTo(qint64(k - 1) * m_size);
    if (m_file->write(buffer, m_size) != m_size)
        fail(QStringLiteral("scrittura"));
    sync();
}

int RecordFile::append(const char *buffer)
{
    if (!m_file || !m_file->isOpen())
        fail(QStringLiteral("scrittura"));
    // The lock must be held across count() and the write, or two appenders could read the same
    // count and write to the same position.
    AppendLock lock(*m_file);
    if (!lock.locked())
        throw StorageError(QStringLiteral("archivio bloccato da un altro programma: ") + m_path);
    const int position = count() + 1;
    seekTo(qint64(position - 1) * m_size);
    if (m_file->write(buffer, m_size) != m_size)
        fail(QStringLiteral("scrittura"));
    sync();
    return position;
}

int RecordFile::readBlock(int firstIndex, int maxRecords)
{
    // The buffer grows to the largest block asked for and is never shrunk, so later blocks reuse
    // it.
    const qint64 want = qint64(maxRecords) * m_size;
    if (m_block.size() < want)
        m_block.resize(want);
    seekTo(qint64(firstIndex) * m_size);
    qint64 got = 0;
    while (got < want) {
        const qint64 n = m_file->read(m_block.data() + got, want - got);
        if (n < 0)
            fail(QStringLiteral("lettura"));
        // End of file: whole records read so far are returned, and a partial tail is dropped by
        // the division below.
        if (n == 0)
            break;
        got += n;
    }
    return int(got / m_size);
}

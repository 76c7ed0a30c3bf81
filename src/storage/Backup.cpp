/*
 * Makes the day's zip of the program folder with libzip and a callback source, then checks it and
 * gives it its final name. planFor lists the files, each as a Source, and the folders. writeZip
 * opens a temporary zip and adds every pending Source through feed; libzip pulls the bytes only
 * inside zip_close, while each Source keeps a CRC-32 of what it gave. After each written round,
 * unchanged() reads the files again, and those whose checksum differs are replaced in the same zip
 * on the next round, up to Attempts rounds. The zip is then synced, read back by verify(), renamed
 * by makeDaily, and rotate() removes the backups that daysToKeep does not keep.
 */
#include "storage/Backup.h"

#include "storage/ProgramFolder.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

// Readings of a file that keeps changing before the backup gives up for today.
constexpr int Attempts = 5;
// Buffer size for reading files and zip entries back: 1 << 20 is 1048576 bytes.
constexpr qint64 Chunk = 1 << 20;

// One file of the program folder on its way into the zip. The zip library pulls its bytes through
// feed() when the zip is written; the checksum of exactly those bytes is kept for the checks after.
struct Source {
    QString entry;      // its name in the zip, "/" between folders
    QString path;       // where it is in the program folder
    int recordSize = 0; // a record file is taken in whole records; 0 for any other file
    qint64 size = 0;    // bytes taken
    // Seconds since the epoch; given to libzip both through STAT and as the entry's time.
    qint64 mtime = 0;
    // Shared stop flag, null when the caller gave none; checked before each read so a long file
    // stops mid-way.
    const std::atomic_bool *cancel = nullptr;

    // Open only between ZIP_SOURCE_OPEN and ZIP_SOURCE_CLOSE; the destructor closes it if libzip
    // never sent CLOSE.
    FILE *file = nullptr;
    // Bytes given since the last OPEN; reading stops at `size`, so a file that grew after it was
    // listed gives only its first `size` bytes.
    qint64 fed = 0;
    uLong crc = 0;
    zip_error_t error;
    // Set by fail() and read by closeZip after zip_close fails, to tell a change (retried) from a
    // hard failure or a stop.
    enum class Trouble { None, Unreadable, Changed, Cancelled } trouble = Trouble::None;
    int systemError = 0;

    // The error is initialised here and finalised in the destructor; copying is deleted because
    // each Source owns its FILE and its error.
    Source() { zip_error_init(&error); }
    ~Source()
    {
        if (file)
            std::fclose(file);
        zip_error_fini(&error);
    }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    // Keeps the reason for closeZip and hands libzip a read error; -1 is the callback's failure
    // return.
    zip_int64_t fail(Trouble t, int sys)
    {
        trouble = t;
        systemError = sys;
        zip_error_set(&error, ZIP_ER_READ, sys);
        return -1;
    }
};

// libzip calls this during zip_close: STAT for the size, then OPEN, READ until 0 comes back, and
// CLOSE; ERROR when a command failed.
zip_int64_t feed(void *userdata, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *s = static_cast<Source *>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (s->file)
            std::fclose(s->file);
        // A file gone since listing (ENOENT) counts as Changed, so a later round takes it again
        // instead of failing outright.
        s->file = std::fopen(QFile::encodeName(s->path).constData(), "rb");
        if (!s->file)
            return s->fail(errno == ENOENT ? Source::Trouble::Changed : Source::Trouble::Unreadable, errno);
        // Each OPEN starts the count and the checksum over, so `crc` always covers the last
        // complete reading.
        s->fed = 0;
        s->crc = crc32(0, nullptr, 0);
        return 0;
    case ZIP_SOURCE_READ: {
        if (s->cancel && s->cancel->load())
            return s->fail(Source::Trouble::Cancelled, 0);
        // With size 3000, fed 2048 and length 4096, want is 952; once fed reaches size, 0 ends the
        // entry.
        const qint64 want = std::min<qint64>(qint64(length), s->size - s->fed);
        if (want <= 0)
            return 0;
        const size_t got = std::fread(data, 1, size_t(want), s->file);
        if (got != size_t(want)) {
            // Shorter than it was when listed: it changed while being read; it is read again.
            if (std::ferror(s->file))
                return s->fail(Source::Trouble::Unreadable, errno);
            return s->fail(Source::Trouble::Changed, 0);
        }
        s->crc = crc32(s->crc, static_cast<const Bytef *>(data), uInt(got));
        s->fed += qint64(got);
        return zip_int64_t(got);
    }
    case ZIP_SOURCE_CLOSE:
        if (s->file)
            std::fclose(s->file);
        s->file = nullptr;
        return 0;
    // The size is known before any byte is read: the whole records counted when the file was
    // listed or retaken.
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t))
            return -1;
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(s->size);
        st->mtime = time_t(s->mtime);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        return 0; // the source belongs to the backup, not to the zip
    // Only these commands are offered; without SEEK or TELL, libzip reads the source straight
    // through.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    // Any other command is reported as unsupported.
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// What the backup holds: the three kinds of archive in whole records, the password file and every
// file of the attachments folder (its folders too, so that an empty one comes back).
struct Plan {
    // unique_ptr keeps each Source at a fixed address, as raw pointers to it go to libzip and into
    // `pending`.
    std::vector<std::unique_ptr<Source>> files;
    // Zip names of folders, the attachments folder itself first, each added as a directory entry.
    QStringList folders;
};

// Only whole records are taken: a file of 1000 bytes with records of 300 gives size 900, leaving a
// half-written last record out.
void addFile(Plan &plan, const QString &entry, const QFileInfo &info, int recordSize,
             const std::atomic_bool *cancel)
{
    auto s = std::make_unique<Source>();
    s->entry = entry;
    s->path = info.absoluteFilePath();
    s->recordSize = recordSize;
    s->size = recordSize > 0 ? info.size() / recordSize * recordSize : info.size();
    s->mtime = info.lastModified().toSecsSinceEpoch();
    s->cancel = cancel;
    plan.files.push_back(std::move(s));
}

Plan planFor(const QString &folder, const std::atomic_bool *cancel)
{
    Plan plan;
    const QDir dir(folder);
    auto archive = [&](const QString &name, int recordSize) {
        const QFileInfo info(dir.filePath(name));
        // An archive that is missing, a link or not a plain file is simply not in the backup.
        if (info.isFile() && !info.isSymLink())
            addFile(plan, name, info, recordSize, cancel);
    };
    archive(QString::fromLatin1(TSchedaCliente::FileName), TSchedaCliente::Size);
    archive(QString::fromLatin1(TSchedaAppuntamento::FileName), TSchedaAppuntamento::Size);
    // Sorted names keep the zip's order the same from one day to the next.
    QStringList treatments = dir.entryList({QStringLiteral("Trattamenti_Cliente_*.tsr")}, QDir::Files);
    std::sort(treatments.begin(), treatments.end());
    for (const QString &name : treatments)
        archive(name, TSchedaTrattamento::Size);
    // The password file is taken whole (record size 0).
    archive(ProgramFolder::passwordFileName(), 0);

    const QString attachments = ProgramFolder::attachmentsFolderName();
    const QFileInfo top(dir.filePath(attachments));
    if (top.isDir() && !top.isSymLink()) {
        plan.folders << attachments;
        // Hidden files and folders are listed too; "." and ".." are not.
        QDirIterator it(top.absoluteFilePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        QList<QFileInfo> found;
        while (it.hasNext()) {
            it.next();
            found << it.fileInfo();
        }
        // A folder's path is a prefix of its contents' paths, so sorting puts each folder before
        // what it holds.
        std::sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return a.absoluteFilePath() < b.absoluteFilePath();
        });
        for (const QFileInfo &info : found) {
            if (info.isSymLink())
                continue; // a link may lead anywhere, even to a device that never ends
            // The zip name is the attachments folder name, "/", then the path below it, e.g.
            // "<attachments>/a/b.jpg" for a file in subfolder "a".
            const QString entry = attachments + QLatin1Char('/') + QDir(top.absoluteFilePath()).relativeFilePath(info.absoluteFilePath());
            if (info.isDir())
                plan.folders << entry;
            else if (info.isFile())
                addFile(plan, entry, info, 0, cancel);
        }
    }
    return plan;
}

// Turns an errno into the clause that ends the failureText sentence; unknown codes give their
// number and the system's text.
QString systemReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("lo spazio sul disco è esaurito");
    case EFBIG:
        return QStringLiteral("il disco non accetta un file così grande (spazio esaurito)");
    case EROFS:
        return QStringLiteral("il disco è protetto dalla scrittura");
    case EACCES:
    case EPERM:
        return QStringLiteral("manca il permesso di scrivere nella cartella \"%1\"").arg(Backup::folderName());
    case EIO:
        return QStringLiteral("il disco ha dato un errore di lettura o di scrittura");
    default:
        return QStringLiteral("errore di sistema %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

Backup::Outcome failed(const QString &reason)
{
    Backup::Outcome o;
    o.kind = Backup::Outcome::Kind::Failed;
    o.reason = reason;
    return o;
}

// False when the path cannot be opened or a file's fsync fails; a folder's failed fsync is
// accepted.
bool syncPath(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || folder; // some file systems refuse to sync a folder
    ::close(fd);
    return ok;
}

// For a temporary named "T.tmp" this also removes files such as "T.tmp.ab12CD" in the same folder.
void removeWithLeftovers(const QString &path)
{
    QFile::remove(path);
    // The zip library writes to "<name>.XXXXXX" and renames; a failure may leave one behind.
    const QFileInfo info(path);
    const QDir dir = info.dir();
    for (const QString &name : dir.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

// Reads the source again, as much as was fed, and tells whether the same bytes are still there.
bool unchanged(const Source &s, qint64 &bytes)
{
    // False when the file cannot be opened, is now shorter than what was taken, or work is
    // cancelled; bytes past `size` are not compared.
    FILE *f = std::fopen(QFile::encodeName(s.path).constData(), "rb");
    if (!f)
        return false;
    // At least one byte, at most Chunk: a 10-byte file gets a 10-byte buffer, a 5 MB file 1 MiB.
    std::vector<char> buffer(size_t(std::min<qint64>(Chunk, std::max<qint64>(s.size, 1))));
    uLong crc = crc32(0, nullptr, 0);
    qint64 left = s.size;
    bool ok = true;
    while (left > 0) {
        if (s.cancel && s.cancel->load()) {
            ok = false;
            break;
        }
        const size_t want = size_t(std::min<qint64>(left, qint64(buffer.size())));
        if (std::fread(buffer.data(), 1, want, f) != want) {
            ok = false;
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.data()), uInt(want));
        left -= qint64(want);
        bytes += qint64(want);
    }
    std::fclose(f);
    return ok && crc == s.crc;
}

// Reads every entry of the written zip back whole and compares it with what was taken.
QString verify(const QString &zipPath, const Plan &plan)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's structure as it opens it.
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za)
        return QStringLiteral("la copia scritta non si riesce a rileggere");
    const QString wrong = QStringLiteral("la copia scritta non corrisponde ai file del programma");
    QString problem;
    // With 3 files and 2 folders the zip must hold exactly 5 entries; one missing or extra fails
    // the check.
    if (zip_get_num_entries(za, 0) != zip_int64_t(plan.files.size() + size_t(plan.folders.size())))
        problem = wrong;
    std::vector<char> buffer(Chunk);
    for (size_t i = 0; problem.isEmpty() && i < plan.files.size(); ++i) {
        const Source &s = *plan.files[i];
        const zip_int64_t index = zip_name_locate(za, s.entry.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        zip_file_t *zf = index < 0 ? nullptr : zip_fopen_index(za, zip_uint64_t(index), 0);
        if (!zf) {
            problem = wrong;
            break;
        }
        uLong crc = crc32(0, nullptr, 0);
        qint64 total = 0;
        zip_int64_t n;
        // A stop leaves `total` short and the entry counted wrong, but writeZip checks the flag
        // after verify() and reports the stop instead.
        while ((n = zip_fread(zf, buffer.data(), buffer.size())) > 0 && !(s.cancel && s.cancel->load())) {
            crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.data()), uInt(n));
            total += n;
        }
        zip_fclose(zf);
        if (n < 0 || total != s.size || crc != s.crc)
            problem = wrong;
    }
    // Opened read-only, the archive is closed without writing anything.
    zip_discard(za);
    return problem;
}

void setEntryDetails(zip_t *za, zip_int64_t index, const Source &s)
{
    // Record files are mostly padding: the quickest level already shrinks them many times over.
    zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    // The upper 16 bits hold the Unix mode: a regular file readable by all, writable by its owner.
    zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    zip_file_set_mtime(za, zip_uint64_t(index), time_t(s.mtime), 0);
}

// Writes the zip, pulling the files in; empty on success, otherwise why not. `changed` tells that a
// file changed while it was read, `cancelled` that the work was stopped.
QString closeZip(zip_t *za, const std::vector<Source *> &fed, bool &changed,
                 bool &cancelled)
{
    if (zip_close(za) == 0)
        return QString();
    // The error is read before zip_discard, which frees `za` and the error with it.
    zip_error_t *e = zip_get_error(za);
    const int sys = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
    const int code = zip_error_code_zip(e);
    zip_discard(za);
    // The first source, in order, that had trouble decides the answer; libzip's own code is used
    // only when none had.
    for (const Source *s : fed) {
        if (s->trouble == Source::Trouble::Cancelled) {
            cancelled = true;
            return QString();
        }
        if (s->trouble == Source::Trouble::Changed) {
            changed = true;
            return QStringLiteral("il file \"%1\" cambiava mentre veniva copiato").arg(s->entry);
        }
        if (s->trouble == Source::Trouble::Unreadable)
            return QStringLiteral("il file \"%1\" non si riesce a leggere").arg(s->entry);
    }
    if (sys != 0)
        return systemReason(sys);
    return QStringLiteral("la copia non si è potuta scrivere (errore %1)").arg(code);
}

// Takes the file again as it is now, in place of what the zip holds of it.
void retake(Source &s)
{
    const QFileInfo info(s.path);
    s.size = s.recordSize > 0 ? info.size() / s.recordSize * s.recordSize : info.size();
    s.mtime = info.lastModified().toSecsSinceEpoch();
    s.trouble = Source::Trouble::None;
    // The error is reset so an old read error is not reported for the new reading.
    zip_error_fini(&s.error);
    zip_error_init(&s.error);
}

// Declared here for writeZip; the hook itself is defined further down.
std::function<void(int)> &afterWriting();

// The program folder into a zip at `temporary`. Empty on success, otherwise the reason (and nothing
// left at `temporary`).
QString writeZip(const QString &folder, const QString &temporary, const std::atomic_bool *cancel,
                 Backup::Outcome &outcome, bool &cancelled)
{
    cancelled = false;
    Plan plan = planFor(folder, cancel);
    if (plan.files.empty() && plan.folders.empty())
        return QStringLiteral("nella cartella del programma non c'è ancora nessun archivio da copiare");
    std::vector<Source *> pending;
    for (const auto &s : plan.files)
        pending.push_back(s.get());
    // The first round creates the zip (truncating any earlier file) and adds everything; later
    // rounds reopen it and replace only the changed entries.
    bool fresh = true; // no zip written yet
    // E.g. round 1 writes 5 files and 1 of them has changed since; round 2 replaces that 1, and
    // the loop ends when unchanged() finds no difference.
    for (int round = 1; !pending.empty() || fresh; ++round) {
        outcome.attempts = round;
        if (cancel && cancel->load()) {
            cancelled = true;
            removeWithLeftovers(temporary);
            return QString();
        }
        int error = 0;
        zip_t *za = zip_open(QFile::encodeName(temporary).constData(), fresh ? ZIP_CREATE | ZIP_TRUNCATE : 0, &error);
        if (!za) {
            removeWithLeftovers(temporary);
            return QStringLiteral("la copia non si è potuta preparare (errore %1)").arg(error);
        }
        if (fresh) {
            // Folders are added once; 040755 is a directory mode, and 0x10 the MS-DOS directory
            // flag in the low byte.
            for (const QString &f : plan.folders) {
                const zip_int64_t index = zip_dir_add(za, f.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
                if (index >= 0)
                    zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                     (040755u << 16) | 0x10u);
            }
        }
        for (Source *s : pending) {
            // Every round after the first takes the file again, also after a round whose zip_close
            // failed and left `fresh` set.
            if (round > 1)
                retake(*s);
            // Once added or replaced, the zip owns `src`; it is freed here only when neither
            // succeeded.
            zip_source_t *src = zip_source_function(za, feed, s);
            zip_int64_t index = -1;
            if (src && fresh) {
                index = zip_file_add(za, s->entry.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
            } else if (src) {
                index = zip_name_locate(za, s->entry.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
                if (index >= 0 && zip_file_replace(za, zip_uint64_t(index), src, 0) != 0)
                    index = -1;
            }
            if (index < 0) {
                if (src)
                    zip_source_free(src);
                zip_discard(za);
                removeWithLeftovers(temporary);
                return QStringLiteral("la copia non si è potuta preparare");
            }
            setEntryDetails(za, index, *s);
        }
        bool changed = false;
        const QString problem = closeZip(za, pending, changed, cancelled);
        // Give up when stopped, when the failure was not a change, or when a change persists on
        // the last allowed round.
        if (cancelled || (!problem.isEmpty() && (!changed || round >= Attempts))) {
            removeWithLeftovers(temporary);
            return problem;
        }
        if (!problem.isEmpty())
            continue; // a file shrank or went while it was read: nothing written, the same again
        fresh = false;
        // Runs the test hook, if one is set, with the round number.
        if (afterWriting())
            afterWriting()(round);
        // What was taken must still be what the program folder holds: a record overwritten by this
        // or another computer while it was read could have been taken half old, half new. Only what
        // changed is taken again.
        std::vector<Source *> again;
        qint64 reread = 0;
        for (Source *s : pending)
            if (!unchanged(*s, reread))
                again.push_back(s);
        if (cancel && cancel->load()) {
            cancelled = true;
            removeWithLeftovers(temporary);
            return QString();
        }
        // A file still changing after Attempts rounds (5) fails today's backup, naming the first
        // such file.
        if (!again.empty() && round >= Attempts) {
            removeWithLeftovers(temporary);
            return QStringLiteral("il file \"%1\" cambiava mentre veniva copiato").arg(again.front()->entry);
        }
        pending = again;
    }
    // On the disk before it is read back and named.
    if (!syncPath(temporary, false)) {
        // Falls back to EIO when errno holds no code.
        const int error = errno ? errno : EIO;
        removeWithLeftovers(temporary);
        return systemReason(error);
    }
    for (const auto &s : plan.files)
        outcome.bytesRead += s->size;
    outcome.entries = int(plan.files.size()) + int(plan.folders.size());
    outcome.bytesWritten = QFileInfo(temporary).size();
    const QString problem = verify(temporary, plan);
    if (cancel && cancel->load()) {
        cancelled = true;
        removeWithLeftovers(temporary);
        return QString();
    }
    if (!problem.isEmpty()) {
        removeWithLeftovers(temporary);
        return problem;
    }
    return QString();
}

// Function-local static: one hook for the whole program, empty until a test sets one.
std::function<void(int)> &afterWriting()
{
    static std::function<void(int)> hook;
    return hook;
}

const QRegularExpression &backupName()
{
    // Matches only final backup names and captures their day; temporaries such as
    // "<name>.zip.<pid>-<hex>.tmp" do not match.
    static const QRegularExpression re(QStringLiteral("^Tressaro_(\\d{4}-\\d{2}-\\d{2})\\.zip$"));
    return re;
}

// Leftovers of a backup that was stopped half-way long ago (a program killed while writing).
void removeStaleLeftovers(const QDir &dir)
{
    // A temporary of a backup still running, from this or another computer on a shared folder, is
    // younger than a day and is left in place.
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("Tressaro_*")}, QDir::Files)) {
        if (!backupName().match(info.fileName()).hasMatch() && info.lastModified() < dayAgo)
            QFile::remove(info.absoluteFilePath());
    }
}

void rotate(const QDir &dir, const QDate &today)
{
    // One name per day; names whose digits do not form a real date are left alone.
    std::map<QDate, QString> found;
    for (const QString &name : dir.entryList({QStringLiteral("Tressaro_*.zip")}, QDir::Files)) {
        const QRegularExpressionMatch m = backupName().match(name);
        if (!m.hasMatch())
            continue;
        const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            found[day] = name;
    }
    QList<QDate> days;
    for (const auto &[day, name] : found)
        days << day;
    const QList<QDate> keep = Backup::daysToKeep(days, today);
    for (const auto &[day, name] : found)
        if (!keep.contains(day))
            QFile::remove(dir.filePath(name));
}

} // namespace

namespace Backup {

QString folderName() { return QStringLiteral("Copie_di_sicurezza"); }

QString fileName(const QDate &day)
{
    return QStringLiteral("Tressaro_%1.zip").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

// With no future days, at most 19 are kept: the 7 latest up to today plus the latest of each of
// the 12 months before this one, some of which may be the same day.
QList<QDate> daysToKeep(const QList<QDate> &days, const QDate &today)
{
    std::set<QDate> past, keep;
    for (const QDate &d : days) {
        if (d > today)
            keep.insert(d);
        else
            past.insert(d);
    }
    int daily = 0;
    // The seven latest past days, whatever their months.
    for (auto it = past.rbegin(); it != past.rend() && daily < 7; ++it, ++daily)
        keep.insert(*it);
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = 1; back <= 12; ++back) {
        // With today in March, back = 1 gives February from its first to its last day, and the
        // latest backup in that range is kept.
        const QDate first = thisMonth.addMonths(-back);
        const QDate last = first.addMonths(1).addDays(-1);
        for (auto it = past.rbegin(); it != past.rend(); ++it) {
            if (*it >= first && *it <= last) {
                keep.insert(*it);
                break;
            }
        }
    }
    return QList<QDate>(keep.begin(), keep.end());
}

Outcome makeDaily(const QDate &today, const std::atomic_bool *cancel)
{
    const QString program = ProgramFolder::path();
    const QDir dir(QDir(program).filePath(folderName()));
    const QString target = dir.filePath(fileName(today));
    // Checked before any work, so a second start on the same day costs nothing.
    if (QFileInfo::exists(target)) {
        Outcome o;
        o.kind = Outcome::Kind::AlreadyMade;
        o.path = target;
        return o;
    }
    // mkpath also succeeds when the folder exists; isDir rejects a plain file of that name.
    if (!QDir().mkpath(dir.path()) || !QFileInfo(dir.path()).isDir())
        return failed(QStringLiteral("la cartella \"%1\" non si può creare").arg(folderName()));
    removeStaleLeftovers(dir);

    // The pid and eight random hex digits keep two programs or computers from sharing a temporary;
    // it starts with "Tressaro_", so removeStaleLeftovers clears it a day later if it is left
    // behind.
    const QString temporary = dir.filePath(QStringLiteral("%1.%2-%3.tmp")
                                               .arg(fileName(today))
                                               .arg(QCoreApplication::applicationPid())
                                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    Outcome outcome;
    bool cancelled = false;
    const QString reason = writeZip(program, temporary, cancel, outcome, cancelled);
    if (cancelled) {
        outcome.kind = Outcome::Kind::Cancelled;
        return outcome;
    }
    if (!reason.isEmpty()) {
        // Only the reason and the number of rounds reach the caller on failure.
        Outcome o = failed(reason);
        o.attempts = outcome.attempts;
        return o;
    }
    // Another computer of a shared folder may have made today's meanwhile: one is enough.
    if (QFileInfo::exists(target)) {
        removeWithLeftovers(temporary);
        outcome.kind = Outcome::Kind::AlreadyMade;
        outcome.path = target;
        return outcome;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        removeWithLeftovers(temporary);
        return failed(systemReason(error));
    }
    // Syncs the folder so the rename is on disk too; its result is not used.
    syncPath(dir.path(), true);
    outcome.kind = Outcome::Kind::Made;
    outcome.path = target;
    // Older backups are removed only after today's has taken its name.
    rotate(dir, today);
    return outcome;
}

// Replaces the hook that writeZip calls after each written round; an empty function turns it off.
void setAfterWritingForTesting(std::function<void(int)> hook) { afterWriting() = std::move(hook); }

// The reason ends the sentence after the colon, which is why systemReason and the other reasons
// are clauses in lower case.
QString failureText(const Outcome &outcome)
{
    return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza di oggi: %1. "
                          "Il lavoro può continuare; la copia sarà ritentata al prossimo avvio del programma.")
        .arg(outcome.reason);
}

} // namespace Backup

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// The daily backup of the program folder: one zip file a day, "Copie_di_sicurezza/
// Tressaro_AAAA-MM-GG.zip", holding the customer archive, the appointment archive, every treatment
// file, the password file and the attachments folder under the names they have in the program
// folder. It is written under a temporary name, synced, read back whole and compared with what was
// read from the program folder before it takes its name; an archive that changed while it was read
// is read again. Older backups are removed only once today's is in place: the last seven, and the
// last one of each of the twelve months before the current one, are kept.
namespace Backup {

// "Copie_di_sicurezza"
QString folderName();
// "Tressaro_AAAA-MM-GG.zip"
QString fileName(const QDate &day);

struct Outcome {
    enum class Kind {
        Made,        // today's backup was written and verified
        AlreadyMade, // today's backup was there already: nothing was done
        Failed,      // no backup today: `reason` says why; nothing partial is left behind
        Cancelled,   // stopped on request (the program is ending): nothing partial is left behind
    };
    Kind kind = Kind::Failed;
    // What went wrong, in Italian, to end the sentence "... non è stato possibile ...: <reason>".
    QString reason;
    QString path;            // the backup's path when made
    int entries = 0;         // files and folders in the zip
    qint64 bytesRead = 0;    // bytes taken from the program folder (once)
    qint64 bytesWritten = 0; // the size of the zip
    int attempts = 0;        // readings of the program folder (more than one when a file changed)
};

// Makes today's backup in the program folder unless one is there already. `cancel`, when given and
// set from another thread, stops the work as soon as possible. Never throws.
Outcome makeDaily(const QDate &today, const std::atomic_bool *cancel = nullptr);

// The one sentence shown to the user when today's backup could not be made.
QString failureText(const Outcome &outcome);

// Of the days that have a backup, those to keep on `today`: the last seven, and the last one of each
// of the twelve months before today's month. Days after today are always kept.
QList<QDate> daysToKeep(const QList<QDate> &days, const QDate &today);

// For tests: runs after each writing of the zip, before the files are read again to see whether
// they changed meanwhile (as another computer's save would change them). Empty: nothing runs.
void setAfterWritingForTesting(std::function<void(int round)> hook);

} // namespace Backup

// The daily backup of the program folder: one verified zip a day, read back with `unzip` as a user's
// tools would; the backups kept over a year; a full disk and a backup folder that cannot be made; a
// backup taken while another process writes the archive holds only whole records.
#include "storage/Backup.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"

#include "Fixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <map>
#include <thread>
#include <unistd.h>

using namespace Fixtures;

namespace {

const QDate Today(2026, 12, 13);

bool haveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

QString backupPath(const TempProgramFolder &folder, const QDate &day)
{
    return folder.file(Backup::folderName() + QLatin1Char('/') + Backup::fileName(day));
}

// What the backup folder holds, by name.
QStringList backupFolder(const TempProgramFolder &folder)
{
    return QDir(folder.file(Backup::folderName())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// Every file under `root`, by path relative to it, with its contents.
std::map<QString, QByteArray> filesUnder(const QString &root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

// A program folder as a salon leaves it: both archives (the customer one with half a record at its
// end, left by an interrupted save), two treatment files, the password file, and attachments with an
// Italian name, in a folder of their own and an empty folder.
void fillFolder(const TempProgramFolder &folder)
{
    writeArchive(folder, {customer(QStringLiteral("Rossi Maria")), customer(QStringLiteral("Bianchi Anna"))});
    QFile tail(folder.file(QString::fromLatin1(TSchedaCliente::FileName)));
    tail.open(QIODevice::Append);
    tail.write(QByteArray(100, 'x'));
    tail.close();
    writeAppointments(folder, {appointment(QStringLiteral("14/12/2026"), QStringLiteral("10:00")),
                               appointment(QStringLiteral("15/12/2026"), QStringLiteral("11:30")),
                               appointment(QStringLiteral("16/12/2026"), QStringLiteral("09:15"))});
    folder.write(QStringLiteral("Trattamenti_Cliente_1.tsr"), QByteArray(2 * TSchedaTrattamento::Size, 'a'));
    folder.write(QStringLiteral("Trattamenti_Cliente_2.tsr"), QByteArray(TSchedaTrattamento::Size, 'b'));
    folder.write(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=799BD9DD813924DD6B3B15970015\r\n");
    QDir(folder.path()).mkpath(QStringLiteral("Documenti_Allegati/vuota"));
    folder.write(QStringLiteral("Documenti_Allegati/preventivo è già qui.pdf"), QByteArray(5000, '\x07'));
    folder.write(QStringLiteral("Documenti_Allegati/foto.jpg"), QByteArray("\xFF\xD8\xFF", 3));
    // Not part of the program's data: stays out of the backup.
    folder.write(QStringLiteral("Clienti.xls"), "<table></table>");
}

// A record all of one byte: a record taken half before and half after an overwrite is not.
QByteArray uniform(char c, int size) { return QByteArray(size, c); }

// The writer child: appends and overwrites appointment records, one user action at a time, each
// record all of one letter, until it is killed.
int writeForever(const QString &folder)
{
    ProgramFolder::setPathForTesting(folder);
    QRandomGenerator random(7);
    for (int i = 0;; ++i) {
        RecordFile f = RecordFile::open<TSchedaAppuntamento>();
        const QByteArray record = uniform(char('A' + i % 26), TSchedaAppuntamento::Size);
        const int count = f.count();
        if (count < 300 || i % 3 == 0)
            f.append(record.constData());
        else
            f.overwriteAt(1 + int(random.bounded(count)), record.constData());
        f.close();
        // Far quicker than anybody saves cards, and quick enough to land inside most backups.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oncePerDayVerifiedAndComplete();
    void keptOverAYear();
    void daysToKeep_data();
    void daysToKeep();
    void failuresLeaveNothingBehind_data();
    void failuresLeaveNothingBehind();
    void stoppedWhenTheProgramEnds();
    void changedFilesAreTakenAgain_data();
    void changedFilesAreTakenAgain();
    void takenWhileAnotherProcessWrites();
};

void TestBackup::initTestCase()
{
    if (!haveUnzip())
        QSKIP("unzip is missing: the backups cannot be read back as a user's tools read them");
}

void TestBackup::oncePerDayVerifiedAndComplete()
{
    TempProgramFolder folder;
    fillFolder(folder);
    const auto before = filesUnder(folder.path());

    const Backup::Outcome made = Backup::makeDaily(Today);
    QCOMPARE(int(made.kind), int(Backup::Outcome::Kind::Made));
    QCOMPARE(made.path, backupPath(folder, Today));
    QCOMPARE(backupFolder(folder), QStringList{QStringLiteral("Tressaro_2026-12-13.zip")});

    // The zip is sound for unzip, and holds exactly the program's data under its own names.
    int code = -1;
    run(QStringLiteral("unzip"), {QStringLiteral("-tq"), made.path}, &code);
    QCOMPARE(code, 0);
    QStringList entries = QString::fromUtf8(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), made.path}))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    QCOMPARE(entries, (QStringList{"Archivio_Appuntamenti.tsr", "Contatti.tsr", "Documenti_Allegati/",
                                   "Documenti_Allegati/foto.jpg", "Documenti_Allegati/preventivo è già qui.pdf",
                                   "Documenti_Allegati/vuota/", "Trattamenti_Cliente_1.tsr",
                                   "Trattamenti_Cliente_2.tsr", "unins000.dll"}));
    QCOMPARE(made.entries, int(entries.size()));

    // Extracted, every file is the one in the program folder; the customer archive in whole records.
    QTemporaryDir out;
    run(QStringLiteral("unzip"), {QStringLiteral("-q"), made.path, QStringLiteral("-d"), out.path()}, &code);
    QCOMPARE(code, 0);
    const auto extracted = filesUnder(out.path());
    QCOMPARE(int(extracted.size()), 7);
    for (const auto &[name, bytes] : extracted) {
        QByteArray expected = before.at(name);
        if (name == QLatin1String("Contatti.tsr"))
            expected.chop(100);
        QVERIFY2(bytes == expected, qPrintable(name));
    }
    QVERIFY(QFileInfo(out.path() + QStringLiteral("/Documenti_Allegati/vuota")).isDir());
    QVERIFY(QFileInfo(out.path() + QStringLiteral("/unins000.dll")).isReadable());

    // Nothing of the program folder was touched.
    auto after = filesUnder(folder.path());
    after.erase(Backup::folderName() + QStringLiteral("/Tressaro_2026-12-13.zip"));
    QVERIFY(after == before);

    // The same day again: nothing is made, today's backup stays as it was.
    const QDateTime written = QFileInfo(made.path).lastModified();
    QCOMPARE(int(Backup::makeDaily(Today).kind), int(Backup::Outcome::Kind::AlreadyMade));
    QCOMPARE(backupFolder(folder), QStringList{QStringLiteral("Tressaro_2026-12-13.zip")});
    QCOMPARE(QFileInfo(made.path).lastModified(), written);

    // The next day: another one.
    QCOMPARE(int(Backup::makeDaily(Today.addDays(1)).kind), int(Backup::Outcome::Kind::Made));
    QCOMPARE(backupFolder(folder),
             (QStringList{QStringLiteral("Tressaro_2026-12-13.zip"), QStringLiteral("Tressaro_2026-12-14.zip")}));
}

// A salon open every day for fourteen months: the last seven backups and the last one of each of the
// twelve months before this one remain.
void TestBackup::keptOverAYear()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=1\r\n");
    for (QDate day(2025, 10, 1); day <= Today; day = day.addDays(1))
        QCOMPARE(int(Backup::makeDaily(day).kind), int(Backup::Outcome::Kind::Made));
    QStringList expected;
    for (const char *d : {"2025-12-31", "2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31",
                          "2026-06-30", "2026-07-31", "2026-08-31", "2026-09-30", "2026-10-31", "2026-11-30",
                          "2026-12-07", "2026-12-08", "2026-12-09", "2026-12-10", "2026-12-11", "2026-12-12",
                          "2026-12-13"})
        expected << QStringLiteral("Tressaro_%1.zip").arg(QLatin1String(d));
    QCOMPARE(backupFolder(folder), expected);
}

void TestBackup::daysToKeep_data()
{
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("fewer than seven: all")
        << QStringList{"2026-12-01", "2026-12-05"} << QStringList{"2026-12-01", "2026-12-05"};
    // A salon closed some days: the last seven backups, not the last seven calendar days.
    QTest::newRow("days with gaps") << QStringList{"2026-11-20", "2026-11-25", "2026-11-28", "2026-12-01",
                                                   "2026-12-02", "2026-12-05", "2026-12-09", "2026-12-10",
                                                   "2026-12-12"}
                                    << QStringList{"2026-11-28", "2026-12-01", "2026-12-02", "2026-12-05",
                                                   "2026-12-09", "2026-12-10", "2026-12-12"};
    // Older than seven: only the last one of its month survives, for twelve months.
    QTest::newRow("monthly") << QStringList{"2025-11-30", "2025-12-10", "2025-12-20", "2026-06-01", "2026-06-02",
                                            "2026-12-06", "2026-12-07", "2026-12-08", "2026-12-09", "2026-12-10",
                                            "2026-12-11", "2026-12-12"}
                             << QStringList{"2025-12-20", "2026-06-02", "2026-12-06", "2026-12-07", "2026-12-08",
                                            "2026-12-09", "2026-12-10", "2026-12-11", "2026-12-12"};
    // A backup dated after today (another computer's clock) is never removed.
    QTest::newRow("future") << QStringList{"2027-01-05"} << QStringList{"2027-01-05"};
}

void TestBackup::daysToKeep()
{
    QFETCH(QStringList, days);
    QFETCH(QStringList, kept);
    QList<QDate> dates;
    for (const QString &d : days)
        dates << QDate::fromString(d, Qt::ISODate);
    QStringList result;
    for (const QDate &d : Backup::daysToKeep(dates, Today))
        result << d.toString(Qt::ISODate);
    QCOMPARE(result, kept);
}

void TestBackup::failuresLeaveNothingBehind_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full" << "spazio";
    QTest::newRow("backup folder cannot be made") << "file" << "la cartella \"Copie_di_sicurezza\" non si può creare";
    QTest::newRow("read-only backup folder") << "read-only" << "manca il permesso di scrivere";
}

void TestBackup::failuresLeaveNothingBehind()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    TempProgramFolder folder;
    fillFolder(folder);
    if (fault == QLatin1String("file"))
        folder.write(Backup::folderName(), "not a folder");
    const auto before = filesUnder(folder.path());
    Backup::Outcome o;
    if (fault == QLatin1String("full")) {
        FileSizeLimit limit(300); // the zip is larger, however well the records compress
        o = Backup::makeDaily(Today);
    } else if (fault == QLatin1String("file")) {
        o = Backup::makeDaily(Today);
    } else {
        const QString backups = folder.file(Backup::folderName());
        QDir().mkpath(backups);
        QFile::setPermissions(backups, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0)
            QSKIP("permissions do not stop the administrator: the read-only folder is checked as a user");
        o = Backup::makeDaily(Today);
        QFile::setPermissions(backups, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QCOMPARE(int(o.kind), int(Backup::Outcome::Kind::Failed));
    QVERIFY2(o.reason.contains(reason), qPrintable(o.reason));
    QVERIFY(Backup::failureText(o).startsWith(
        QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza di oggi: ")));
    QVERIFY2(Backup::failureText(o).contains(o.reason), qPrintable(Backup::failureText(o)));
    // No partial zip, no leftover, nothing stored changed.
    if (QFileInfo(folder.file(Backup::folderName())).isDir())
        QCOMPARE(backupFolder(folder), QStringList());
    QVERIFY(filesUnder(folder.path()) == before);

    // Once the fault is gone, the next run makes today's backup.
    if (fault == QLatin1String("file"))
        QFile::remove(folder.file(Backup::folderName()));
    QCOMPARE(int(Backup::makeDaily(Today).kind), int(Backup::Outcome::Kind::Made));
}

void TestBackup::stoppedWhenTheProgramEnds()
{
    TempProgramFolder folder;
    fillFolder(folder);
    const std::atomic_bool stop{true};
    QCOMPARE(int(Backup::makeDaily(Today, &stop).kind), int(Backup::Outcome::Kind::Cancelled));
    QCOMPARE(backupFolder(folder), QStringList());
}

void TestBackup::changedFilesAreTakenAgain_data()
{
    QTest::addColumn<int>("changes"); // how many writings of the zip see the archive changed after them
    QTest::addColumn<bool>("made");
    QTest::newRow("once") << 1 << true;
    QTest::newRow("four times") << 4 << true;
    QTest::newRow("every time") << 99 << false;
}

// A save lands on the appointment archive while the backup is written (as from another computer): the
// archive is taken again, the rest is not, and the backup holds the archive as it is after the save.
void TestBackup::changedFilesAreTakenAgain()
{
    QFETCH(int, changes);
    QFETCH(bool, made);
    TempProgramFolder folder;
    fillFolder(folder);
    const QString name = QString::fromLatin1(TSchedaAppuntamento::FileName);
    int rounds = 0;
    Backup::setAfterWritingForTesting([&](int round) {
        rounds = round;
        if (round <= changes) {
            RecordFile f = RecordFile::open<TSchedaAppuntamento>();
            f.overwriteAt(2, uniform(char('A' + round % 26), TSchedaAppuntamento::Size).constData());
        }
    });
    const Backup::Outcome o = Backup::makeDaily(Today);
    Backup::setAfterWritingForTesting({});
    if (!made) {
        QCOMPARE(int(o.kind), int(Backup::Outcome::Kind::Failed));
        QVERIFY2(o.reason.contains(QStringLiteral("\"Archivio_Appuntamenti.tsr\" cambiava")), qPrintable(o.reason));
        QCOMPARE(backupFolder(folder), QStringList());
        return;
    }
    QCOMPARE(int(o.kind), int(Backup::Outcome::Kind::Made));
    QCOMPARE(o.attempts, changes + 1);
    QCOMPARE(rounds, changes + 1);
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-p"), o.path, name}), folder.read(name));
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-p"), o.path, QStringLiteral("Contatti.tsr")}),
             folder.read(QStringLiteral("Contatti.tsr")).chopped(100));
    QCOMPARE(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), o.path}).count('\n'), 9);
}

// Another process appends and overwrites appointment records all the time; each backup holds whole
// records only, each of them one the writer wrote.
void TestBackup::takenWhileAnotherProcessWrites()
{
    TempProgramFolder folder;
    {
        QByteArray start;
        for (int i = 0; i < 200; ++i)
            start += uniform('a', TSchedaAppuntamento::Size);
        folder.write(QString::fromLatin1(TSchedaAppuntamento::FileName), start);
    }
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-forever"), folder.path()});
    QVERIFY(writer.waitForStarted());
    const QString archive = folder.file(QString::fromLatin1(TSchedaAppuntamento::FileName));
    QTRY_VERIFY(QFileInfo(archive).size() > 210 * TSchedaAppuntamento::Size);

    int made = 0, records = 0, retaken = 0;
    for (int d = 0; d < 12; ++d) {
        const Backup::Outcome o = Backup::makeDaily(Today.addDays(d));
        if (o.kind != Backup::Outcome::Kind::Made) {
            // A file that never stops changing is reported, never saved torn.
            QVERIFY2(o.reason.contains(QStringLiteral("cambiava")), qPrintable(o.reason));
            continue;
        }
        ++made;
        retaken += o.attempts - 1;
        const QByteArray bytes = run(QStringLiteral("unzip"), {QStringLiteral("-p"), o.path,
                                                                QString::fromLatin1(TSchedaAppuntamento::FileName)});
        QCOMPARE(bytes.size() % TSchedaAppuntamento::Size, 0);
        QVERIFY(bytes.size() >= 200 * TSchedaAppuntamento::Size);
        for (qsizetype at = 0; at < bytes.size(); at += TSchedaAppuntamento::Size, ++records) {
            const QByteArray record = bytes.mid(at, TSchedaAppuntamento::Size);
            QVERIFY2(record == uniform(record.at(0), TSchedaAppuntamento::Size),
                     qPrintable(QStringLiteral("record %1 is torn").arg(at / TSchedaAppuntamento::Size + 1)));
        }
    }
    writer.kill();
    writer.waitForFinished();
    QVERIFY2(made >= 6, qPrintable(QStringLiteral("%1 of 12 backups made").arg(made)));
    qInfo("%d backups made while the archive was written, %d records checked whole, %d files taken again",
          made, records, retaken);
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-forever") == 0) {
        QCoreApplication app(argc, argv);
        return writeForever(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestBackup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backup.moc"

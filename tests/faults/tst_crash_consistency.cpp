#include "TestSupport.h"

#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaCliente.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// A program that dies at any moment (killed, or the machine switched off in the middle of a write)
// must never cost the salon a card other than the one being written at that moment, and the archive
// must go on from there: the count is that of the whole records, and the next card lands after them.
class TestCrashConsistency : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLosesNothingElse();
    void writeCutShortAtAnyByte_data();
    void writeCutShortAtAnyByte();
};

namespace {

using S = TSchedaCliente;
constexpr int kRuns = 150;
constexpr int kMaxRecords = 300; // the writer appends until here, then only overwrites
constexpr int kMaxKillDelayMs = 40;

// The whole content of a record follows from its position and generation, so that any byte of it that
// is not what was last written whole shows.
S makeRecord(int position, int generation)
{
    S c;
    c.setText(S::Cliente, QStringLiteral("P%1 G%2").arg(position).arg(generation));
    for (std::size_t i = 1; i < S::Fields.size(); ++i) {
        const Field &f = S::Fields[i];
        const char letter = char('A' + (position * 7 + generation * 13 + int(i)) % 26);
        c.setText(f, QString(f.maxChars, QLatin1Char(letter)));
    }
    return c;
}

QByteArray recordBytes(int position, int generation)
{
    const S c = makeRecord(position, generation);
    return QByteArray(c.data(), S::Size);
}

// The writer: appends and overwrites records through the archive layer for ever, each action opening
// the archive as the windows do, and notes each action before it starts ("B") and once it is done
// ("E") in the journal, written straight to the file so that a kill loses no line.
int runWriter(const QString &folder, const QString &journalPath, quint32 seed, int firstGeneration)
{
    ProgramFolder::setPathForTesting(folder);
    const int journal =
        ::open(QFile::encodeName(journalPath).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (journal < 0)
        return 2;
    auto note = [journal](const QByteArray &line) {
        return ::write(journal, line.constData(), size_t(line.size()));
    };
    QRandomGenerator random(seed);
    note("R\n");
    for (int generation = firstGeneration;; ++generation) {
        try {
            RecordFile f = RecordFile::open<S>();
            const int n = f.count();
            const bool append = n == 0 || (n < kMaxRecords && random.bounded(2) == 0);
            const int position = append ? n + 1 : 1 + int(random.bounded(quint32(n)));
            note(QByteArray(append ? "B A " : "B O ") + QByteArray::number(position) + ' ' +
                 QByteArray::number(generation) + '\n');
            const S record = makeRecord(position, generation);
            if (append) {
                if (f.append(record.data()) != position)
                    return 3;
            } else {
                f.overwriteAt(position, record.data());
            }
            note("E\n");
        } catch (const StorageError &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
}

struct Action {
    bool append = false;
    int position = 0;
    int generation = 0;
    bool done = false;
};

// The actions of one journal, in order.
QList<Action> readJournal(const QString &path, bool *ready)
{
    QFile f(path);
    QList<Action> actions;
    *ready = false;
    if (!f.open(QIODevice::ReadOnly))
        return actions;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (line == "R")
            *ready = true;
        else if (parts.size() == 4 && parts.at(0) == "B")
            actions.append({parts.at(1) == "A", parts.at(2).toInt(), parts.at(3).toInt(), false});
        else if (line == "E" && !actions.isEmpty())
            actions.last().done = true;
    }
    return actions;
}

} // namespace

void TestCrashConsistency::killedWriterLosesNothingElse()
{
    TempProgramFolder folder;
    QTemporaryDir journals;
    const QString archivePath = folder.file(QString::fromLatin1(S::FileName));
    const QString self = QCoreApplication::applicationFilePath();
    QRandomGenerator random(20260314);

    // What each position must hold: the generation last written whole there, or -1 for a record that
    // was being overwritten at a kill and came out neither old nor new (it is that kill's record).
    QList<int> expected;
    int parentGeneration = 1;
    int killsDuringAction = 0, killedAppends = 0, tornAtKill = 0;
    qint64 recordsChecked = 0, recordsLost = 0;

    for (int run = 0; run < kRuns; ++run) {
        const QString journal = journals.filePath(QStringLiteral("run%1").arg(run));
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(self, {QStringLiteral("--writer"), folder.path(), journal,
                            QString::number(random.generate()), QString::number((run + 1) * 100000)});
        QVERIFY(writer.waitForStarted());
        bool ready = false;
        QElapsedTimer waited;
        waited.start();
        while (!ready && waited.elapsed() < 30000 && writer.state() == QProcess::Running) {
            readJournal(journal, &ready);
            if (!ready)
                QThread::msleep(1);
        }
        QVERIFY2(ready, "the writer did not start");
        QThread::usleep(random.bounded(kMaxKillDelayMs * 1000));
        QCOMPARE(writer.state(), QProcess::Running); // it writes for ever: only the kill stops it
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QList<Action> actions = readJournal(journal, &ready);
        int pending = 0; // the position being written at the kill, if any
        for (const Action &a : actions) {
            if (a.append && a.done) {
                QCOMPARE(a.position, int(expected.size()) + 1);
                expected.append(a.generation);
            } else if (a.done) {
                expected[a.position - 1] = a.generation;
            } else {
                QVERIFY(&a == &actions.last());
                pending = a.position;
                ++killsDuringAction;
            }
        }

        QFile archive(archivePath);
        QVERIFY(archive.open(QIODevice::ReadOnly));
        const QByteArray bytes = archive.readAll();
        archive.close();
        const int whole = int(bytes.size() / S::Size);
        if (pending) {
            const Action &a = actions.last();
            const QByteArray at = bytes.mid(qsizetype(a.position - 1) * S::Size, S::Size);
            if (a.append) {
                ++killedAppends;
                // An append either reached the file whole (then it counts) or it is not counted.
                if (whole == int(expected.size()) + 1) {
                    QCOMPARE(at, recordBytes(a.position, a.generation));
                    expected.append(a.generation);
                }
            } else if (at == recordBytes(a.position, a.generation)) {
                expected[a.position - 1] = a.generation;
            } else if (expected.at(a.position - 1) < 0 ||
                       at != recordBytes(a.position, expected.at(a.position - 1))) {
                expected[a.position - 1] = -1;
                ++tornAtKill;
            }
        }
        QCOMPARE(whole, int(expected.size()));
        for (int k = 1; k <= whole; ++k) {
            if (k == pending || expected.at(k - 1) < 0)
                continue;
            ++recordsChecked;
            if (bytes.mid(qsizetype(k - 1) * S::Size, S::Size) != recordBytes(k, expected.at(k - 1))) {
                ++recordsLost;
                qWarning("run %d: record %d is not as last written", run, k);
            }
        }

        // The next append lands right after the last whole record, over any piece of a cut one.
        {
            ProgramFolder::setPathForTesting(folder.path());
            RecordFile f = RecordFile::open<S>();
            QCOMPARE(f.count(), whole);
            const int generation = parentGeneration++;
            QCOMPARE(f.append(makeRecord(whole + 1, generation).data()), whole + 1);
            expected.append(generation);
            QCOMPARE(f.count(), whole + 1);
            QCOMPARE(QFile(archivePath).size(), qint64(whole + 1) * S::Size);
            QCOMPARE(f.read<S>(whole + 1).text(S::Cliente),
                     QStringLiteral("P%1 G%2").arg(whole + 1).arg(generation));
        }
    }
    std::printf("Killed writer: %d runs, %d kills during a write (%d appends), %lld records checked, "
                "%lld records lost, %d records torn at the kill\n",
                kRuns, killsDuringAction, killedAppends, recordsChecked, recordsLost, tornAtKill);
    QCOMPARE(recordsLost, 0);
    QVERIFY(recordsChecked > 0);
}

void TestCrashConsistency::writeCutShortAtAnyByte_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("append") << true;
    QTest::newRow("card saved at the next free position") << false;
}

// The machine stops with the last write cut at an arbitrary byte (a file-size limit stands for it): the
// write is reported, the whole records before it are untouched and counted, the piece is not, and the
// next write of a record lands after them over the piece.
void TestCrashConsistency::writeCutShortAtAnyByte()
{
    QFETCH(bool, append);
    constexpr int kStored = 5;
    QByteArray stored;
    for (int k = 1; k <= kStored; ++k)
        stored += recordBytes(k, k);
    QList<int> cuts{0, 1, S::Size / 2, S::Size - 1};
    QRandomGenerator random(append ? 7 : 11);
    for (int i = 0; i < 60; ++i)
        cuts << int(random.bounded(S::Size));
    int reported = 0;
    for (int cut : cuts) {
        TempProgramFolder folder;
        const QString name = QString::fromLatin1(S::FileName);
        folder.write(name, stored);
        bool failed = false;
        {
            FileSizeLimit limit(stored.size() + cut);
            try {
                RecordFile f = RecordFile::open<S>();
                if (append)
                    f.append(makeRecord(kStored + 1, 99).data());
                else
                    f.overwriteAt(kStored + 1, makeRecord(kStored + 1, 99).data());
            } catch (const StorageError &) {
                failed = true;
            }
        }
        QVERIFY2(failed, qPrintable(QStringLiteral("cut at byte %1").arg(cut)));
        ++reported;
        const QByteArray after = folder.read(name);
        QCOMPARE(after.size(), stored.size() + cut);
        QCOMPARE(after.left(stored.size()), stored);
        RecordFile f = RecordFile::open<S>();
        QCOMPARE(f.count(), kStored);
        int seen = 0;
        f.readInOrder([&seen](const RecordView &r, int position) {
            ++seen;
            QCOMPARE(S(r).text(S::Cliente), QStringLiteral("P%1 G%1").arg(position));
        });
        QCOMPARE(seen, kStored);
        if (append)
            QCOMPARE(f.append(makeRecord(kStored + 1, 100).data()), kStored + 1);
        else
            f.overwriteAt(kStored + 1, makeRecord(kStored + 1, 100).data());
        QCOMPARE(f.count(), kStored + 1);
        QCOMPARE(folder.read(name), stored + recordBytes(kStored + 1, 100));
    }
    std::printf("Cut write (%s): %d cuts, %d reported, %d records checked after each, 0 lost\n",
                append ? "append" : "save at the next position", int(cuts.size()), reported, kStored);
}

int main(int argc, char **argv)
{
    if (argc == 6 && qstrcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QByteArray(argv[4]).toUInt(), QByteArray(argv[5]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestCrashConsistency t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_crash_consistency.moc"

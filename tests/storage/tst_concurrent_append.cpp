/*
 * Checks that record appends from several processes to one shared archive never collide. The test
 * binary launches itself four times as child writers; each appends 500 customer records tagged
 * with its letter and prints the position every append returned. The parent waits for all children
 * and collects those positions, requiring 2000 distinct ones. It then reads the archive back and
 * checks that each record's name and note came from the same writer, so no two appends mixed
 * within one record.
 */
#include "TestSupport.h"

#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaCliente.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <array>
#include <cstdio>

// Several programs sharing one folder append to one archive at the same moment: every record must land
// whole, at a position of its own.
class TestConcurrentAppend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fourProcessesAppendingGetDistinctPositions();
};

// 2000 records in all; at 3372 bytes per customer record the archive ends at 6,744,000 bytes.
static constexpr int kPerProcess = 500;
static constexpr int kProcesses = 4;

// Child body: points the program folder at the parent's temporary folder, then opens the archive
// afresh for each record so every append competes again with the other children. It returns 1 on
// the first StorageError, which the parent's exit-code check turns into a failure.
static int runChild(const QString &folder, const QString &tag)
{
    ProgramFolder::setPathForTesting(folder);
    for (int i = 0; i < kPerProcess; ++i) {
        TSchedaCliente c;
        c.setText(TSchedaCliente::Cliente, QStringLiteral("%1-%2").arg(tag).arg(i));
        // The note is 250 copies of the tag's letter, so the parent can tell whether a record's
        // note belongs to the writer named in it.
        c.setText(TSchedaCliente::Note, QString(250, tag.at(0)));
        try {
            RecordFile f = RecordFile::open<TSchedaCliente>();
            const int pos = f.append(c.data());
            // Tell the parent where each record went.
            printf("%s %d %d\n", qPrintable(tag), i, pos);
        } catch (const StorageError &e) {
            fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    fflush(stdout);
    return 0;
}

void TestConcurrentAppend::fourProcessesAppendingGetDistinctPositions()
{
    TempProgramFolder folder;
    std::array<QProcess, kProcesses> writers;
    const QString self = QCoreApplication::applicationFilePath();
    for (int i = 0; i < kProcesses; ++i)
        writers[i].start(self, {QStringLiteral("--append-child"), folder.path(), QString(QLatin1Char(char('A' + i)))});
    for (QProcess &p : writers) {
        // Four minutes per child; a hang shows as a failed wait, a crash as an abnormal exit.
        QVERIFY(p.waitForFinished(240000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    QSet<int> positions;
    for (QProcess &p : writers) {
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            // Only "tag index position" lines count; the empty piece after the last newline has
            // one part and is skipped.
            if (parts.size() == 3)
                positions.insert(parts.at(2).toInt());
        }
    }
    // Two appends given the same slot would shrink the set below 2000.
    QCOMPARE(positions.size(), kProcesses * kPerProcess);

    const QByteArray bytes = folder.read(QStringLiteral("Contatti.tsr"));
    // No append was lost or doubled: exactly 2000 whole records and no trailing fragment.
    QCOMPARE(bytes.size(), kProcesses * kPerProcess * TSchedaCliente::Size);
    QSet<QString> names;
    for (int k = 0; k < kProcesses * kPerProcess; ++k) {
        // Positions are 1-based: the record at byte offset k times Size is position k+1.
        TSchedaCliente c{RecordView(bytes.constData() + qsizetype(k) * TSchedaCliente::Size)};
        const QString name = c.text(TSchedaCliente::Cliente);
        QVERIFY2(positions.contains(k + 1), qPrintable(QString::number(k + 1)));
        // The record is whole: its note belongs to the same writer as its name.
        QCOMPARE(c.text(TSchedaCliente::Note), QString(250, name.at(0)));
        names.insert(name);
    }
    QCOMPARE(names.size(), kProcesses * kPerProcess);
    std::printf("%d processes x %d appends: %d whole records at %d distinct positions\n", kProcesses,
                kPerProcess, int(names.size()), int(positions.size()));
}

// With --append-child, a folder and a tag, the same binary runs one writer and exits with its
// status instead of running the tests.
int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--append-child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestConcurrentAppend t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_concurrent_append.moc"

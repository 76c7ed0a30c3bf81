// The files the build lays beside the program: the manual made from the help topics and the password
// file with the initial password, in the build folder and in an installed portable folder.
#include "TestSupport.h"

#include "app/IniFile.h"
#include "app/PasswordFile.h"
#include "ui/HelpTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every test reads the build's own outputs from this folder, so the tests only pass once the build
// has produced the manual, the password files and the runtime tool.
const QString BuildFolder = QStringLiteral(TRESSARO_BINARY_DIR);

// Collapses each run of whitespace, line breaks included, into a single blank. This lets text that
// pdftotext wraps across lines match the help source. For example, "a\n  b" becomes "a b". It
// edits its by-value argument and returns it.
QString normalised(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Gets the PDF's text from the external pdftotext tool, written as UTF-8 to standard output ("-").
// The result is an empty string if the tool cannot start, takes over 60 seconds or exits non-zero,
// and callers treat empty as a failure.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return normalised(QString::fromUtf8(p.readAllStandardOutput()));
}

// Runs a program to its end; its exit code, or -1 if it could not run.
int run(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    QProcess p;
    // Standard error is merged into standard output, so the captured output carries both and can
    // serve as a failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets a program that links the GUI start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // After five minutes without an end the result is -1, and the output is not read, so *output
    // keeps whatever it held before.
    if (!p.waitForFinished(300000))
        return -1;
    if (output)
        *output = p.readAll();
    // A crash also gives -1, whatever exit code QProcess reports.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT

private slots:
    void manualHasEveryTopic();
    void manualFollowsHelpFolder();
    void buildFolderHasInitialPassword_data();
    void buildFolderHasInitialPassword();
    void passwordFileInUseIsKept();
    void installLaysOutPortableFolder();
};

void TestManual::manualHasEveryTopic()
{
    const QString pdf = BuildFolder + QStringLiteral("/Guida.pdf");
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QVERIFY(text.contains(QStringLiteral("Guida all'utilizzo del software")));

    // The topics compiled into the program set the checklist: each title must appear somewhere in
    // the manual's text.
    const QList<HelpTexts::Topic> topics = HelpTexts::topics();
    QVERIFY(!topics.isEmpty());
    for (const HelpTexts::Topic &t : topics) {
        QVERIFY2(text.contains(normalised(t.title)), qPrintable(t.title));
        // The body is there too, from its first paragraph to its last.
        QVERIFY(!t.paragraphs.isEmpty());
        // Only the opening 60 characters of the first paragraph and the closing 60 of the last are
        // matched, which confirms both ends of each body without matching whole paragraphs.
        const QString first = normalised(t.paragraphs.first()).left(60);
        const QString last = normalised(t.paragraphs.last()).right(60);
        QVERIFY2(text.contains(first), qPrintable(first));
        QVERIFY2(text.contains(last), qPrintable(last));
    }
    // A title page, a contents page and a page per topic at least.
    QProcess info;
    // pdfinfo prints a "Pages: N" line, and the regular expression takes N from it.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(60000));
    const auto pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAll()));
    QVERIFY(pages.hasMatch());
    // With 10 topics, for example, the manual needs at least 12 pages.
    QVERIFY(pages.captured(1).toInt() >= 2 + topics.size());
}

void TestManual::manualFollowsHelpFolder()
{
    // Every topic file of the sources, as it stands now, is in the manual that the build made.
    const QString pdf = BuildFolder + QStringLiteral("/Guida.pdf");
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), qPrintable(pdf));
    // This reads the source help folder itself rather than the compiled topics, so a topic file
    // present in the sources but missing from the build fails here.
    const QDir help(QStringLiteral(TRESSARO_SOURCE_DIR) + QStringLiteral("/resources/help"));
    const QStringList files = help.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    // The count of files must equal the count of compiled topics, one topic per .txt file.
    QCOMPARE(HelpTexts::topics().size(), files.size());
    const QDateTime made = QFileInfo(pdf).lastModified();
    for (const QString &name : files) {
        // A help file modified after the PDF was written means the manual is stale.
        QVERIFY2(QFileInfo(help.filePath(name)).lastModified() <= made,
                 qPrintable(name + QStringLiteral(" is newer than the manual")));
        // Carriage returns are removed so that files with Windows line ends split into lines the
        // same way as files with bare line feeds.
        const QString content = QString::fromUtf8(readFile(help.filePath(name))).remove(QLatin1Char('\r'));
        const QStringList lines = content.split(QLatin1Char('\n'));
        // The first line of each topic file is its title.
        const QString title = lines.value(0).trimmed();
        QVERIFY2(text.contains(normalised(title)), qPrintable(name));
        // Each paragraph of the body is there, from its start.
        const QStringList paragraphs =
            lines.mid(1)
                .join(QLatin1Char('\n'))
                .split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
        QVERIFY2(!paragraphs.isEmpty(), qPrintable(name));
        for (const QString &p : paragraphs) {
            const QString start = normalised(p.trimmed()).left(50);
            // A piece made only of blanks trims to empty and is skipped, since an empty start
            // would match any text.
            if (!start.isEmpty())
                QVERIFY2(text.contains(start), qPrintable(name + QStringLiteral(": ") + start));
        }
    }
}

void TestManual::buildFolderHasInitialPassword_data()
{
    QTest::addColumn<QString>("file");
    // Two rows: the file next to the built program, and the copy under runtime that installations
    // take.
    QTest::newRow("build folder") << BuildFolder + QStringLiteral("/unins000.dll");
    QTest::newRow("copy for installations") << BuildFolder + QStringLiteral("/runtime/unins000.dll");
}

void TestManual::buildFolderHasInitialPassword()
{
    QFETCH(QString, file);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    // readStored returns the unscrambled password, while the IniFile check below reads the raw
    // stored form of the same entry.
    QCOMPARE(PasswordFile::readStored(file), std::optional<QString>(QStringLiteral("BENVENUTISSIMO")));
    IniFile ini(file);
    QVERIFY(ini.load());
    QCOMPARE(ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore")),
             QStringLiteral("799BD9DD813924DD6B3B15970015"));
}

void TestManual::passwordFileInUseIsKept()
{
    // The build's helper program that writes the password file, used here with its password
    // command.
    const QString tool = BuildFolder + QStringLiteral("/make_runtime_files");
    QVERIFY(QFile::exists(tool));
    // The temporary folder starts empty, so the first run finds no password file to keep.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unins000.dll"));

    // A folder without one receives the initial password.
    QCOMPARE(run(tool, {QStringLiteral("password"), file, QStringLiteral("--keep-existing")}), 0);
    QCOMPARE(PasswordFile::readStored(file), std::optional<QString>(QStringLiteral("BENVENUTISSIMO")));

    // A password changed by the user survives the next build.
    QVERIFY(PasswordFile::writeStored(QStringLiteral("FORBICI"), file));
    // A byte snapshot of the user's file. Comparing bytes afterwards shows the tool did not
    // rewrite it at all.
    const QByteArray changed = readFile(file);
    QCOMPARE(run(tool, {QStringLiteral("password"), file, QStringLiteral("--keep-existing")}), 0);
    QCOMPARE(readFile(file), changed);
}

void TestManual::installLaysOutPortableFolder()
{
    // Searches PATH; the result is empty when cmake is not installed.
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    QVERIFY(!cmake.isEmpty());
    QTemporaryDir prefix;
    // Installs the build folder into a fresh temporary prefix, the layout of a portable folder.
    const QStringList install = {QStringLiteral("--install"), BuildFolder, QStringLiteral("--prefix"),
                                 prefix.path()};
    QByteArray output;
    QCOMPARE(run(cmake, install, &output), 0);
    const QString password = prefix.filePath(QStringLiteral("unins000.dll"));
    // If the program is missing, cmake's output is printed as the failure message.
    QVERIFY2(QFile::exists(prefix.filePath(QStringLiteral("tressaro"))), output.constData());
    QCOMPARE(PasswordFile::readStored(password), std::optional<QString>(QStringLiteral("BENVENUTISSIMO")));
    // The installed manual must be byte for byte the one in the build folder.
    QCOMPARE(readFile(prefix.filePath(QStringLiteral("Guida.pdf"))),
             readFile(BuildFolder + QStringLiteral("/Guida.pdf")));

    // Installing again over a folder in use keeps its password.
    QVERIFY(PasswordFile::writeStored(QStringLiteral("PETTINE"), password));
    // The same install command runs again over the folder in which the user changed the password.
    QCOMPARE(run(cmake, install, &output), 0);
    QCOMPARE(PasswordFile::readStored(password), std::optional<QString>(QStringLiteral("PETTINE")));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"

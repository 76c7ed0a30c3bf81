/*
 * Exercises the attach-file dialog that the customer card opens. Each of three slots takes a file
 * from a stubbed chooser and copies it into the attachments folder under the program folder. The
 * dialog asks before replacing a file of the same name, reports any failed copy with one error,
 * and opens an attachment by handing its quoted path to the shell. MessageLog and OpenLog capture
 * the messages and the shell requests, so each test checks what the dialog shows and what it left
 * on disk. The card changes only after "Applica e chiudi", and only when the dialog's caller label
 * reads "clienti".
 */
#include "TestSupport.h"

#include "customers/AllegaCartella.h"
#include "customers/Clienti.h"
#include "storage/ProgramFolder.h"
#include "ui/FileChooser.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Answers the file-choice dialog with a path (or a cancel) and records how it was asked.
class ChooserStub {
public:
    // Installs the answer for as long as the stub lives; the handler captures this, so the stub
    // must outlive every click that can reach the chooser.
    explicit ChooserStub(std::optional<QString> answer)
    {
        FileChooser::setHandlerForTesting([this, answer](const QString &title, const QString &filter) {
            titles << title;
            filters << filter;
            return answer;
        });
    }
    // Clearing the handler on destruction keeps a later test from calling into a destroyed stub.
    ~ChooserStub() { FileChooser::setHandlerForTesting(nullptr); }
    QStringList titles, filters;
};

// Returns the marker "<missing>" when the file cannot be opened, so an absent file never compares
// equal to an expected empty content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY here returns only from this helper on failure; the failure is still recorded, but the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Path of a name inside the attachments folder, where every copy lands and every open looks.
QString attached(const QString &name)
{
    return TfrmAllegaCartella::attachmentsFolder() + QLatin1Char('/') + name;
}

// The exact overwrite question, line breaks included, compared whole so any change of wording
// shows up.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                   "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");

} // namespace

class TestAllegaCartella : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void attachFromAnotherFolder_data();
    void attachFromAnotherFolder();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void cancelledDialogChangesNothing();
    void failedCopyKeepsTheSlot_data();
    void failedCopyKeepsTheSlot();
    void failedReplacementKeepsTheExistingFile();
    void applyAndCancel();
    void applyNeedsTheCustomerCaller();
    void openAttachment();
    void tamperedNameIsRefused_data();
    void tamperedNameIsRefused();
    void deletePictureEmptiesTheName();
    void openedFromTheCard();
};

void TestAllegaCartella::attachFromAnotherFolder_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("slot 1") << 1;
    QTest::newRow("slot 2") << 2;
    QTest::newRow("slot 3") << 3;
}

// The slot number becomes the two-digit suffix of the widget names: slot 2 gives "02", so
// txtFile02, btnApri02 and btnSfoglia02.
void TestAllegaCartella::attachFromAnotherFolder()
{
    QFETCH(int, slot);
    MessageLog log;
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("preventivo.pdf"), "%PDF preventivo");
    ChooserStub chooser(elsewhere.filePath("preventivo.pdf"));
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.fill(QStringLiteral("clienti"), Attachments{});
    const QString n = QStringLiteral("0%1").arg(slot);
    auto *file = dlg.findChild<QLineEdit *>("txtFile" + n);
    auto *apri = dlg.findChild<QPushButton *>("btnApri" + n);
    // Before the choice the slot is empty, its open button is off and the attachments folder does
    // not exist yet; the copy creates it.
    QVERIFY(!apri->isEnabled());
    QVERIFY(!QDir(TfrmAllegaCartella::attachmentsFolder()).exists());
    dlg.findChild<QPushButton *>("btnSfoglia" + n)->click();
    QCOMPARE(chooser.titles, QStringList{"Selezionare il file da allegare:"});
    QCOMPARE(chooser.filters, QStringList{"Tutti i file (*.*)"});
    QCOMPARE(readFile(attached("preventivo.pdf")), QByteArray("%PDF preventivo"));
    // The source keeps its content, so the file is copied and not moved.
    QCOMPARE(readFile(elsewhere.filePath("preventivo.pdf")), QByteArray("%PDF preventivo"));
    QCOMPARE(file->text(), QStringLiteral("preventivo.pdf"));
    QVERIFY(apri->isEnabled());
    // Only the clicked slot takes the name; the other two stay empty.
    for (const char *other : {"txtFile01", "txtFile02", "txtFile03"})
        if (QLatin1String(other) != "txtFile" + n)
            QCOMPARE(dlg.findChild<QLineEdit *>(other)->text(), QString());
    QCOMPARE(log.count(), 0);
    QVERIFY(!dlg.applied()); // the card changes only through "Applica e chiudi"
}

void TestAllegaCartella::overwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("No keeps the first file") << false << QByteArray("primo");
    QTest::newRow("Yes replaces it") << true << QByteArray("secondo");
}

// The slot already names another file, and the name it ends with does not depend on the answer;
// only the content on disk does.
void TestAllegaCartella::overwriteQuestion()
{
    QFETCH(bool, answer);
    QFETCH(QByteArray, expected);
    MessageLog log;
    log.answers = {answer};
    TempProgramFolder folder;
    QDir().mkpath(TfrmAllegaCartella::attachmentsFolder());
    writeFile(attached("referto.pdf"), "primo");
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath("referto.pdf"), "secondo");
    ChooserStub chooser(elsewhere.filePath("referto.pdf"));
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.txtFile02->setText("altro.pdf");
    dlg.btnSfoglia02->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Question);
    QCOMPARE(log.last().text, kOverwrite);
    QCOMPARE(readFile(attached("referto.pdf")), expected);
    QCOMPARE(dlg.txtFile02->text(), QStringLiteral("referto.pdf")); // either way the slot names the file
    // No copy under another name is made: the folder holds just the one file.
    QCOMPARE(QDir(TfrmAllegaCartella::attachmentsFolder()).entryList(QDir::Files),
             QStringList{"referto.pdf"});
}

// A cancelled chooser leaves the old slot text, creates no folder and shows no message, though the
// chooser was asked once.
void TestAllegaCartella::cancelledDialogChangesNothing()
{
    MessageLog log;
    TempProgramFolder folder;
    ChooserStub chooser(std::nullopt);
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.txtFile01->setText("vecchio.pdf");
    dlg.btnSfoglia01->click();
    QCOMPARE(chooser.titles.size(), 1);
    QCOMPARE(dlg.txtFile01->text(), QStringLiteral("vecchio.pdf"));
    QVERIFY(!QDir(TfrmAllegaCartella::attachmentsFolder()).exists());
    QCOMPARE(log.count(), 0);
}

void TestAllegaCartella::failedCopyKeepsTheSlot_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("source gone") << "missing";
    QTest::newRow("source is a folder") << "folder";
    // Neither is read: the pipe has no writer, the device never ends.
    QTest::newRow("source is a named pipe") << "pipe";
    QTest::newRow("source is a link to an endless device") << "device";
    QTest::newRow("attachments folder cannot be created") << "no folder";
    QTest::newRow("disk full") << "full";
}

// Each row sets up a different broken source or target, then expects exactly one error, the old
// slot text and no copy left behind.
void TestAllegaCartella::failedCopyKeepsTheSlot()
{
    QFETCH(QString, failure);
    MessageLog log;
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    QString source = elsewhere.filePath("scansione.jpg");
    if (failure == "folder") {
        QDir().mkpath(source);
    } else if (failure == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    } else if (failure == "device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), source));
    } else if (failure == "no folder") {
        writeFile(source, "jpg");
        writeFile(folder.file("file"), "x");
        ProgramFolder::setPathForTesting(folder.file("file")); // "Documenti_Allegati" would lie under a file
    } else if (failure == "full") {
        writeFile(source, QByteArray(300, 'j'));
    }
    ChooserStub chooser(source);
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.txtFile03->setText("vecchio.pdf");
    {
        // A small file refused at its last bytes, as a full disk would.
        std::optional<FileSizeLimit> limit;
        // The optional leaves scope at the closing brace, so the limit holds only while the click
        // copies; the checks below run without it.
        if (failure == "full")
            limit.emplace(100);
        dlg.btnSfoglia03->click();
    }
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Error);
    QVERIFY(log.last().text.startsWith(QStringLiteral("Attenzione: non è stato possibile")));
    QCOMPARE(dlg.txtFile03->text(), QStringLiteral("vecchio.pdf"));
    // No partial copy is left under the chosen name.
    QVERIFY(!QFileInfo::exists(attached("scansione.jpg")));
}

// The chooser returns a path that does not exist, and the replacement is accepted first: the error
// follows the question, and the old file survives untouched.
void TestAllegaCartella::failedReplacementKeepsTheExistingFile()
{
    MessageLog log;
    log.answers = {true};
    TempProgramFolder folder;
    QDir().mkpath(TfrmAllegaCartella::attachmentsFolder());
    writeFile(attached("foto.jpg"), "originale");
    QTemporaryDir elsewhere;
    ChooserStub chooser(elsewhere.filePath("foto.jpg")); // vanished after the choice
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.btnSfoglia01->click();
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.entries.at(0).text, kOverwrite);
    QCOMPARE(log.entries.at(1).kind, Messages::Kind::Error);
    QCOMPARE(readFile(attached("foto.jpg")), QByteArray("originale"));
    // The slot started empty and stays so, because a failed copy never writes the new name.
    QCOMPARE(dlg.txtFile01->text(), QString());
    QCOMPARE(QDir(TfrmAllegaCartella::attachmentsFolder()).entryList(QDir::Files), QStringList{"foto.jpg"});
}

// Attachments takes the three file names first and the three descriptions second, as the checks on
// files and descriptions below show.
void TestAllegaCartella::applyAndCancel()
{
    TempProgramFolder folder;
    const Attachments current{{"a.pdf", "", "c.jpg"}, {"  preventivo  ", "", ""}};
    {
        // No parent card here; the "clienti" passed to fill is what lets Apply work further down.
        TfrmAllegaCartella dlg(nullptr);
        dlg.fill(QStringLiteral("clienti"), current);
        QCOMPARE(dlg.txtDesc01->text(), QStringLiteral("preventivo")); // trimmed on the way in
        QVERIFY(dlg.btnApri01->isEnabled());
        QVERIFY(!dlg.btnApri02->isEnabled());
        QVERIFY(dlg.btnApri03->isEnabled());
        dlg.show();
        dlg.txtDesc01->setText("cambiata");
        // Annulla hides the dialog and applied() stays empty, even after a description was edited.
        dlg.btnAnnulla->click();
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.applied());
    }
    TfrmAllegaCartella dlg(nullptr);
    dlg.fill(QStringLiteral("clienti"), current);
    dlg.show();
    const QString longDescription = QString(300, QLatin1Char('d'));
    dlg.txtDesc01->setText(longDescription);
    dlg.txtFile02->setText(" b.pdf ");
    dlg.txtDesc02->setText(" seconda ");
    // Removing slot 3 clears its file name; Apply then trims names and descriptions, so " b.pdf "
    // comes out as "b.pdf".
    dlg.imgCancella03->click();
    dlg.btnApplica->click();
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.applied());
    const Attachments &applied = *dlg.applied();
    QCOMPARE(applied.files[0], QStringLiteral("a.pdf"));
    QCOMPARE(applied.descriptions[0], longDescription); // kept whole until the card is saved
    QCOMPARE(applied.files[1], QStringLiteral("b.pdf"));
    QCOMPARE(applied.descriptions[1], QStringLiteral("seconda"));
    QCOMPARE(applied.files[2], QString());
}

// The parent is a customer card, but the caller label is changed to "scadenze": Apply does nothing
// and the dialog stays open, so the caller is judged by the label, not by the parent widget.
void TestAllegaCartella::applyNeedsTheCustomerCaller()
{
    TempProgramFolder folder;
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.show();
    dlg.lblMemory->setText("scadenze");
    dlg.txtDesc01->setText("x");
    dlg.btnApplica->click();
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.applied());
}

// The name is trimmed and the full path is wrapped in double quotes before it reaches the shell.
void TestAllegaCartella::openAttachment()
{
    TempProgramFolder folder;
    OpenLog opened;
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.txtFile02->setText("  referto medico.pdf ");
    dlg.btnApri02->click();
    // The window does not check that the file exists: the shell reports a missing one.
    QCOMPARE(opened.targets, QStringList{'"' + folder.path() +
                                         QStringLiteral("/Documenti_Allegati/referto medico.pdf") + '"'});
}

// Each name would point outside the attachments folder, by a parent step, a separator of either
// kind, a root, a drive prefix or a bare dot name.
void TestAllegaCartella::tamperedNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../Contatti.tsr";
    QTest::newRow("backslashes") << "..\\..\\Windows\\notepad.exe";
    QTest::newRow("absolute path") << "/etc/passwd";
    QTest::newRow("drive") << "C:programma.exe";
    QTest::newRow("parent itself") << "..";
    QTest::newRow("folder itself") << ".";
}

// Opening such a name shows one warning and never reaches the shell.
void TestAllegaCartella::tamperedNameIsRefused()
{
    QFETCH(QString, name);
    MessageLog log;
    OpenLog opened;
    TempProgramFolder folder;
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.fill(QStringLiteral("clienti"), Attachments{{name, "", ""}, {}});
    dlg.btnApri01->click();
    QCOMPARE(opened.targets, QStringList());
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QVERIFY(log.last().text.startsWith(QStringLiteral("Attenzione: ")));
}

// The delete picture clears only the file name: the description stays, the file stays on disk and
// the open button turns off.
void TestAllegaCartella::deletePictureEmptiesTheName()
{
    TempProgramFolder folder;
    QDir().mkpath(TfrmAllegaCartella::attachmentsFolder());
    writeFile(attached("a.pdf"), "a");
    TfrmClienti card;
    TfrmAllegaCartella dlg(&card);
    dlg.txtFile01->setText("a.pdf");
    dlg.txtDesc01->setText("descrizione");
    QVERIFY(dlg.btnApri01->isEnabled());
    dlg.imgCancella01->click();
    QCOMPARE(dlg.txtFile01->text(), QString());
    QCOMPARE(dlg.txtDesc01->text(), QStringLiteral("descrizione"));
    QVERIFY(!dlg.btnApri01->isEnabled());
    QVERIFY(QFileInfo::exists(attached("a.pdf")));
    // A name made only of blanks counts as empty, so the open button stays off.
    dlg.txtFile01->setText("   ");
    QVERIFY(!dlg.btnApri01->isEnabled());
}

// The modal handler is set before the click, because cmdFile blocks in the dialog until the
// handler closes it.
void TestAllegaCartella::openedFromTheCard()
{
    TempProgramFolder folder;
    TfrmClienti card;
    card.lblFile02->setText("b.pdf");
    card.lblDesc02->setText("seconda");
    QString memory, file02, desc02;
    // apri01 starts true, so the final check fails if the handler never ran.
    bool apri01 = true;
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmAllegaCartella *>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Allega file"));
        memory = dlg->lblMemory->text();
        file02 = dlg->txtFile02->text();
        desc02 = dlg->txtDesc02->text();
        apri01 = dlg->btnApri01->isEnabled();
        dlg->txtDesc02->setText("modificata");
        dlg->btnApplica->click();
    });
    card.cmdFile->click();
    QCOMPARE(memory, QStringLiteral("clienti"));
    QCOMPARE(file02, QStringLiteral("b.pdf"));
    QCOMPARE(desc02, QStringLiteral("seconda"));
    QVERIFY(!apri01);
    // Apply writes the edited description back into the card's label.
    QCOMPARE(card.lblDesc02->text(), QStringLiteral("modificata"));
}

QTEST_MAIN(TestAllegaCartella)
#include "tst_allega_cartella.moc"

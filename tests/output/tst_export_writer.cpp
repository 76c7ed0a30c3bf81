/*
 * Checks the export to a spreadsheet file and the export windows' grid end to end. ProvaExport and
 * ProvaFill are small windows built on TExportFrame: the first takes rows set by the test, the
 * second fills its grid from the customer archive through a rule given by the test. Each test sets
 * up the TempProgramFolder, MessageLog and OpenLog fixtures before the window and then clicks
 * cmdEsporta. The bytes written are compared with the pieces built by head(), row() and tail(),
 * and the messages and open requests are read from the logs. The last tests drive ExportGridModel
 * directly, for sorting and for which columns take typing.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "output/ExportFrame.h"
#include "output/ExportWriter.h"
#include "storage/ProgramFolder.h"
#include "storage/SchedaCliente.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <utility>

namespace {

// A small export window: two exported columns, the second with an accented heading.
class ProvaExport : public TExportFrame {
public:
    // The exported headings and widths of the two columns (250 and 300), the sheet name and the
    // file name given here are the ones head() expects to find in Prova.xls.
    ProvaExport()
        : TExportFrame(nullptr,
                       {QStringLiteral("TfrmProva"), QStringLiteral(" Prova"), QStringLiteral("Prova"),
                        QStringLiteral("Esportazione archivio clienti in Excel"), QStringLiteral("Prova.xls"),
                        QStringLiteral("Foglio di prova")},
                       {{QStringLiteral("Nome"), 100, QStringLiteral("Nome esportato"), 250},
                        {QStringLiteral("Pagamento"), 120, QStringLiteral("Modalità di pagamento"), 300}})
    {
    }
    void setRows(const QList<QStringList> &rows)
    {
        // The grid's first column is the row number, so each given row is prefixed with it before
        // it reaches the model.
        std::vector<QStringList> v;
        for (const QStringList &r : rows)
            v.push_back(QStringList{QString::number(v.size() + 1)} + r);
        // The model's rows are replaced as a whole, which is why a second setRows leaves only its
        // own rows to export.
        records()->setRows(std::move(v));
    }
};

// A window that fills its grid from the customer archive with a rule given by the test.
class ProvaFill : public TExportFrame {
public:
    using Rule = std::function<RowAction(const RecordView &, ExportWriter::Cells &)>;
    // Mode and rule are only stored here; nothing is read from the archive until FormShow runs.
    ProvaFill(Rows mode, Rule rule)
        : TExportFrame(nullptr,
                       {QStringLiteral("TfrmProvaFill"), QStringLiteral(" Prova"), QStringLiteral("Prova"),
                        QString(), QStringLiteral("Prova.xls"), QStringLiteral("Prova")},
                       {{QStringLiteral("Nome"), 100, QStringLiteral("Nome"), 100},
                        {QStringLiteral("Comune"), 100, QStringLiteral("Comune"), 100}}),
          m_mode(mode), m_rule(std::move(rule))
    {
    }
    using TExportFrame::RowAction;
    using TExportFrame::Rows;
    // The showing step alone: the grid gets its rows, none of them made, as no row is ever painted.
    void fillUnshown() { FormShow(); }

protected:
    // Runs when the window is shown and through fillUnshown, reading TSchedaCliente records with
    // the stored mode and rule.
    void FormShow() override { fillFromArchive<TSchedaCliente>(m_mode, m_rule); }

private:
    Rows m_mode;
    Rule m_rule;
};

// Appends one customer record per name, in the order given, to the archive of the current program
// folder; each test calls it after its TempProgramFolder exists.
void writeCustomers(const QStringList &names)
{
    RecordFile f = RecordFile::open<TSchedaCliente>();
    for (const QString &n : names) {
        TSchedaCliente c;
        c.setText(TSchedaCliente::Cliente, n);
        f.append(c.data());
    }
}

// Reads one column through cell() for every row, so on a one-per-record grid it also makes any row
// not yet made.
QStringList column(const ExportGridModel *m, int c)
{
    QStringList cells;
    for (int r = 0; r < m->rowCount(); ++r)
        cells << m->cell(r, c);
    return cells;
}

// The file of ProvaExport, written out piece by piece as the format is defined.
QByteArray head()
{
    // The declared code page is windows-1252, matching the single-byte accented heading, and every
    // piece is concatenated with no line break, so the whole file is one line.
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
           "<head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<style>td {mso-number-format:\"\\@\";}</style>"
           "<!--[if gte mso 9]><xml>"
           "<x:ExcelWorkbook>"
           "<x:ExcelWorksheets>"
           "<x:ExcelWorksheet>"
           "<x:Name>Foglio di prova</x:Name>"
           "<x:WorksheetOptions>"
           "<x:Selected/>"
           "<x:Panes>"
           "<x:Pane>"
           "<x:Number>1</x:Number>"
           "<x:ActiveRow>3</x:ActiveRow>"
           "</x:Pane>"
           "</x:Panes>"
           "<x:ProtectContents>False</x:ProtectContents>"
           "<x:ProtectObjects>False</x:ProtectObjects>"
           "<x:ProtectScenarios>False</x:ProtectScenarios>"
           "</x:WorksheetOptions>"
           "</x:ExcelWorksheet>"
           "</x:ExcelWorksheets>"
           "</x:ExcelWorkbook>"
           "</xml><![endif]-->"
           "</head>"
           "<body>"
           "<table x:str>"
           "<tr>"
           "<td style=\"text-align: left; font-weight: bold;\" width=250 sdnum=\"1040;0;@\">Nome esportato</td>"
           "<td style=\"text-align: left; font-weight: bold;\" width=300 sdnum=\"1040;0;@\">Modalit\xE0 di pagamento</td>"
           "</tr>";
}

// The bytes are inserted as they are: callers pass text already escaped and in the code page, as
// the file should hold it.
QByteArray row(const QByteArray &a, const QByteArray &b)
{
    return "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + a + "</td><td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + b +
           "</td></tr>";
}

// Closes the table opened at the end of head(), with nothing after the closing html tag.
QByteArray tail() { return "</table></body></html>"; }

} // namespace

// Each slot builds its own fixtures, so no state is carried from one test to the next.
class TestExportWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyGridWritesHeadingRowOnly();
    void rowsAsShownOnOneLine();
    void cellsTrimmedGridKeepsBlanks();
    void markupCharactersEscaped_data();
    void markupCharactersEscaped();
    void secondExportReplacesFirst();
    void noToFirstQuestionWritesNothing();
    void secondQuestionOpensQuotedPath_data();
    void secondQuestionOpensQuotedPath();
    void unwritableFolderShowsFailure();
    void failedWriteKeepsPreviousFile_data();
    void failedWriteKeepsPreviousFile();
    void spreadsheetReadsBackCellTexts();
    void textMarkKeepsCellsFromBeingEvaluated();

    // From here the grid is filled from the archive or the model is driven on its own.
    void fillOneRowPerRecord();
    void fillSelectedRecords();
    void failedFillKeepsRowsSoFar();
    void rowsMadeWhenShown();
    void storedBytesExportedAsGridShowsThem_data();
    void storedBytesExportedAsGridShowsThem();
    void gridRowsSortedByColumn();
    void onlyNamedColumnsAcceptTyping();
};

// No answers are queued, and the export still writes its file, so both questions are taken as
// answered yes.
void TestExportWriter::emptyGridWritesHeadingRowOnly()
{
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    // One click runs the whole flow: the first question, the write and the question about opening
    // the file.
    w.cmdEsporta->click();
    const QByteArray bytes = folder.read(QStringLiteral("Prova.xls"));
    QCOMPARE(bytes, head() + tail());
    QVERIFY(bytes.endsWith("</html>"));
    // Neither line-feed nor carriage-return bytes appear anywhere, not even after the last tag.
    QVERIFY(!bytes.contains('\n') && !bytes.contains('\r'));
    // The accented heading is the single Windows-1252 byte, never UTF-8.
    QVERIFY(bytes.contains("Modalit\xE0 di"));
    QVERIFY(!bytes.contains("Modalit\xC3\xA0"));
    // Exactly two messages: the question before writing and the question about opening the written
    // file.
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.entries.at(0).kind, Messages::Kind::Question);
    QCOMPARE(
        log.entries.at(0).text,
        QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero "
                       "di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"));
    QCOMPARE(log.entries.at(1).kind, Messages::Kind::Question);
    QCOMPARE(log.entries.at(1).text,
             QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                            "Si vuole aprire il file di Excel?"));
}

// An empty cell writes as an empty td, and the euro sign and the accented letter become one
// code-page byte each.
void TestExportWriter::rowsAsShownOnOneLine()
{
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("Rossi Anna"), QStringLiteral("Contanti")},
               {QString(), QStringLiteral("Già saldato €")},
               {QStringLiteral("Bianchi Luca"), QString()}});
    w.cmdEsporta->click();
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), head() + row("Rossi Anna", "Contanti") +
                                                           row("", "Gi\xE0 saldato \x80") +
                                                           row("Bianchi Luca", "") + tail());
}

// Blanks and tabs are trimmed in the written cell only; the grid keeps the texts as they were set.
void TestExportWriter::cellsTrimmedGridKeepsBlanks()
{
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("  Rossi Anna  "), QStringLiteral("\tBonifico ")}});
    w.cmdEsporta->click();
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), head() + row("Rossi Anna", "Bonifico") + tail());
    QCOMPARE(w.records()->cell(0, 1), QStringLiteral("  Rossi Anna  "));
    QCOMPARE(w.records()->cell(0, 2), QStringLiteral("\tBonifico "));
}

// The ampersand is escaped first, so a text that already reads like a reference, such as "&lt;",
// is written as "&amp;lt;" and reads back as typed.
void TestExportWriter::markupCharactersEscaped_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("ampersand") << QStringLiteral("Taglio & piega") << QByteArray("Taglio &amp; piega");
    QTest::newRow("tag-like") << QStringLiteral("<b5 scura") << QByteArray("&lt;b5 scura");
    QTest::newRow("inside") << QStringLiteral("prima<bdopo") << QByteArray("prima&lt;bdopo");
    QTest::newRow("comment") << QStringLiteral("<!--") << QByteArray("&lt;!--");
    QTest::newRow("greater") << QStringLiteral("a > b") << QByteArray("a &gt; b");
    QTest::newRow("reference") << QStringLiteral("&lt;") << QByteArray("&amp;lt;");
    // A pasted text may hold line breaks: the file stays one line.
    QTest::newRow("line feed") << QStringLiteral("prima riga\nseconda")
                               << QByteArray("prima riga&#10;seconda");
    QTest::newRow("line break") << QStringLiteral("uno\r\ndue") << QByteArray("uno&#13;&#10;due");
}

void TestExportWriter::markupCharactersEscaped()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{cell, QStringLiteral("x")}});
    w.cmdEsporta->click();
    const QByteArray bytes = folder.read(QStringLiteral("Prova.xls"));
    QCOMPARE(bytes, head() + row(written, "x") + tail());
    // Escaping line breaks is what keeps this check true for cells that hold them.
    QVERIFY(!bytes.contains('\n') && !bytes.contains('\r'));
}

// The second export rewrites the whole file: the three first rows are gone, not followed by the
// new one.
void TestExportWriter::secondExportReplacesFirst()
{
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("Uno"), QStringLiteral("a")},
               {QStringLiteral("Due"), QStringLiteral("b")},
               {QStringLiteral("Tre"), QStringLiteral("c")}});
    w.cmdEsporta->click();
    QVERIFY(folder.read(QStringLiteral("Prova.xls")).contains("Tre"));
    w.setRows({{QStringLiteral("Solo"), QStringLiteral("d")}});
    w.cmdEsporta->click();
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), head() + row("Solo", "d") + tail());
}

// Declining the first question stops everything: no file, one message, nothing opened.
void TestExportWriter::noToFirstQuestionWritesNothing()
{
    TempProgramFolder folder;
    MessageLog log;
    log.answers = {false};
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("Uno"), QStringLiteral("a")}});
    w.cmdEsporta->click();
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Prova.xls"))));
    QCOMPARE(log.count(), 1);
    QVERIFY(opened.targets.isEmpty());

    // An earlier export stays as it was.
    folder.write(QStringLiteral("Prova.xls"), "earlier");
    // Queued again so the second click is also declined at the first question.
    log.answers = {false};
    w.cmdEsporta->click();
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), QByteArray("earlier"));
}

void TestExportWriter::secondQuestionOpensQuotedPath_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// The first answer lets the file be written; the second decides whether the file is opened, and
// the target is the full path wrapped in double quotes.
void TestExportWriter::secondQuestionOpensQuotedPath()
{
    QFETCH(bool, answer);
    TempProgramFolder folder;
    MessageLog log;
    log.answers = {true, answer};
    OpenLog opened;
    ProvaExport w;
    w.cmdEsporta->click();
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), head() + tail());
    const QStringList expected =
        answer ? QStringList{QLatin1Char('"') + folder.file(QStringLiteral("Prova.xls")) + QLatin1Char('"')}
               : QStringList();
    QCOMPARE(opened.targets, expected);
}

// The write fails, so after the confirmation the second message is the plain failure notice
// instead of the open question, and nothing is opened.
void TestExportWriter::unwritableFolderShowsFailure()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("plain"), "x");
    // A program folder below a regular file cannot be written, whatever the rights of the user.
    ProgramFolder::setPathForTesting(folder.file(QStringLiteral("plain")));
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("Uno"), QStringLiteral("a")}});
    w.cmdEsporta->click();
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text,
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il file di Excel non sia già aperto."));
    QVERIFY(opened.targets.isEmpty());
    // A failed export leaves the grid's rows as they were.
    QCOMPARE(w.records()->cell(0, 1), QStringLiteral("Uno"));
}

// rows is the number of data rows of the second export; limit is the file size in bytes at which
// writing is refused.
void TestExportWriter::failedWriteKeepsPreviousFile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("limit");
    // Half-way through a long export, and a short export whose last bytes are the ones refused.
    QTest::newRow("fails half-way") << 2000 << 16 * 1024;
    QTest::newRow("fails on the last bytes") << 3 << 1250;
}

// A first export of one row is written normally, then a second, longer one is run under a scoped
// file-size limit; the old file must come through byte for byte.
void TestExportWriter::failedWriteKeepsPreviousFile()
{
    QFETCH(int, rows);
    QFETCH(int, limit);
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    w.setRows({{QStringLiteral("Uno"), QStringLiteral("a")}});
    w.cmdEsporta->click();
    const QByteArray first = folder.read(QStringLiteral("Prova.xls"));
    QCOMPARE(first, head() + row("Uno", "a") + tail());

    // A file size limit makes the second, longer export fail, as a full disk would.
    QVERIFY2(first.size() < limit, qPrintable(QString::number(first.size())));
    QList<QStringList> many;
    for (int i = 0; i < rows; ++i)
        many << QStringList{QStringLiteral("Cliente %1").arg(i), QStringLiteral("Contanti")};
    w.setRows(many);
    // Cleared so the counts below hold the second export's messages only.
    log.clear();
    {
        // The limit holds only inside this block, lifted when full goes out of scope.
        FileSizeLimit full(limit);
        w.cmdEsporta->click();
    }

    // Confirmation plus failure notice, the same pair as for an unwritable folder.
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), first);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Prova.xls")});
}

// Skipped where the spreadsheet program cannot be found; otherwise the file is read back cell by
// cell through Spreadsheet::readBack.
void TestExportWriter::spreadsheetReadsBackCellTexts()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    ProvaExport w;
    // Each row puts markup characters, amounts, accented letters or a line break into a cell; all
    // must read back as the same text.
    const QList<QStringList> rows{
        {QStringLiteral("&"), QStringLiteral("<b5 scura")},
        {QStringLiteral("a < b"), QStringLiteral("<!--")},
        {QStringLiteral("€ 25,50"), QStringLiteral("Caffè, però già più")},
        {QStringLiteral("prima<bdopo"), QStringLiteral("x > y & z")},
        {QStringLiteral("prima riga\nseconda riga"), QStringLiteral("x")},
        {QStringLiteral("Ultima riga"), QStringLiteral("ÀÈÌÒÙ àèìòù ç")},
    };
    w.setRows(rows);
    w.cmdEsporta->click();
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Prova.xls"))));

    QString error;
    const QList<QStringList> cells = Spreadsheet::readBack(folder.file(QStringLiteral("Prova.xls")), &error);
    QVERIFY2(!cells.isEmpty(), qPrintable(error));

    // The first row read back is the exported headings, then the data rows unchanged.
    QList<QStringList> expected{{QStringLiteral("Nome esportato"), QStringLiteral("Modalità di pagamento")}};
    expected += rows;
    QCOMPARE(cells, expected);
}

// The same document read back with and without the cells' text mark: with it every cell is its text;
// without it the spreadsheet takes numbers, amounts and formulas for what they look like, which is
// what the read-back checks of the export windows rely on to catch a cell that is not text.
void TestExportWriter::textMarkKeepsCellsFromBeingEvaluated()
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    const QStringList texts{QStringLiteral("0612345678"), QStringLiteral("=1+1"), QStringLiteral("25,00"),
                            QStringLiteral("+5")};
    const QStringList evaluated{QStringLiteral("612345678"), QStringLiteral("2"), QStringLiteral("25"),
                                QStringLiteral("5")};
    // One column per text, with headings C1 to C4 and width 100.
    QList<ExportWriter::Column> columns;
    for (int c = 0; c < texts.size(); ++c)
        columns << ExportWriter::Column{QStringLiteral("C%1").arg(c + 1), 100};
    QTemporaryDir dir;
    const QString marked = dir.filePath(QStringLiteral("marked.xls"));
    // Saved directly with sheet name, columns, a row count of 1 and a callback giving the text of
    // row and column; the row index is unused, as there is one row.
    QVERIFY(ExportWriter::save(marked, QStringLiteral("Prova"), columns, 1,
                               [&texts](int, int c) { return texts.at(c); }));
    QFile in(marked);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    QVERIFY(bytes.contains(" sdnum=\"1040;0;@\""));
    QFile out(dir.filePath(QStringLiteral("unmarked.xls")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The unmarked copy differs only by the removed text mark on every cell, heading cells
    // included.
    out.write(bytes.replace(" sdnum=\"1040;0;@\"", ""));
    out.close();

    QString error;
    const QList<QStringList> asText = Spreadsheet::readBack(marked, &error);
    // Two rows each time: the headings and the single data row.
    QVERIFY2(asText.size() == 2, qPrintable(error));
    QCOMPARE(asText.at(1), texts);
    const QList<QStringList> asValues = Spreadsheet::readBack(out.fileName(), &error);
    QVERIFY2(asValues.size() == 2, qPrintable(error));
    // Without the mark each text reads as a value: "0612345678" loses its leading zero and "=1+1"
    // reads as "2".
    QCOMPARE(asValues.at(1), evaluated);
}

// One row per record in the order they sit in the file, numbered 1 to 3 whatever the names.
void TestExportWriter::fillOneRowPerRecord()
{
    TempProgramFolder folder;
    writeCustomers({QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Beta")});
    ProvaFill w(ProvaFill::Rows::OnePerRecord, [](const RecordView &r, ExportWriter::Cells &cells) {
        cells.field(1, r, TSchedaCliente::Cliente);
        return ProvaFill::RowAction::Add;
    });
    w.show();
    QCOMPARE(column(w.records(), 0), (QStringList{"1", "2", "3"}));
    QCOMPARE(column(w.records(), 1), (QStringList{"Zeta", "Alfa", "Beta"}));
}

// The rule runs on every record and returns Skip for names not starting with A, so two of the four
// become rows.
void TestExportWriter::fillSelectedRecords()
{
    TempProgramFolder folder;
    writeCustomers(
        {QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Ara")});
    ProvaFill w(ProvaFill::Rows::Selected, [](const RecordView &r, ExportWriter::Cells &cells) {
        cells.field(1, r, TSchedaCliente::Cliente);
        return r.text(TSchedaCliente::Cliente).startsWith(QLatin1Char('A')) ? ProvaFill::RowAction::Add
                                                                            : ProvaFill::RowAction::Skip;
    });
    w.show();
    // Numbered in the order the rows were added, not by position in the file.
    QCOMPARE(column(w.records(), 0), (QStringList{"1", "2"}));
    QCOMPARE(column(w.records(), 1), (QStringList{"Alfa", "Ara"}));
}

// A failure while filling keeps the rows made before it and shows nothing; an archive that cannot
// be opened gives no rows, also without a message.
void TestExportWriter::failedFillKeepsRowsSoFar()
{
    TempProgramFolder folder;
    writeCustomers(
        {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre"), QStringLiteral("Quattro")});
    MessageLog log;
    int seen = 0;
    // The rule of a grid of chosen records runs as the archive is read: its failure stands for the
    // archive's own.
    ProvaFill w(ProvaFill::Rows::Selected, [&seen](const RecordView &r, ExportWriter::Cells &cells) {
        // seen counts calls, so the third record throws before any of its cells are set.
        if (++seen == 3)
            throw StorageError(QStringLiteral("read failed"));
        cells.field(1, r, TSchedaCliente::Cliente);
        return ProvaFill::RowAction::Add;
    });
    w.show();
    // The rows read before the failure keep their cells; no message.
    QCOMPARE(column(w.records(), 0), (QStringList{"1", "2"}));
    QCOMPARE(column(w.records(), 1), (QStringList{"Uno", "Due"}));
    QCOMPARE(log.count(), 0);

    // An archive that cannot be opened leaves the grid without rows, silently too.
    folder.write(QStringLiteral("plain"), "x");
    // The program folder is placed below a regular file, so the archive cannot be opened.
    ProgramFolder::setPathForTesting(folder.file(QStringLiteral("plain")));
    ProvaFill none(ProvaFill::Rows::OnePerRecord,
                   [](const RecordView &, ExportWriter::Cells &) { return ProvaFill::RowAction::Add; });
    none.show();
    QCOMPARE(none.records()->rowCount(), 0);
    QCOMPARE(log.count(), 0);
}

// A grid of one row per record makes a row's texts when the row is first shown or read, once; what
// is typed into a row stays, and the export writes every row as the grid shows it.
void TestExportWriter::rowsMadeWhenShown()
{
    // 2000 records are far more than fit on screen; made counts how often the rule runs.
    TempProgramFolder folder;
    QStringList names;
    for (int i = 1; i <= 2000; ++i)
        names << QStringLiteral("Cliente %1").arg(i);
    writeCustomers(names);
    MessageLog log;
    OpenLog opened;
    int made = 0;
    ProvaFill w(ProvaFill::Rows::OnePerRecord, [&made](const RecordView &r, ExportWriter::Cells &cells) {
        ++made;
        cells.field(1, r, TSchedaCliente::Cliente);
        return ProvaFill::RowAction::Add;
    });
    // Showing and exposing the window paints only the visible rows, so made stays below 200 while
    // rowCount is already 2000.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.records()->rowCount(), 2000);
    QVERIFY2(made < 200, qPrintable(QString::number(made))); // the rows on screen, not the archive
    // Reading a row far below the visible ones makes it then: row 1499 has number 1500 and its
    // customer's name.
    QCOMPARE(w.records()->cell(1499, 0), QStringLiteral("1500"));
    QCOMPARE(w.records()->cell(1499, 1), QStringLiteral("Cliente 1500"));
    // A second read of the same row does not run the rule again.
    const int afterOne = made;
    QCOMPARE(w.records()->cell(1499, 1), QStringLiteral("Cliente 1500"));
    QCOMPARE(made, afterOne);
    // Typed text replaces the last row's name in the grid.
    w.records()->setCell(1999, 1, QStringLiteral("Scritto a mano"));
    // The export writes every row, made or not, and the typed text in place of "Cliente 2000".
    w.cmdEsporta->click();
    // Latin-1 decoding is enough here, as the names written are plain ASCII.
    const QString text = QString::fromLatin1(folder.read(QStringLiteral("Prova.xls")));
    QVERIFY(text.contains(QStringLiteral("Cliente 1</td>")));
    QVERIFY(text.contains(QStringLiteral("Cliente 1999</td>")));
    QVERIFY(text.contains(QStringLiteral("Scritto a mano</td>")));
    QVERIFY(!text.contains(QStringLiteral("Cliente 2000</td>")));
    QCOMPARE(w.records()->cell(1999, 1), QStringLiteral("Scritto a mano"));
}

// Raw field bytes for name, town and province, and the name cell and joined town cell they must
// export as.
void TestExportWriter::storedBytesExportedAsGridShowsThem_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("town");
    QTest::addColumn<QByteArray>("province");
    QTest::addColumn<QByteArray>("nameWritten");
    QTest::addColumn<QByteArray>("townWritten");
    QTest::newRow("plain") << QByteArray("Rossi Anna") << QByteArray("Napoli") << QByteArray("NA")
                           << QByteArray("Rossi Anna") << QByteArray("Napoli NA");
    QTest::newRow("blanks around, kept inside")
        << QByteArray(" \tRossi\tAnna  ") << QByteArray("  Citt\xE0 di Castello ") << QByteArray("PG")
        << QByteArray("Rossi\tAnna") << QByteArray("Citt\xE0 di Castello PG");
    // A length byte beyond the field's size reads the field's size.
    QTest::newRow("length beyond the field")
        << QByteArray("Bianchi") << QByteArray("Roma") << QByteArray("RMX") << QByteArray("Bianchi")
        << QByteArray("Roma RM");
    // Markup in stored bytes is escaped like markup typed into the grid.
    QTest::newRow("markup") << QByteArray("Taglio & <piega>") << QByteArray("A<B") << QByteArray("&")
                            << QByteArray("Taglio &amp; &lt;piega&gt;") << QByteArray("A&lt;B &amp;");
    // A trailing line break is trimmed away with the blanks; the ones inside are written as
    // references.
    QTest::newRow("line breaks") << QByteArray("uno\r\ndue") << QByteArray("tre\n") << QByteArray()
                                 << QByteArray("uno&#13;&#10;due") << QByteArray("tre");
    // Every byte of the code page stays the byte it is, those Latin-1 leaves undefined included.
    QTest::newRow("code page") << QByteArray("\x80 \x81\x8D\x9F \xFF") << QByteArray("\x9C") << QByteArray()
                               << QByteArray("\x80 \x81\x8D\x9F \xFF") << QByteArray("\x9C");
    // An empty town leaves just the province, with no leading blank; when both are blank the cell
    // is empty.
    QTest::newRow("no town") << QByteArray("x") << QByteArray() << QByteArray("RM") << QByteArray("x")
                             << QByteArray("RM");
    QTest::newRow("all blank") << QByteArray("   ") << QByteArray(" ") << QByteArray(" ") << QByteArray()
                               << QByteArray();
}

// A row the grid has not made is exported from its record's bytes: it must be written exactly as the
// same row once the grid has made its texts.
void TestExportWriter::storedBytesExportedAsGridShowsThem()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, town);
    QFETCH(QByteArray, province);
    QFETCH(QByteArray, nameWritten);
    QFETCH(QByteArray, townWritten);
    TempProgramFolder folder;
    MessageLog log;
    OpenLog opened;
    using S = TSchedaCliente;
    TSchedaCliente c;
    // Each field is written straight into the record as a length byte followed by the raw bytes at
    // its offset, so odd bytes and over-long lengths reach the archive unchanged.
    for (const auto &[field, bytes] :
         {std::pair{S::Cliente, name}, {S::ComuneNasc, town}, {S::ProvNasc, province}}) {
        c.data()[field.offset] = char(bytes.size());
        std::memcpy(c.data() + field.offset + 1, bytes.constData(), std::size_t(bytes.size()));
    }
    {
        RecordFile f = RecordFile::open<TSchedaCliente>();
        f.append(c.data());
    }
    int made = 0;
    ProvaFill w(ProvaFill::Rows::OnePerRecord, [&made](const RecordView &r, ExportWriter::Cells &cells) {
        ++made;
        cells.field(1, r, S::Cliente);
        cells.joined(2, r, S::ComuneNasc, S::ProvNasc);
        return ProvaFill::RowAction::Add;
    });
    // The grid gets its one row but the rule is never run, so the export must take its texts from
    // the record's bytes.
    w.fillUnshown();
    QCOMPARE(made, 0);
    w.cmdEsporta->click();
    // The last row, followed by the end of the table, as the stored bytes should give it.
    const QByteArray expected = "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + nameWritten +
                                "</td><td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + townWritten +
                                "</td></tr></table>";
    const QByteArray fromRecord = folder.read(QStringLiteral("Prova.xls"));
    QVERIFY2(fromRecord.endsWith(expected + "</body></html>"), fromRecord.right(200).constData());

    // The grid makes the row now and keeps its texts; the export then writes those.
    made = 0;
    QCOMPARE(w.records()->cell(0, 0), QStringLiteral("1"));
    QCOMPARE(made, 1);
    w.cmdEsporta->click();
    QCOMPARE(made, 1);
    QCOMPARE(folder.read(QStringLiteral("Prova.xls")), fromRecord);
}

// Sorting compares the column's texts: "20260314" is a prefix of the other codes and sorts first,
// so the numbers come out 4, 3, 2, 1.
void TestExportWriter::gridRowsSortedByColumn()
{
    ExportGridModel m;
    m.setColumns({QStringLiteral("N."), QStringLiteral("Nome"), QStringLiteral("Codice")});
    std::vector<QStringList> rows{
        {QStringLiteral("1"), QStringLiteral("beta"), QStringLiteral("202603151000")},
        {QStringLiteral("2"), QStringLiteral("Alfa"), QStringLiteral("202603141830")},
        {QStringLiteral("3"), QStringLiteral("alfa"), QStringLiteral("202603140900")},
        {QStringLiteral("4"), QStringLiteral("Gamma"), QStringLiteral("20260314")},
    };
    m.setRows(rows);
    m.sortRowsByColumn(2);
    QStringList numbers;
    for (int r = 0; r < m.rowCount(); ++r)
        numbers << m.cell(r, 0);
    // Whole rows move, the number column included; the code without a time comes first.
    QCOMPARE(numbers, (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                                   QStringLiteral("1")}));
    // Row 3's "alfa" moved together with its number and code.
    QCOMPARE(m.cell(1, 1), QStringLiteral("alfa"));

    // Letter case is ignored and rows with equal texts keep their order.
    m.sortRowsByColumn(1);
    QStringList names;
    for (int r = 0; r < m.rowCount(); ++r)
        names << m.cell(r, 1);
    QCOMPARE(names, (QStringList{QStringLiteral("alfa"), QStringLiteral("Alfa"), QStringLiteral("beta"),
                                 QStringLiteral("Gamma")}));
}

// Only column 2 is named editable: the number column and column 1 report no editable flag.
void TestExportWriter::onlyNamedColumnsAcceptTyping()
{
    ExportGridModel m;
    m.setColumns({QStringLiteral("N."), QStringLiteral("A"), QStringLiteral("B")});
    m.setEditableColumns({2});
    m.setRows({{QStringLiteral("1"), QStringLiteral("fisso"), QStringLiteral("vecchio")}});
    QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    // setData refuses a column that is not editable, returns false and leaves the cell unchanged.
    QVERIFY(!m.setData(m.index(0, 1), QStringLiteral("nuovo")));
    QVERIFY(m.setData(m.index(0, 2), QStringLiteral("nuovo")));
    QCOMPARE(m.cell(0, 1), QStringLiteral("fisso"));
    QCOMPARE(m.cell(0, 2), QStringLiteral("nuovo"));
    // A row not filled (a read that stopped early) reads as empty cells.
    m.setRows({QStringList()});
    QCOMPARE(m.cell(0, 2), QString());
    QVERIFY(m.setData(m.index(0, 2), QStringLiteral("scritto")));
    QCOMPARE(m.cell(0, 2), QStringLiteral("scritto"));
}

// Builds the test executable's main, running every private slot of TestExportWriter.
QTEST_MAIN(TestExportWriter)
#include "tst_export_writer.moc"

/*
 * Checks the appointment-archive export window. It covers which record fields reach its 14-column
 * grid (a running number plus 13 fields), which grid cells the user may edit, and what the
 * Windows-1252 HTML table written as an .xls file holds. Each test builds a throwaway program
 * folder, writes appointments with the fixtures, opens the window and reads the grid through
 * records(). exportNow then presses the export button and returns the file bytes, which
 * writtenRows or a regex turn back into text. One test also reads the file back through an
 * external spreadsheet program and is skipped where that program is missing.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "appointments/ExpScadenzario.h"
#include "storage/Win1252.h"
#include "ui/Guida.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace Fixtures;
using A = TSchedaAppuntamento;

namespace {

// File name the export writes into the program folder. The worksheet inside it is named with a
// space instead of the underscore.
const QString kFile = QStringLiteral("Riepilogo_Appuntamenti.xls");

// An appointment with a different text in every field.
TSchedaAppuntamento fullAppointment()
{
    // Hour, minutes and notice days (21, 47, 913) differ from the 09:30 time and from every other
    // value. A stray occurrence of any of them in the export can therefore be found by a plain
    // byte search.
    return appointment("15/03/2026", "09:30",
                       {{A::OreApp, "21"},
                        {A::MinutiApp, "47"},
                        {A::Avviso, "913"},
                        {A::Tipologia, "Giulia"},
                        {A::Causale, "Colore & piega"},
                        {A::Dettagli, "Tinta <b5 scura"},
                        {A::Contatto, "Neri Èlena"},
                        {A::Tel, "06 5550002"},
                        {A::Cel, "3335550004"},
                        {A::Email, "elena@posta.it"},
                        {A::Luogo, "Bancomat"},
                        {A::Importo, "42,50"},
                        {A::Note, "Capelli più lunghi"},
                        {A::Ottemperata, "Sì"}});
}

// The data rows of an export file, as written: one list of cell texts per row.
QList<QStringList> writtenRows(const QByteArray &bytes)
{
    QList<QStringList> rows;
    // Decoding first lets the patterns and the returned cells compare as Unicode text, so "Sì" in
    // a row equals the QString the grid holds.
    const QString text = Win1252::decode(bytes);
    // Only rows whose first cell has the plain, non-bold data style match, so the heading row is
    // skipped. The lazy .*? stops each match at its own </tr>. For example, a row holding data
    // cells 15/03/2026 and 09:30 yields {15/03/2026, 09:30}.
    static const QRegularExpression row(QStringLiteral("<tr>(<td style=\"text-align: left;\" sdnum=\"1040;0;@\">.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">(.*?)</td>"));
    for (auto it = row.globalMatch(text); it.hasNext();) {
        QStringList cells;
        // Cells are searched only inside the captured row text, so each inner list holds exactly
        // that row's cells, left to right.
        for (auto c = cell.globalMatch(it.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1);
        rows << cells;
    }
    return rows;
}

// Runs one export and returns the written bytes. The two logs are scoped to this call, and both
// answers are set before the click so they are in place for whatever the export asks while the
// click is handled.
QByteArray exportNow(TfrmExpScadenzario &w, const TempProgramFolder &folder)
{
    MessageLog log;
    OpenLog opened;
    log.answers = {true, false};
    w.cmdEsporta->click();
    return folder.read(kFile);
}

// The 13 column headings in export order. The grid shows the same texts after its leading "N."
// column, so grid column c carries kHeadings[c - 1].
const QStringList kHeadings{"Data appuntamento",
                            "Ora",
                            "Parrucchiere",
                            "Trattamenti richiesti",
                            "Dettagli",
                            "Cliente",
                            "Telefono",
                            "Cellulare",
                            "E-mail",
                            "Modalità di pagamento",
                            "Importo",
                            "Impegno assolto",
                            "Note"};

} // namespace

class TestExpScadenzario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsFromRecord();
    void headingsWidthsAndSheet();
    void storageOrderKept();
    void emptyArchiveWritesHeadingsOnly();
    void typedCellsExportedArchiveUnchanged();
    void spreadsheetReadsBack();
    void windowAndHelp();
};

void TestExpScadenzario::cellsFromRecord()
{
    TempProgramFolder folder;
    writeAppointments(folder, {fullAppointment()});
    TfrmExpScadenzario w(nullptr);
    w.show();
    // Expected grid row: column 0 is the 1-based running number, then the 13 fields in heading
    // order, with the fulfilled flag (Sì) before the notes.
    const QStringList cells{"1",
                            "15/03/2026",
                            "09:30",
                            "Giulia",
                            "Colore & piega",
                            "Tinta <b5 scura",
                            "Neri Èlena",
                            "06 5550002",
                            "3335550004",
                            "elena@posta.it",
                            "Bancomat",
                            "42,50",
                            "Sì",
                            "Capelli più lunghi"};
    QCOMPARE(w.records()->columnCount(), 14);
    QCOMPARE(w.records()->rowCount(), 1);
    QStringList shown;
    for (int c = 0; c < 14; ++c)
        shown << w.records()->cell(0, c);
    QCOMPARE(shown, cells);

    // The export drops the running number, so the single written row has 13 cells against the
    // grid's 14.
    const QByteArray bytes = exportNow(w, folder);
    const QList<QStringList> rows = writtenRows(bytes);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).size(), 13);
    // "Sì" is the single Windows-1252 byte 0xEC for "ì".
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">S\xEC</td>"));
    // Also rules out the two-byte UTF-8 form of "ì", which would mean the text was written without
    // conversion to Windows-1252.
    QVERIFY(!bytes.contains("S\xC3\xAC"));
    // Hour and minutes apart and the days of notice are neither shown nor exported.
    for (const char *hidden : {">21<", ">47<", "913"})
        QVERIFY2(!bytes.contains(hidden), hidden);
}

void TestExpScadenzario::headingsWidthsAndSheet()
{
    TempProgramFolder folder;
    TfrmExpScadenzario w(nullptr);
    w.show();
    // Widths are indexed by grid column. Index 0 (60) belongs to the "N." column, which is why
    // expectedGrid starts with that pair and the loop starts at 1.
    const QList<int> gridWidths{60, 130, 100, 200, 300, 300, 250, 150, 150, 200, 250, 180, 150, 300};
    QList<QPair<int, QString>> shown, expectedGrid{{60, QStringLiteral("N.")}};
    for (int c = 0; c < w.records()->columnCount(); ++c)
        shown.append({w.grdRecords->columnWidth(c), w.records()->headerData(c, Qt::Horizontal).toString()});
    for (int c = 1; c < 14; ++c)
        expectedGrid.append({gridWidths.at(c), kHeadings.at(c - 1)});
    QCOMPARE(shown, expectedGrid);

    // Export widths form a separate list of 13, one per written column, and are not taken from the
    // grid. For example, the first written column is 180 wide, while the same field in the grid is
    // 130.
    const QList<int> exportWidths{180, 150, 280, 400, 400, 300, 200, 200, 250, 300, 200, 200, 400};
    QList<QPair<int, QString>> written;
    // Heading cells are the only ones in the bold style, so this pattern never picks up data rows.
    static const QRegularExpression heading(
        QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=(\\d+) sdnum=\"1040;0;@\">([^<]*)</td>"));
    const QByteArray bytes = exportNow(w, folder);
    for (auto it = heading.globalMatch(Win1252::decode(bytes)); it.hasNext();) {
        const auto m = it.next();
        written.append({m.captured(1).toInt(), m.captured(2)});
    }
    QList<QPair<int, QString>> expectedFile;
    for (int c = 0; c < 13; ++c)
        expectedFile.append({exportWidths.at(c), kHeadings.at(c)});
    QCOMPARE(written, expectedFile);
    // The worksheet name uses a space where the file name uses an underscore.
    QVERIFY(bytes.contains("<x:Name>Riepilogo Appuntamenti</x:Name>"));
    // The heading's "à" must appear as the single Windows-1252 byte 0xE0.
    QVERIFY(bytes.contains("Modalit\xE0 di pagamento"));
}

void TestExpScadenzario::storageOrderKept()
{
    TempProgramFolder folder;
    // Saved in this order: later dates first, fulfilled and not, past and future.
    writeAppointments(folder,
                      {appointment("15/03/2026", "10:00", {{A::Contatto, "Primo"}}),
                       appointment("14/03/2026", "11:00", {{A::Contatto, "Secondo"}, {A::Ottemperata, "Sì"}}),
                       appointment("01/01/2019", "08:00", {{A::Contatto, "Terzo"}, {A::Ottemperata, "Sì"}}),
                       appointment("31/12/2030", "18:00", {{A::Contatto, "Quarto"}})});
    TfrmExpScadenzario w(nullptr);
    w.show();
    QCOMPARE(w.records()->rowCount(), 4);
    const QStringList dates{"15/03/2026", "14/03/2026", "01/01/2019", "31/12/2030"};
    const QStringList flags{"No", "Sì", "Sì", "No"};
    for (int r = 0; r < 4; ++r) {
        // Column 0 numbers the rows 1 to 4 in file order. The grid neither sorts by date nor
        // leaves out past or fulfilled appointments.
        QCOMPARE(w.records()->cell(r, 0), QString::number(r + 1));
        QCOMPARE(w.records()->cell(r, 1), dates.at(r));
        QCOMPARE(w.records()->cell(r, 12), flags.at(r));
    }
    // The export keeps the same order; written column 0 is the date.
    const QList<QStringList> rows = writtenRows(exportNow(w, folder));
    QCOMPARE(rows.size(), 4);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(rows.at(r).at(0), dates.at(r));
}

void TestExpScadenzario::emptyArchiveWritesHeadingsOnly()
{
    TempProgramFolder folder;
    TfrmExpScadenzario w(nullptr);
    w.show();
    // No records are written, so the grid starts with no rows.
    QCOMPARE(w.records()->rowCount(), 0);
    QCOMPARE(folder.read(QString::fromLatin1(A::FileName)).size(), 0); // created empty
    const QByteArray bytes = exportNow(w, folder);
    // Exactly one row is written: the heading row with its 13 bold cells, followed only by the
    // closing tags.
    QCOMPARE(bytes.count("<tr>"), 1);
    QCOMPARE(bytes.count("font-weight: bold;"), 13);
    QVERIFY(bytes.endsWith("</tr></table></body></html>"));
}

void TestExpScadenzario::typedCellsExportedArchiveUnchanged()
{
    TempProgramFolder folder;
    writeAppointments(folder,
                      {fullAppointment(), appointment("16/03/2026", "10:00", {{A::Contatto, "Amato Pia"}})});
    // Archive bytes taken before the window opens, so the test can later prove that grid edits
    // never reach the archive.
    const QByteArray archive = folder.read(QString::fromLatin1(A::FileName));
    TfrmExpScadenzario w(nullptr);
    w.show();
    // Waits for activation so that setFocus and the typed keys reach the grid.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Selects one cell, types into it, then presses Return on whatever widget has focus, so an
    // editor opened by the typing commits its text. On a read-only cell the typed text has nowhere
    // to go.
    auto typeInto = [&w](int row, int column, const QString &text) {
        w.grdRecords->setFocus();
        w.grdRecords->setCurrentIndex(w.records()->index(row, column));
        TestInput::type(w.grdRecords, text);
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeInto(0, 5, QStringLiteral("Schiaritura più decisa"));
    typeInto(1, 6, QStringLiteral("Amato Pia Maria"));
    typeInto(1, 7, QStringLiteral("02 123"));
    typeInto(0, 4, QStringLiteral("Cambiato")); // read-only
    typeInto(1, 12, QStringLiteral("Sì"));      // read-only
    // Columns 5 to 7 (Dettagli, Cliente, Telefono) took the typed text, while columns 4 and 12
    // kept their record values.
    QCOMPARE(w.records()->cell(0, 5), QStringLiteral("Schiaritura più decisa"));
    QCOMPARE(w.records()->cell(1, 6), QStringLiteral("Amato Pia Maria"));
    QCOMPARE(w.records()->cell(1, 7), QStringLiteral("02 123"));
    QCOMPARE(w.records()->cell(0, 4), QStringLiteral("Colore & piega"));
    QCOMPARE(w.records()->cell(1, 12), QStringLiteral("No"));

    // Written column = grid column - 1, so grid cell (0, 5) lands at rows[0][4].
    const QList<QStringList> rows = writtenRows(exportNow(w, folder));
    QCOMPARE(rows.at(0).at(4), QStringLiteral("Schiaritura più decisa"));
    QCOMPARE(rows.at(1).at(5), QStringLiteral("Amato Pia Maria"));
    QCOMPARE(rows.at(1).at(6), QStringLiteral("02 123"));
    // The edits live only in the grid and the export; the archive file is byte for byte as before.
    QCOMPARE(folder.read(QString::fromLatin1(A::FileName)), archive);

    // Exactly columns 5, 6 and 7 are editable, and the running number and every other field are
    // not.
    for (int c = 0; c < 14; ++c)
        QCOMPARE(bool(w.records()->flags(w.records()->index(0, c)) & Qt::ItemIsEditable), c >= 5 && c <= 7);
}

// Every cell comes back from the spreadsheet as the grid shows it, those that look like numbers, dates
// or formulas included (a text starting with "=" must never become a live formula).
void TestExpScadenzario::spreadsheetReadsBack()
{
    TempProgramFolder folder;
    // The third appointment fills fields with texts a spreadsheet could take as a number, sign,
    // long digit run, address or formula. The test checks each of them comes back as the same
    // text.
    writeAppointments(folder, {fullAppointment(), appointment("14/03/2026", "11:00", {{A::Contatto, "Amato Pia"}}),
                               appointment("05/03/2026", "08:00",
                                           {{A::Tipologia, "+39"},
                                            {A::Causale, "-5"},
                                            {A::Contatto, "=HYPERLINK(\"http://esempio.it\";\"Apri\")"},
                                            {A::Tel, "0612345678"},
                                            {A::Cel, "4111111111111111"},
                                            {A::Email, "@casa"},
                                            {A::Luogo, "01234567897"},
                                            {A::Importo, "1.234,50"},
                                            {A::Note, "+1"}})});
    TfrmExpScadenzario w(nullptr);
    w.show();
    // setCell writes to the model directly, without an editor. Row 2 gets a text starting with "="
    // that must stay text.
    w.records()->setCell(1, 5, QStringLiteral("Dettaglio scritto a mano"));
    w.records()->setCell(2, 5, QStringLiteral("=1+1"));
    exportNow(w, folder);
    QString error;
    // An empty result whose error says "not installed" skips the test. Any other empty result
    // fails, showing the error text.
    const QList<QStringList> cells = Spreadsheet::readBack(folder.file(kFile), &error);
    if (cells.isEmpty() && error.contains(QStringLiteral("not installed")))
        QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY2(!cells.isEmpty(), qPrintable(error));
    // The first row read back is the headings. The second record's treatments, mobile, amount and
    // "No" come from what the appointment fixture fills in when only date, time and customer are
    // given.
    const QList<QStringList> expected{
        kHeadings,
        {"15/03/2026", "09:30", "Giulia", "Colore & piega", "Tinta <b5 scura", "Neri Èlena", "06 5550002",
         "3335550004", "elena@posta.it", "Bancomat", "42,50", "Sì", "Capelli più lunghi"},
        {"14/03/2026", "11:00", "", "Taglio e piega", "Dettaglio scritto a mano", "Amato Pia", "",
         "3331234567", "", "", "25,00", "No", ""},
        {"05/03/2026", "08:00", "+39", "-5", "=1+1", "=HYPERLINK(\"http://esempio.it\";\"Apri\")",
         "0612345678", "4111111111111111", "@casa", "01234567897", "1.234,50", "No", "+1"}};
    QCOMPARE(cells, expected);
}

void TestExpScadenzario::windowAndHelp()
{
    TempProgramFolder folder;
    TfrmExpScadenzario w(nullptr);
    w.show();
    // The object name equals the class name, and the caption starts with a blank.
    QCOMPARE(w.objectName(), QStringLiteral("TfrmExpScadenzario"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esportazione archivio appuntamenti"));
    QString title, body;
    // The handler is registered before the click because the help window is modal and opens during
    // the click. It keeps the help's title and text and closes the help, and it closes any other
    // dialog so the test cannot stall.
    TestInput::whenModal([&](QWidget *d) {
        auto *guida = qobject_cast<TfrmGuida *>(d);
        if (guida) {
            title = guida->lblTitolo->text();
            body = guida->txtGuida->toPlainText();
            guida->btnChiudi->click();
        } else {
            d->close();
        }
    });
    w.cmdGuida->click();
    QCOMPARE(title, QStringLiteral("Esportazione archivio appuntamenti in Excel"));
    // Only key phrases of the help text are checked, not its whole wording.
    for (const char *topic : {"tutte le schede dell'archivio appuntamenti", "qualunque altro programma",
                              "crea subito il file", "offre di aprirlo", "con il nome che si preferisce"})
        QVERIFY2(body.contains(QString::fromUtf8(topic)), topic);
}

QTEST_MAIN(TestExpScadenzario)
#include "tst_exp_scadenzario.moc"

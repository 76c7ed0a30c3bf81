/*
 * Checks the customer-export window against a temporary program folder: what its grid shows from
 * the archive, which cells can be edited, and what the exported Contatti.xls holds. Each test
 * writes an archive with writeArchive and opens TfrmExpClienti. It then reads the grid through
 * records(), or clicks export through exportNow and parses the file with readExport. The grid has
 * 26 columns, the first a running number that the export leaves out, so export cell i matches grid
 * column i + 1. The window's frame, hover texts, closing and help page are checked as well.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "customers/ExpClienti.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaCliente.h"
#include "storage/Win1252.h"
#include "ui/Guida.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

using S = TSchedaCliente;
using Fixtures::customerWith;
using Fixtures::writeArchive;

// A customer with a different text in every field.
TSchedaCliente fullCustomer()
{
    // Each text is distinct, so a cell found in the wrong column shows at once. The ampersand in
    // the payment field and the "<" in the note exercise escaping, and "più" a non-ASCII
    // character. Postal code, sex, recontact flag and the attachment fields are filled so
    // columnsFromRecord can check that they never reach the file.
    return customerWith({{S::Cliente, QStringLiteral("Esposito Maria")},
                         {S::DataNasc, QStringLiteral("12/05/1980")},
                         {S::ComuneNasc, QStringLiteral("Napoli")},
                         {S::ProvNasc, QStringLiteral("NA")},
                         {S::Sesso, QStringLiteral("F")},
                         {S::Recapito, QStringLiteral("081 5550001")},
                         {S::IndirizzoRes, QStringLiteral("Via Roma 10")},
                         {S::ProvRes, QStringLiteral("RM")},
                         {S::ComuneRes, QStringLiteral("Roma")},
                         {S::CapRes, QStringLiteral("00184")},
                         {S::Estremi, QStringLiteral("Bonifico & contanti")},
                         {S::TelCasa, QStringLiteral("06 5550002")},
                         {S::TelUff, QStringLiteral("06 5550003")},
                         {S::TelCel, QStringLiteral("3335550004")},
                         {S::Fax, QStringLiteral("maria@pec.it")},
                         {S::Email, QStringLiteral("maria@posta.it")},
                         {S::CodFisc, QStringLiteral("SPSMRA80E52F839X")},
                         {S::Carta, QStringLiteral("4111111111111111")},
                         {S::ScadeCarta, QStringLiteral("10/29")},
                         {S::PartitaIva, QStringLiteral("01234567890")},
                         {S::Iban, QStringLiteral("IT60X0542811101000000123456")},
                         {S::Documento, QStringLiteral("C.I. AB123456")},
                         {S::Occupazione, QStringLiteral("Insegnante")},
                         {S::Civile, QStringLiteral("Coniugata")},
                         {S::Titoli, QStringLiteral("Laurea")},
                         {S::Prodotti, QStringLiteral("Colore e piega")},
                         {S::Zona, QStringLiteral("Centro")},
                         {S::Questioni, QStringLiteral("Saldo di marzo")},
                         {S::Note, QStringLiteral("Capelli <b5 scura, più lunghi")},
                         {S::Ricontatta, QStringLiteral("Sì")},
                         {S::File01, QStringLiteral("allegato_uno.pdf")},
                         {S::Desc01, QStringLiteral("Consenso privacy")}});
}

// The cells of the heading row and of the data rows of an export file.
struct ExportedTable {
    // Each heading cell as its width paired with its text, in file order.
    QList<QPair<int, QString>> headings;
    // One list per data row, each cell's text as it stands in the file, entities such as &amp;
    // left as they are.
    QList<QStringList> rows;
};

// Parses by regular expressions, not as HTML, so it depends on the exact attribute text the export
// writes: a heading cell has the bold style and a width, a data cell the plain style.
ExportedTable readExport(const QByteArray &bytes)
{
    ExportedTable t;
    const QString text = Win1252::decode(bytes);
    // [^<]* stops at any "<", so a heading whose text held a "<" would not be matched.
    static const QRegularExpression heading(
        QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=(\\d+) sdnum=\"1040;0;@\">([^<]*)</td>"));
    for (auto it = heading.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        t.headings.append({m.captured(1).toInt(), m.captured(2)});
    }
    // A row counts only when a plain-style cell follows "<tr>" directly, which leaves out the
    // heading row whose first cell is bold. Without DotMatchesEverythingOption "." does not cross
    // a line break, so each data row must sit on one line of the file to be found.
    static const QRegularExpression row(QStringLiteral("<tr>(<td style=\"text-align: left;\" sdnum=\"1040;0;@\">.*?)</tr>"));
    // Non-greedy, so each match ends at the first "</td>" and neighbouring cells stay apart.
    static const QRegularExpression cell(QStringLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">(.*?)</td>"));
    for (auto it = row.globalMatch(text); it.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(it.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1);
        t.rows << cells;
    }
    return t;
}

// The log lives only for this call and its answers are set before the click, so the questions the
// export raises are answered in turn with true, then false, without a person.
QByteArray exportNow(TfrmExpClienti &w, const TempProgramFolder &folder)
{
    MessageLog log;
    log.answers = {true, false};
    w.cmdEsporta->click();
    // The export is read back from the temporary folder, where the window writes Contatti.xls.
    return folder.read(QStringLiteral("Contatti.xls"));
}

} // namespace

// Tests of the export window: grid and file content first, then the window's look and behaviour.
class TestExpClienti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnsFromRecord_data();
    void columnsFromRecord();
    void headingsAndWidths();
    void rowsInFileOrderWithRunningNumbers();
    void joinedTownAndProvince_data();
    void joinedTownAndProvince();
    void emptyArchiveExportsHeadingsOnly();
    void typedCellIsExportedArchiveUnchanged();
    void unwritableFolderShowsFailure();
    void spreadsheetKeepsCellsAsText();

    void frameLook();
    void hoverHints_data();
    void hoverHints();
    void onlyExitCloses();
    void helpTopic();
};

// One row per grid column of fullCustomer. Column 0 is the running number "1", and the two town
// columns join town and province with a blank. The order is the grid's, not the record's: Partita
// IVA comes before the card number.
void TestExpClienti::columnsFromRecord_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    const QStringList cells{QStringLiteral("1"),
                            QStringLiteral("Esposito Maria"),
                            QStringLiteral("12/05/1980"),
                            QStringLiteral("Napoli NA"),
                            QStringLiteral("081 5550001"),
                            QStringLiteral("Via Roma 10"),
                            QStringLiteral("Roma RM"),
                            QStringLiteral("Bonifico & contanti"),
                            QStringLiteral("06 5550002"),
                            QStringLiteral("06 5550003"),
                            QStringLiteral("3335550004"),
                            QStringLiteral("maria@pec.it"),
                            QStringLiteral("maria@posta.it"),
                            QStringLiteral("SPSMRA80E52F839X"),
                            QStringLiteral("01234567890"),
                            QStringLiteral("4111111111111111"),
                            QStringLiteral("10/29"),
                            QStringLiteral("IT60X0542811101000000123456"),
                            QStringLiteral("C.I. AB123456"),
                            QStringLiteral("Insegnante"),
                            QStringLiteral("Coniugata"),
                            QStringLiteral("Laurea"),
                            QStringLiteral("Colore e piega"),
                            QStringLiteral("Centro"),
                            QStringLiteral("Saldo di marzo"),
                            QStringLiteral("Capelli <b5 scura, più lunghi")};
    // addRow names the cases "column 0" to "column 25".
    for (int c = 0; c < cells.size(); ++c)
        QTest::addRow("column %d", c) << c << cells.at(c);
}

void TestExpClienti::columnsFromRecord()
{
    QFETCH(int, column);
    QFETCH(QString, cell);
    TempProgramFolder folder;
    writeArchive(folder, {fullCustomer()});
    TfrmExpClienti w(nullptr);
    w.show();
    // 26 grid columns: the running number plus the 25 that are exported.
    QCOMPARE(w.records()->columnCount(), 26);
    QCOMPARE(w.records()->rowCount(), 1);
    QCOMPARE(w.records()->cell(0, column), cell);
    // The running number is never exported, so column 0 ends after the grid check.
    if (column == 0)
        return;
    const QByteArray bytes = exportNow(w, folder);
    const ExportedTable t = readExport(bytes);
    QCOMPARE(t.rows.size(), 1);
    // 25 cells, the grid's columns without the number.
    QCOMPARE(t.rows.at(0).size(), 25);
    // The file writes "&" as "&amp;" and "<" as "&lt;". "&" goes first, because the other order
    // would turn the "&lt;" just written into "&amp;lt;". Example: "Capelli <b5 scura, più lunghi"
    // is expected as "Capelli &lt;b5 scura, più lunghi".
    QString written = cell;
    written.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    // Export cell column - 1 is grid column column, the number column being dropped.
    QCOMPARE(t.rows.at(0).at(column - 1), written);
    // Sex, postal code, recontact flag and attachments are neither shown nor exported.
    for (const char *hidden : {"00184", "allegato_uno", "Consenso privacy", "S\xEC"})
        QVERIFY2(!bytes.contains(hidden), hidden);
}

void TestExpClienti::headingsAndWidths()
{
    TempProgramFolder folder;
    TfrmExpClienti w(nullptr);
    w.show();
    // Pixel widths and headings of the grid, column 0 being the running number.
    const QList<QPair<int, QString>> grid{
        {60, QStringLiteral("N.")},
        {250, QStringLiteral("Cognome e nome")},
        {120, QStringLiteral("Data di nascita")},
        {250, QStringLiteral("Comune / Stato estero di nascita")},
        {200, QStringLiteral("Tel. preferenziale")},
        {250, QStringLiteral("Indirizzo di residenza")},
        {250, QStringLiteral("Comune di residenza")},
        {250, QStringLiteral("Modalità di pagamento")},
        {200, QStringLiteral("Tel. casa")},
        {200, QStringLiteral("Tel. ufficio")},
        {200, QStringLiteral("Tel. cellulare")},
        {200, QStringLiteral("PEC")},
        {250, QStringLiteral("E-mail")},
        {150, QStringLiteral("Codice fiscale")},
        {150, QStringLiteral("Partita IVA")},
        {250, QStringLiteral("Carta di credito n.")},
        {160, QStringLiteral("Scadenza")},
        {250, QStringLiteral("IBAN")},
        {280, QStringLiteral("Estremi documento")},
        {250, QStringLiteral("Occupazione")},
        {250, QStringLiteral("Stato civile")},
        {280, QStringLiteral("Titoli e qualifiche")},
        {300, QStringLiteral("Prodotti e servizi di interesse")},
        {250, QStringLiteral("Zona")},
        {300, QStringLiteral("Questioni in sospeso")},
        {350, QStringLiteral("Note")},
    };
    QList<QPair<int, QString>> shown;
    for (int c = 0; c < w.records()->columnCount(); ++c)
        shown.append({w.grdRecords->columnWidth(c), w.records()->headerData(c, Qt::Horizontal).toString()});
    QCOMPARE(shown, grid);

    // The file has its own widths and texts: no number column, mostly different widths, and
    // birthplace headed "Comune di nascita" instead of the grid's longer heading.
    const QList<QPair<int, QString>> exported{
        {250, QStringLiteral("Cognome e nome")},
        {200, QStringLiteral("Data di nascita")},
        {250, QStringLiteral("Comune di nascita")},
        {250, QStringLiteral("Tel. preferenziale")},
        {300, QStringLiteral("Indirizzo di residenza")},
        {250, QStringLiteral("Comune di residenza")},
        {250, QStringLiteral("Modalità di pagamento")},
        {250, QStringLiteral("Tel. casa")},
        {250, QStringLiteral("Tel. ufficio")},
        {250, QStringLiteral("Tel. cellulare")},
        {250, QStringLiteral("PEC")},
        {250, QStringLiteral("E-mail")},
        {250, QStringLiteral("Codice fiscale")},
        {250, QStringLiteral("Partita IVA")},
        {300, QStringLiteral("Carta di credito n.")},
        {150, QStringLiteral("Scadenza")},
        {300, QStringLiteral("IBAN")},
        {280, QStringLiteral("Estremi documento")},
        {250, QStringLiteral("Occupazione")},
        {250, QStringLiteral("Stato civile")},
        {280, QStringLiteral("Titoli e qualifiche")},
        {300, QStringLiteral("Prodotti e servizi di interesse")},
        {250, QStringLiteral("Zona")},
        {300, QStringLiteral("Questioni in sospeso")},
        {300, QStringLiteral("Note")},
    };
    const QByteArray bytes = exportNow(w, folder);
    QCOMPARE(readExport(bytes).headings, exported);
    // The workbook's sheet name as written in the file's Excel markup.
    QVERIFY(bytes.contains("<x:Name>Riepilogo Contatti</x:Name>"));
}

void TestExpClienti::rowsInFileOrderWithRunningNumbers()
{
    TempProgramFolder folder;
    // The names are not in alphabetical order, so a grid or file that sorted them would fail the
    // checks below.
    const QStringList names{QStringLiteral("Zanetti Paola"), QStringLiteral("Amato Luca"),
                            QStringLiteral("Mancini Sara"), QStringLiteral("Bruno Elena")};
    QList<TSchedaCliente> customers;
    for (const QString &n : names)
        customers << customerWith({{S::Cliente, n}, {S::TelCel, QStringLiteral("333")}});
    writeArchive(folder, customers);
    TfrmExpClienti w(nullptr);
    w.show();
    QCOMPARE(w.records()->rowCount(), names.size());
    for (int r = 0; r < names.size(); ++r) {
        // Running numbers start at 1 and follow the archive's record order.
        QCOMPARE(w.records()->cell(r, 0), QString::number(r + 1));
        QCOMPARE(w.records()->cell(r, 1), names.at(r));
    }
    const ExportedTable t = readExport(exportNow(w, folder));
    QCOMPARE(t.rows.size(), names.size());
    for (int r = 0; r < names.size(); ++r)
        QCOMPARE(t.rows.at(r).at(0), names.at(r));
}

void TestExpClienti::joinedTownAndProvince_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");
    // The grid joins the two parts with a blank even when one is missing, and the file trims the
    // joined text. With "no province" the grid holds "Napoli " and the file "Napoli"; with neither
    // the grid holds a lone blank and the file an empty cell.
    QTest::newRow("both") << QStringLiteral("Napoli") << QStringLiteral("NA") << QStringLiteral("Napoli NA")
                          << QStringLiteral("Napoli NA");
    QTest::newRow("no province") << QStringLiteral("Napoli") << QString() << QStringLiteral("Napoli ")
                                 << QStringLiteral("Napoli");
    QTest::newRow("no town") << QString() << QStringLiteral("RM") << QStringLiteral(" RM")
                             << QStringLiteral("RM");
    QTest::newRow("neither") << QString() << QString() << QStringLiteral(" ") << QString();
    // Blanks around each stored part are dropped before joining, while a missing part still leaves
    // the joining blank.
    QTest::newRow("stored with blanks")
        << QStringLiteral("  Città di Castello ") << QStringLiteral("PG")
        << QStringLiteral("Città di Castello PG") << QStringLiteral("Città di Castello PG");
}

void TestExpClienti::joinedTownAndProvince()
{
    QFETCH(QString, town);
    QFETCH(QString, province);
    QFETCH(QString, cell);
    QFETCH(QString, written);
    TempProgramFolder folder;
    // Stored raw so that the blanks around the texts reach the file and must be trimmed on reading.
    auto raw = [](TSchedaCliente &c, const Field &f, const QString &text) {
        const QByteArray b = Win1252::encode(text);
        c.data()[f.offset] = char(b.size());
        std::memcpy(c.data() + f.offset + 1, b.constData(), std::size_t(b.size()));
    };
    TSchedaCliente c =
        customerWith({{S::Cliente, QStringLiteral("Rossi Anna")}, {S::TelCel, QStringLiteral("333")}});
    raw(c, S::ComuneNasc, town);
    raw(c, S::ProvNasc, province);
    raw(c, S::ComuneRes, town);
    raw(c, S::ProvRes, province);
    writeArchive(folder, {c});
    TfrmExpClienti w(nullptr);
    w.show();
    // Columns 3 and 6 are birthplace and residence, both fed the same town and province.
    QCOMPARE(w.records()->cell(0, 3), cell);
    QCOMPARE(w.records()->cell(0, 6), cell);
    const ExportedTable t = readExport(exportNow(w, folder));
    // Export cells 2 and 5 are those grid columns less one.
    QCOMPARE(t.rows.at(0).at(2), written);
    QCOMPARE(t.rows.at(0).at(5), written);
    // Trimming happens only in the written file: after the export the grid still holds its
    // untrimmed text.
    QCOMPARE(w.records()->cell(0, 3), cell);
}

void TestExpClienti::emptyArchiveExportsHeadingsOnly()
{
    TempProgramFolder folder;
    TfrmExpClienti w(nullptr);
    w.show();
    QCOMPARE(w.records()->rowCount(), 0);
    // Opening the window with no archive creates an empty Contatti.tsr.
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Contatti.tsr"))));
    QCOMPARE(folder.read(QStringLiteral("Contatti.tsr")).size(), 0);
    const QByteArray bytes = exportNow(w, folder);
    // Only the heading row is written: no data row, 25 heading cells, and the document still
    // closes.
    QCOMPARE(bytes.count("<tr>"), 1);
    QCOMPARE(readExport(bytes).headings.size(), 25);
    QVERIFY(bytes.endsWith("</tr></table></body></html>"));
}

void TestExpClienti::typedCellIsExportedArchiveUnchanged()
{
    TempProgramFolder folder;
    writeArchive(folder, {fullCustomer(), customerWith({{S::Cliente, QStringLiteral("Amato Luca")},
                                                        {S::TelCel, QStringLiteral("333")}})});
    const QByteArray archive = folder.read(QStringLiteral("Contatti.tsr"));
    TfrmExpClienti w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Return goes to the focused widget, the cell's editor when one opened, to commit the typed
    // text to the model. On a read-only column no editor opens and the typing is lost.
    auto typeInto = [&w](int row, int column, const QString &text) {
        w.grdRecords->setFocus();
        w.grdRecords->setCurrentIndex(w.records()->index(row, column));
        TestInput::type(w.grdRecords, text);
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeInto(1, 25, QStringLiteral("Nuova nota è"));
    // Column 14, Partita IVA, is editable.
    typeInto(0, 14, QStringLiteral("98765432109"));
    // Read-only columns ignore typing.
    typeInto(1, 1, QStringLiteral("Cambiato"));
    // Column 15, the card number, is not editable.
    typeInto(0, 15, QStringLiteral("999"));
    QCOMPARE(w.records()->cell(1, 25), QStringLiteral("Nuova nota è"));
    QCOMPARE(w.records()->cell(0, 14), QStringLiteral("98765432109"));
    QCOMPARE(w.records()->cell(1, 1), QStringLiteral("Amato Luca"));
    QCOMPARE(w.records()->cell(0, 15), QStringLiteral("4111111111111111"));

    const ExportedTable t = readExport(exportNow(w, folder));
    // Export row 1, cell 24, is grid column 25, the note, so the typed text reaches the file.
    QCOMPARE(t.rows.at(1).at(24), QStringLiteral("Nuova nota è"));
    QCOMPARE(t.rows.at(0).at(13), QStringLiteral("98765432109"));
    QCOMPARE(t.rows.at(1).at(0), QStringLiteral("Amato Luca"));
    // Edits stay in the grid's model: typing and exporting leave the archive's bytes as they were.
    QCOMPARE(folder.read(QStringLiteral("Contatti.tsr")), archive);

    // Exactly the named columns accept typing.
    const QList<int> editable{6, 14, 16, 17, 18, 19, 21, 24, 25};
    // Every column's flags are compared with the list, so a column that becomes editable, or stops
    // being so, fails here.
    for (int c = 0; c < 26; ++c)
        QCOMPARE(bool(w.records()->flags(w.records()->index(0, c)) & Qt::ItemIsEditable),
                 editable.contains(c));
}

void TestExpClienti::unwritableFolderShowsFailure()
{
    TempProgramFolder folder;
    writeArchive(folder, {fullCustomer()});
    TfrmExpClienti w(nullptr);
    w.show();
    QCOMPARE(w.records()->rowCount(), 1);
    folder.write(QStringLiteral("plain"), "x");
    // The program folder now names a plain file, so the export has no folder in which to create
    // Contatti.xls.
    ProgramFolder::setPathForTesting(folder.file(QStringLiteral("plain")));
    MessageLog log;
    OpenLog opened;
    w.cmdEsporta->click();
    // Two messages are logged; only the last, the plain failure notice, is checked.
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text,
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                            "Accertarsi che il file di Excel non sia già aperto."));
    // After a failed export no file is opened.
    QVERIFY(opened.targets.isEmpty());
    QCOMPARE(w.records()->cell(0, 1), QStringLiteral("Esposito Maria"));
    // Restored before the last check, so paths resolve to the real temporary folder again.
    ProgramFolder::setPathForTesting(folder.path());
    // The real folder got no export either.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Contatti.xls"))));
}

// Texts a spreadsheet program would take for numbers, dates or formulas, one in each column: read back
// by the spreadsheet, every cell, typed ones included, is exactly what the grid shows.
void TestExpClienti::spreadsheetKeepsCellsAsText()
{
    TempProgramFolder folder;
    // Texts a spreadsheet would take as a formula, a sign, a number, a percentage, a boolean
    // ("VERO") or a code with leading zeros. Questioni is left empty.
    const TSchedaCliente awkward = customerWith({
        {S::Cliente, QStringLiteral("=HYPERLINK(\"http://esempio.it\";\"Apri\")")},
        {S::DataNasc, QStringLiteral("12/05/1980")},
        {S::ComuneNasc, QStringLiteral("+39")},
        {S::Recapito, QStringLiteral("0612345678")},
        {S::IndirizzoRes, QStringLiteral("-05")},
        {S::ComuneRes, QStringLiteral("@casa")},
        {S::Estremi, QStringLiteral("25,00")},
        {S::TelCasa, QStringLiteral("0612345678")},
        {S::TelUff, QStringLiteral("+39 06 5550003")},
        {S::TelCel, QStringLiteral("=1+1")},
        {S::Fax, QStringLiteral("0,50")},
        {S::Email, QStringLiteral("@posta")},
        {S::CodFisc, QStringLiteral("SPSMRA80E52F839X")},
        {S::PartitaIva, QStringLiteral("01234567897")},
        {S::Carta, QStringLiteral("4111111111111111")},
        {S::ScadeCarta, QStringLiteral("10/29")},
        {S::Iban, QStringLiteral("IT60X0542811101000000123456")},
        {S::Documento, QStringLiteral("1.234,50")},
        {S::Occupazione, QStringLiteral("-5,00")},
        {S::Civile, QStringLiteral("VERO")},
        {S::Titoli, QStringLiteral("1e5")},
        {S::Prodotti, QStringLiteral("50%")},
        {S::Zona, QStringLiteral("00184")},
        {S::Note, QStringLiteral("'0612345678")},
    });
    writeArchive(folder, {awkward, fullCustomer()});
    TfrmExpClienti w(nullptr);
    w.show();
    // Row 1, column 24, is fullCustomer's Questioni; a formula typed into the model must also come
    // back as text.
    w.records()->setCell(1, 24, QStringLiteral("=SOMMA(1;2)"));
    exportNow(w, folder);

    QString error;
    // readBack converts the file with LibreOffice; its first row is the heading row.
    const QList<QStringList> cells = Spreadsheet::readBack(folder.file(QStringLiteral("Contatti.xls")), &error);
    // Skipped only when the converter is missing. Any other failure leaves no cells and fails
    // below with the error text.
    if (cells.isEmpty() && error.contains(QStringLiteral("not installed")))
        QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY2(!cells.isEmpty(), qPrintable(error));

    // Starts with one empty list that takes the headings, to match the first row readBack gives.
    QList<QStringList> shown{{}};
    for (const ExportWriter::Column &c : w.exportColumns())
        shown.first() << c.heading;
    for (int r = 0; r < w.records()->rowCount(); ++r) {
        shown << QStringList();
        // From column 1, skipping the number. Trimmed as the file is: the awkward birthplace "+39"
        // with no province shows as "+39 " in the grid and "+39" in the file.
        for (int c = 1; c < w.records()->columnCount(); ++c)
            shown.last() << w.records()->cell(r, c).trimmed();
    }
    // Row 1 of shown is the awkward customer and index 9 its mobile number, grid column 10: the
    // grid shows "=1+1" as stored, not evaluated.
    QCOMPARE(shown.at(1).at(9), QStringLiteral("=1+1"));
    QCOMPARE(cells, shown);
}

void TestExpClienti::frameLook()
{
    TempProgramFolder folder;
    writeArchive(folder, {fullCustomer(), fullCustomer()});
    TfrmExpClienti w(nullptr);
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("TfrmExpClienti"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio clienti in Microsoft Excel"));
    QCOMPARE(w.size(), QSize(862, 560));
    // Equal minimum and maximum sizes fix the window at 862 by 560.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    QCOMPARE(w.grdRecords->size(), QSize(821, 409));
    QVERIFY(w.grdRecords->alternatingRowColors());
    // Both archive rows get height 21.
    QCOMPARE(w.grdRecords->rowHeight(0), 21);
    QCOMPARE(w.grdRecords->rowHeight(1), 21);
    // Each named child must exist; hoverHints finds its controls by these names.
    for (const char *name :
         {"grdRecords", "cmdEsporta", "cmdGuida", "cmdEsci", "panInfo", "imgLogo", "icoHand"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
}

void TestExpClienti::hoverHints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("export") << "cmdEsporta"
                            << "Esporta l'archivio in formato Microsoft Excel.";
    QTest::newRow("help") << "cmdGuida"
                          << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("exit") << "cmdEsci"
                          << "Esci da questo ambiente di lavoro.";
    // An empty hint: hovering the grid, its cells, the strip, the logo or the background clears
    // the status strip.
    QTest::newRow("grid") << "grdRecords"
                          << "";
    // The name Qt gives the viewport of a scroll area such as the grid.
    QTest::newRow("grid cells") << "qt_scrollarea_viewport"
                                << "";
    QTest::newRow("status strip") << "panInfo"
                                  << "";
    QTest::newRow("title") << "imgLogo"
                           << "";
    QTest::newRow("background") << "TfrmExpClienti"
                                << "";
}

void TestExpClienti::hoverHints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    TempProgramFolder folder;
    TfrmExpClienti w(nullptr);
    w.show();
    // The window's own name selects the window itself, since findChild searches only its children.
    QWidget *target = control == w.objectName() ? &w : w.findChild<QWidget *>(control);
    QVERIFY(target);
    // Start from another text, so that each case shows a change.
    TestInput::hover(control == QLatin1String("cmdGuida") ? w.cmdEsci : w.cmdGuida);
    // The strip holds a hint before the hover under test.
    QVERIFY(!w.panInfo->text().isEmpty());
    // The background is hovered at a point free of controls.
    TestInput::hover(target, target == &w ? QPoint(5, 540) : QPoint(-1, -1));
    QCOMPARE(w.panInfo->text(), hint);
}

void TestExpClienti::onlyExitCloses()
{
    TempProgramFolder folder;
    TfrmExpClienti w(nullptr);
    bool stillOpen = false;
    // Runs once exec() shows the window modally. Escape and close() are tried first and the window
    // must stay visible; then Exit closes it.
    TestInput::whenModal([&](QWidget *d) {
        TestInput::key(d, Qt::Key_Escape);
        d->close();
        QApplication::processEvents();
        // Read after processEvents, so a pending close would already have taken effect.
        stillOpen = d->isVisible();
        w.cmdEsci->click();
    });
    // Blocks until the window closes; without the Exit click in the callback it would not return.
    w.exec();
    QVERIFY(stillOpen);
    QVERIFY(!w.isVisible());
}

void TestExpClienti::helpTopic()
{
    TempProgramFolder folder;
    TfrmExpClienti w(nullptr);
    w.show();
    QString title, body;
    // Any modal window other than the help window is closed, so the click below cannot hang on it.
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
    // The help window is modal, so the callback reads its title and text and closes it before
    // click() returns.
    w.cmdGuida->click();
    QCOMPARE(title, QStringLiteral("Esportazione archivio clienti in Excel"));
    QVERIFY(body.contains(QStringLiteral("Contatti.xls")));
    QVERIFY(body.contains(QStringLiteral("salvarlo con qualsiasi nome")));
}

// QTEST_MAIN creates a full QApplication, which the widgets shown by these tests need.
QTEST_MAIN(TestExpClienti)
#include "tst_exp_clienti.moc"

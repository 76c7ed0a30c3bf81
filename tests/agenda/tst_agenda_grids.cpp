// The agenda's three grids: which appointments each takes, their order by the code, the reading
// numbers, the columns that accept typing, and the exported file read back by a spreadsheet program.
#include "Fixtures.h"
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "agenda/ExpGiornaliere.h"
#include "agenda/ExpImminenti.h"
#include "agenda/ExpMensili.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/Win1252.h"
#include "ui/Clock.h"
#include "ui/Guida.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using A = TSchedaAppuntamento;
using Fixtures::appointment;
using Fixtures::writeAppointments;

// Every grid test takes this date both as the calendar date handed to the day and month windows
// and, through GridFixture, as today; the appointments in the tests are placed around 14/03/2026,
// so what each window selects is judged against it.
const QDate Calendar(2026, 3, 14);

// One of the three windows, for the calendar date above.
std::unique_ptr<TAppointmentGrid> makeGrid(const QString &name)
{
    // Any name other than the two matched here gets the month window, including a misspelt one.
    if (name == QLatin1String("TfrmExpImminenti"))
        return std::make_unique<TfrmExpImminenti>(nullptr);
    if (name == QLatin1String("TfrmExpGiornaliere"))
        return std::make_unique<TfrmExpGiornaliere>(nullptr, Calendar);
    return std::make_unique<TfrmExpMensili>(nullptr, Calendar);
}

// Reads one column from top to bottom through the grid's records model, in the row order the grid
// shows; an empty grid gives an empty list.
QStringList column(const TAppointmentGrid &w, int c)
{
    QStringList cells;
    for (int r = 0; r < w.records()->rowCount(); ++r)
        cells << w.records()->cell(r, c);
    return cells;
}

// Today fixed on the calendar's date, and a program folder.
class GridFixture {
public:
    // The clock is fixed at 09:00 on the calendar date before any window is built, so the windows
    // created afterwards see the same today on every run.
    GridFixture() { Clock::setNowForTesting(QDateTime(Calendar, QTime(9, 0))); }
    ~GridFixture() { Clock::setNowForTesting(QDateTime()); }
    // Holds the program folder that appointments are written to and exports are read from; each
    // fixture gets its own.
    TempProgramFolder folder;
};

// Exports with Yes to the first question and No to opening the file; returns the file's bytes.
QByteArray exportNow(TAppointmentGrid &w, const TempProgramFolder &folder)
{
    MessageLog log;
    log.answers = {true, false};
    w.cmdEsporta->click();
    // The file is found by the name in the window's own settings, so each window's fixed export
    // name is read without the caller naming it.
    return folder.read(w.settings().fileName);
}

} // namespace

// QTest runs each slot once. A slot ending in _data instead supplies rows, and the slot of the
// same name then runs once per row, so family and helpTopic run once for each of the three
// windows.
class TestAgendaGrids : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void family_data();
    void family();
    void helpTopic_data();
    void helpTopic();
    void columnsFromRecord();
    void headingsAndWidths();
    void selection_data();
    void selection();
    void numberedInReadingOrderThenSorted();
    void emptyTimeSortsFirst();
    void codesComparedWithoutCase();
    void imminentGridHoldsTheAgendaList();
    void emptyArchiveExportsHeadingsOnly();
    void spreadsheetReadsBackTheGrid();
};

// One row per window: its class name, its title with the leading space, its export file name, its
// worksheet name and the columns that accept typing. The worksheet name is the title without that
// space. Counting from 0, columns 5 Dettagli, 6 Cliente and 14 Codice univoco accept typing in all
// three windows. Column 8 Cellulare is added for the imminent grid, and column 7 Telefono for the
// day and month grids.
void TestAgendaGrids::family_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QList<int>>("editable");
    QTest::newRow("imminent") << "TfrmExpImminenti"
                              << " Appuntamenti imminenti"
                              << "Appuntamenti_Imminenti.xls"
                              << "Appuntamenti imminenti" << QList<int>{5, 6, 8, 14};
    QTest::newRow("day") << "TfrmExpGiornaliere"
                         << " Appuntamenti del giorno"
                         << "Appuntamenti_Giornalieri.xls"
                         << "Appuntamenti del giorno" << QList<int>{5, 6, 7, 14};
    QTest::newRow("month") << "TfrmExpMensili"
                           << " Appuntamenti del mese"
                           << "Appuntamenti_Mensili.xls"
                           << "Appuntamenti del mese" << QList<int>{5, 6, 7, 14};
}

void TestAgendaGrids::family()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QList<int>, editable);
    GridFixture f;
    // The single appointment falls on the calendar date, so each of the three windows selects it:
    // the day and month windows by its date, the imminent window because it is due today.
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    // The archive's bytes are kept before the window opens, so the end of the test can prove that
    // typing into the grid and exporting left the archive untouched.
    const QByteArray archive = f.folder.read(QStringLiteral("Archivio_Appuntamenti.tsr"));
    auto w = makeGrid(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->records()->rowCount(), 1);
    // Walks all 15 columns: a column must accept typing exactly when it is in the row's list. A
    // column wrongly made editable fails as surely as one wrongly locked.
    for (int c = 0; c < 15; ++c)
        QCOMPARE(bool(w->records()->flags(w->records()->index(0, c)) & Qt::ItemIsEditable),
                 editable.contains(c));

    // What is typed is exported as shown; the archive does not change.
    w->grdRecords->setFocus();
    // The cursor goes to the first editable column before typing, which is 5, Dettagli, in every
    // window.
    w->grdRecords->setCurrentIndex(w->records()->index(0, editable.first()));
    TestInput::type(w->grdRecords, QStringLiteral("Scritto a mano"));
    // Return goes to whatever widget holds the focus after typing, not to the grid.
    TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text to the grid once the key has been handled.
    QTRY_COMPARE(w->records()->cell(0, editable.first()), QStringLiteral("Scritto a mano"));
    const QByteArray bytes = exportNow(*w, f.folder);
    // The expected sheet name is encoded as Win1252, so it can be matched against the raw bytes of
    // the file without decoding them.
    QVERIFY(bytes.contains("<x:Name>" + Win1252::encode(sheet) + "</x:Name>"));
    // The typed text must appear as a left-aligned text cell. The whole cell markup is matched
    // exactly, so any change to the attributes the export writes fails here.
    QVERIFY(bytes.contains("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Scritto a mano</td>"));
    QCOMPARE(f.folder.read(QStringLiteral("Archivio_Appuntamenti.tsr")), archive);
    // The export must also have created the file under the window's own name in the program
    // folder.
    QVERIFY(QFile::exists(f.folder.file(file)));
}

void TestAgendaGrids::helpTopic_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("imminent") << "TfrmExpImminenti";
    QTest::newRow("day") << "TfrmExpGiornaliere";
    QTest::newRow("month") << "TfrmExpMensili";
}

// Opens help from each window and checks the dialog's title and that its text mentions five
// topics. The handler is installed before the click because the help dialog is modal.
void TestAgendaGrids::helpTopic()
{
    QFETCH(QString, window);
    GridFixture f;
    auto w = makeGrid(window);
    w->show();
    QString title, body;
    // Any other modal window is closed, so an unexpected dialog cannot block the test. Title and
    // body then stay empty and the checks below fail.
    TestInput::whenModal([&](QWidget *d) {
        if (auto *guida = qobject_cast<TfrmGuida *>(d)) {
            title = guida->lblTitolo->text();
            body = guida->txtGuida->toPlainText();
            guida->btnChiudi->click();
        } else {
            d->close();
        }
    });
    w->cmdGuida->click();
    QCOMPARE(title, QStringLiteral("Visualizzazione appuntamenti"));
    for (const char *topic : {"Impegno assolto", "giorni di preavviso", "ordine di data e ora",
                              "del giorno o del mese", "foglio di calcolo"})
        QVERIFY2(body.contains(QString::fromUtf8(topic)), topic);
}

// Each field given a value here lands in its own column, and the cells show the stored text
// unchanged, with & and < kept as typed.
void TestAgendaGrids::columnsFromRecord()
{
    GridFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                             {{A::Tipologia, QStringLiteral("Giulia")},
                                              {A::Causale, QStringLiteral("Colore & piega")},
                                              {A::Dettagli, QStringLiteral("Castano <b5>")},
                                              {A::Contatto, QStringLiteral("Bianchi Luca")},
                                              {A::Tel, QStringLiteral("06 5550002")},
                                              {A::Cel, QStringLiteral("3331234567")},
                                              {A::Email, QStringLiteral("luca@posta.it")},
                                              {A::Luogo, QStringLiteral("Contanti")},
                                              {A::Importo, QStringLiteral("45,50")},
                                              {A::Note, QStringLiteral("Già cliente")}})});
    TfrmExpGiornaliere w(nullptr, Calendar);
    w.show();
    QCOMPARE(w.records()->columnCount(), 15);
    QStringList row;
    for (int c = 0; c < 15; ++c)
        row << w.records()->cell(0, c);
    // Column 0 is the row number. Column 12 shows the fulfilled flag, not set here and shown as
    // No. Column 14 is the code built from the date and time: 14/03/2026 and 09:30 give
    // 202603140930. The field Luogo fills column 10, the payment column.
    QCOMPARE(row, (QStringList{"1", "14/03/2026", "09:30", "Giulia", "Colore & piega", "Castano <b5>",
                               "Bianchi Luca", "06 5550002", "3331234567", "luca@posta.it", "Contanti",
                               "45,50", "No", QStringLiteral("Già cliente"), "202603140930"}));
}

// Widths and headings are checked on screen first, then read back from the export's heading cells.
// The export has no N. column and writes its own widths: for example, the date column is 140 on
// screen and 180 in the file.
void TestAgendaGrids::headingsAndWidths()
{
    GridFixture f;
    TfrmExpMensili w(nullptr, Calendar);
    w.show();
    const QList<QPair<int, QString>> grid{{60, "N."},
                                          {140, "Data appuntamento"},
                                          {100, "Ora"},
                                          {200, "Parrucchiere"},
                                          {300, "Trattamenti richiesti"},
                                          {300, "Dettagli"},
                                          {250, "Cliente"},
                                          {150, "Telefono"},
                                          {150, "Cellulare"},
                                          {200, "E-mail"},
                                          {250, QStringLiteral("Modalità di pagamento")},
                                          {180, "Importo"},
                                          {150, "Impegno assolto"},
                                          {300, "Note"},
                                          {150, "Codice univoco"}};
    QList<QPair<int, QString>> shown;
    for (int c = 0; c < w.records()->columnCount(); ++c)
        shown.append({w.grdRecords->columnWidth(c), w.records()->headerData(c, Qt::Horizontal).toString()});
    QCOMPARE(shown, grid);

    const QByteArray bytes = exportNow(w, f.folder);
    const QString text = Win1252::decode(bytes);
    QStringList exported;
    // Only heading cells are bold, so this pattern picks out the heading row alone. Capture 1 is
    // the width and capture 2 the heading text, which must contain no <.
    static const QRegularExpression heading(
        QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=(\\d+) sdnum=\"1040;0;@\">([^<]*)</td>"));
    for (auto it = heading.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        exported << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    QCOMPARE(exported,
             (QStringList{"180 Data appuntamento", "150 Ora", "280 Parrucchiere", "400 Trattamenti richiesti",
                          "400 Dettagli", "300 Cliente", "200 Telefono", "200 Cellulare", "250 E-mail",
                          QStringLiteral("300 Modalità di pagamento"), "200 Importo", "200 Impegno assolto",
                          "400 Note", "150 Codice univoco"}));
}

// Each row lists, as date and time in display order, what one window takes from the eight
// appointments written in selection(). In the imminent row the unfulfilled appointment of a year
// ago stays in, while its fulfilled twin at 11:00 and the fulfilled 18:30 of today drop out. 31/03
// and 01/04 lie beyond one day of notice.
void TestAgendaGrids::selection_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("shown");
    // Today and the calendar on 14/03/2026; one day of notice unless said otherwise.
    QTest::newRow("imminent") << "TfrmExpImminenti"
                              << QStringList{"14/03/2025 10:00", "02/03/2026 10:00", "14/03/2026 09:00",
                                             "15/03/2026 10:00"};
    // The day grid takes every appointment on the calendar date whatever its flag, so the
    // fulfilled 18:30 is shown here although the imminent grid leaves it out.
    QTest::newRow("day, fulfilled included")
        << "TfrmExpGiornaliere" << QStringList{"14/03/2026 09:00", "14/03/2026 18:30"};
    // The month grid takes 02/03 to 31/03/2026 whatever the flag. It leaves out 14/03/2025, which
    // is in March of another year, and 01/04/2026.
    QTest::newRow("month, not the same month of another year")
        << "TfrmExpMensili"
        << QStringList{"02/03/2026 10:00", "14/03/2026 09:00", "14/03/2026 18:30", "15/03/2026 10:00",
                       "31/03/2026 10:00"};
}

void TestAgendaGrids::selection()
{
    QFETCH(QString, window);
    QFETCH(QStringList, shown);
    GridFixture f;
    const QString yes = QStringLiteral("Sì");
    // The appointments are written out of date order, so each expected list also proves that the
    // grid sorts by date and time.
    writeAppointments(
        f.folder,
        {appointment(QStringLiteral("31/03/2026"), QStringLiteral("10:00")),
         appointment(QStringLiteral("15/03/2026"), QStringLiteral("10:00")),
         appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"), {{A::Ottemperata, yes}}),
         appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:00")),
         appointment(QStringLiteral("14/03/2025"), QStringLiteral("10:00")),
         appointment(QStringLiteral("14/03/2025"), QStringLiteral("11:00"), {{A::Ottemperata, yes}}),
         appointment(QStringLiteral("01/04/2026"), QStringLiteral("10:00")),
         appointment(QStringLiteral("02/03/2026"), QStringLiteral("10:00"))});
    auto w = makeGrid(window);
    w->show();
    QStringList rows;
    for (int r = 0; r < w->records()->rowCount(); ++r)
        rows << w->records()->cell(r, 1) + QLatin1Char(' ') + w->records()->cell(r, 2);
    QCOMPARE(rows, shown);
}

// Rows are numbered 1, 2, 3 in the order the archive is read, and only then sorted by code, so
// each number travels with its appointment. 15/03 was read first, so after sorting it is last and
// shows 1.
void TestAgendaGrids::numberedInReadingOrderThenSorted()
{
    GridFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("15/03/2026"), QStringLiteral("10:00")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:00"))});
    TfrmExpMensili w(nullptr, Calendar);
    w.show();
    // Columns 1 and 2 are joined into one list, dates first and then times, so the sorted order
    // reads 14/03 09:00, 14/03 18:30, 15/03 10:00.
    QCOMPARE(column(w, 1) + column(w, 2),
             (QStringList{"14/03/2026", "14/03/2026", "15/03/2026", "09:00", "18:30", "10:00"}));
    QCOMPARE(column(w, 0), (QStringList{"3", "2", "1"}));
}

// A time stored as ":" adds nothing to the code, which leaves the bare date 20260314. A code that
// is the start of another sorts before it, so this appointment lands after 13/03 23:59 and before
// 00:00 of the same day.
void TestAgendaGrids::emptyTimeSortsFirst()
{
    GridFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("08:00")),
                                 appointment(QStringLiteral("13/03/2026"), QStringLiteral("23:59")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral(":")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("00:00"))});
    TfrmExpMensili w(nullptr, Calendar);
    w.show();
    QCOMPARE(column(w, TAppointmentGrid::CodeColumn),
             (QStringList{"202603132359", "20260314", "202603140000", "202603140800"}));
    // The reading order was 08:00, 13/03, the empty time, then 00:00; that is why the numbers come
    // out 2, 3, 4, 1 after sorting.
    QCOMPARE(column(w, 0), (QStringList{"2", "3", "4", "1"}));
}

void TestAgendaGrids::codesComparedWithoutCase()
{
    // A damaged time gives a code with letters: compared without regard to case, rows with equal
    // codes keep their reading order, and digits come before letters.
    GridFixture f;
    // Each time keeps its letters in the code, so "zz:" gives 20260314zz, while "09:" gives
    // 2026031409, which is all digits.
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("zz:")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("aB:")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("Ab:")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:"))});
    TfrmExpGiornaliere w(nullptr, Calendar);
    w.show();
    QCOMPARE(column(w, TAppointmentGrid::CodeColumn),
             (QStringList{"2026031409", "20260314aB", "20260314Ab", "20260314zz"}));
    // aB and Ab compare as equal, so they stay as read, 2 before 3. The digit code 09 sorts first
    // and zz sorts last.
    QCOMPARE(column(w, 0), (QStringList{"4", "2", "3", "1"}));
}

// The agenda list and the imminent grid are built from the same archive and must hold the same
// appointments; only the order of equal codes differs.
void TestAgendaGrids::imminentGridHoldsTheAgendaList()
{
    GridFixture f;
    // Any alert sound asked for while these windows are shown goes to a handler that does nothing;
    // the handler is cleared with nullptr once both windows have been read.
    AlertSound::setHandlerForTesting([](const QString &) {});
    // A damaged date and a damaged notice among them: neither hides the appointments after it.
    writeAppointments(
        f.folder,
        {appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"),
                     {{A::Contatto, QStringLiteral("rossi anna")}}),
         appointment(QStringLiteral("3l/03/2026"), QStringLiteral("10:00")),
         appointment(QStringLiteral("20/03/2026"), QStringLiteral("10:00"),
                     {{A::Contatto, QStringLiteral("Neri Carla")}, {A::Avviso, QStringLiteral("6")}}),
         appointment(QStringLiteral("14/03/2026"), QStringLiteral("11:00"), {{A::Avviso, QString()}}),
         appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"),
                     {{A::Contatto, QStringLiteral("Bianchi Luca")}}),
         appointment(QStringLiteral("21/03/2026"), QStringLiteral("10:00")),
         appointment(QStringLiteral("01/03/2026"), QStringLiteral("10:00"),
                     {{A::Ottemperata, QStringLiteral("Sì")}})});
    TfrmAgenda agenda;
    agenda.show();
    QStringList listed;
    // Each agenda line holds the 12-character code at position 4 and the 30-character client name
    // at 48, so these cuts rebuild the same code-and-name pairs that the grid gives from columns
    // 14 and 6.
    for (const QString &line : agenda.lstRecords->lines())
        listed << line.mid(4, 12) + QLatin1Char(' ') + line.mid(48, 30).trimmed();
    TfrmExpImminenti w(nullptr);
    w.show();
    QStringList grid;
    for (int r = 0; r < w.records()->rowCount(); ++r)
        grid << w.records()->cell(r, 14) + QLatin1Char(' ') + w.records()->cell(r, 6);
    AlertSound::setHandlerForTesting(nullptr);
    // Only three of the seven appointments qualify. 20/03 is in because its six days of notice
    // began on 14/03. 21/03 is beyond one day of notice, 01/03 is fulfilled, and the unreadable
    // date and the empty notice are dropped.
    const QStringList expected{"202603141830 rossi anna", "202603141830 Bianchi Luca",
                               "202603201000 Neri Carla"};
    // The grid keeps the reading order of equal codes; the list orders them by the rest of the line.
    QCOMPARE(grid, expected);
    QCOMPARE(listed, (QStringList{expected.at(1), expected.at(0), expected.at(2)}));
}

// The only appointment is a year before the calendar date, so the day grid is empty. The export
// must still write the heading row, which is the file's one <tr>, and then close the table and the
// document.
void TestAgendaGrids::emptyArchiveExportsHeadingsOnly()
{
    GridFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2025"), QStringLiteral("09:00"))});
    TfrmExpGiornaliere w(nullptr, Calendar);
    w.show();
    QCOMPARE(w.records()->rowCount(), 0);
    const QByteArray bytes = exportNow(w, f.folder);
    QCOMPARE(bytes.count("<tr>"), 1);
    QVERIFY(bytes.endsWith("</tr></table></body></html>"));
}

// Converts the export with a spreadsheet program and compares every cell it reads back, so the
// file must be understood as a spreadsheet and not only as text. The test is skipped where that
// program cannot be found.
void TestAgendaGrids::spreadsheetReadsBackTheGrid()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    GridFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("15/03/2026"), QStringLiteral("10:00"),
                                             {{A::Contatto, QStringLiteral("Caffè Lucia")},
                                              {A::Luogo, QStringLiteral("Carta & contanti")},
                                              {A::Ottemperata, QStringLiteral("Sì")}}),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:00"),
                                             {{A::Tipologia, QStringLiteral("Giulia")},
                                              {A::Note, QStringLiteral("Più corto <davanti>")}})});
    TfrmExpMensili w(nullptr, Calendar);
    w.show();
    exportNow(w, f.folder);

    QTemporaryDir out;
    QProcess lo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points into the temporary directory, so the converter keeps its profile there for this
    // run only.
    env.insert(QStringLiteral("HOME"), out.filePath(QStringLiteral("home")));
    lo.setProcessEnvironment(env);
    // The output goes to the temporary directory and is named after the input, which is why the
    // file opened below is Appuntamenti_Mensili.csv.
    lo.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"), QStringLiteral("--outdir"),
                       out.path(), f.folder.file(QStringLiteral("Appuntamenti_Mensili.xls"))});
    // Waits at most 180000 ms, three minutes, for the conversion to end.
    QVERIFY(lo.waitForFinished(180000));
    QFile csv(out.filePath(QStringLiteral("Appuntamenti_Mensili.csv")));
    // If the converted file cannot be opened, the converter's error output becomes the failure
    // message.
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(lo.readAllStandardError())));
    QList<QStringList> cells;
    for (const QString &line : QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        cells << line.split(QLatin1Char('\t'));
    // The export leaves out the N. column, so each line has 14 cells. Rows come sorted by date, so
    // 14/03 comes before 15/03 although it was written second. The values not set here, such as
    // Rossi Maria and 25,00, come from appointment().
    const QList<QStringList> expected{
        {"Data appuntamento", "Ora", "Parrucchiere", "Trattamenti richiesti", "Dettagli", "Cliente",
         "Telefono", "Cellulare", "E-mail", QStringLiteral("Modalità di pagamento"), "Importo",
         "Impegno assolto", "Note", "Codice univoco"},
        {"14/03/2026", "09:00", "Giulia", "Taglio e piega", "", "Rossi Maria", "", "3331234567", "", "",
         "25,00", "No", QStringLiteral("Più corto <davanti>"), "202603140900"},
        {"15/03/2026", "10:00", "", "Taglio e piega", "", QStringLiteral("Caffè Lucia"), "", "3331234567", "",
         "Carta & contanti", "25,00", QStringLiteral("Sì"), "", "202603151000"}};
    QCOMPARE(cells, expected);
}

QTEST_MAIN(TestAgendaGrids)
#include "tst_agenda_grids.moc"

/*
 * Checks the three appointment summary windows that share TRiepilogoImpegni. It covers which
 * archive records each window lists, the fixed-width layout of a line, the find box, printing, and
 * reopening a record by double-click. Tests pin today to 15/03/2026 with FixedToday, write
 * appointments in a chosen order with the fixtures, open a window through open() and read its list
 * through customers(). A reopened record comes back from chosen() or the static choose() as a
 * 1-based file position plus the record. One test uses that position to overwrite the record in
 * the archive and then lists it again.
 */
#include "Fixtures.h"
#include "ReportTestSupport.h"

#include "appointments/Assolti.h"
#include "appointments/Confermati.h"
#include "appointments/Scaduti.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/Win1252.h"
#include "ui/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace Fixtures;
using A = TSchedaAppuntamento;

namespace {

// Selects which summary window open() builds, so one data-driven test body can run against all
// three.
enum class Window { Confermati, Scaduti, Assolti };

// The caller owns the returned window. The final return is reached only for a value outside the
// three enumerators.
std::unique_ptr<TRiepilogoImpegni> open(Window w)
{
    switch (w) {
    case Window::Confermati:
        return std::make_unique<TfrmConfermati>(nullptr);
    case Window::Scaduti:
        return std::make_unique<TfrmScaduti>(nullptr);
    case Window::Assolti:
        return std::make_unique<TfrmAssolti>(nullptr);
    }
    return nullptr;
}

// The customer column of each listed line, in list order.
QStringList customers(const TListBox *list)
{
    QStringList names;
    // The customer column starts at 83 and is 30 wide. The 83 is made of 30 for "Data: dd/mm/yyyy
    // Ora: hh:mm  ", 42 for the cut or padded treatments and 11 for "  Cliente: ". Trimming
    // removes the padding.
    for (const QString &line : list->lines())
        names << line.mid(83, 30).trimmed();
    return names;
}

TSchedaAppuntamento booked(const QString &date, const QString &name, const QString &fulfilled)
{
    // The time is always 10:00, so only the date, customer and fulfilled text decide who each
    // window lists.
    return appointment(date, QStringLiteral("10:00"), {{A::Contatto, name}, {A::Ottemperata, fulfilled}});
}

// Writes a field's bytes as they stand, blanks included: a length byte, then the text.
void storeRaw(TSchedaAppuntamento &a, const Field &f, const QByteArray &bytes)
{
    // The length byte goes at the field's offset and the text right after it, with no padding or
    // trimming, so damaged or empty dates are stored exactly as given. An empty array stores
    // length 0 and copies nothing.
    a.data()[f.offset] = char(bytes.size());
    std::memcpy(a.data() + f.offset + 1, bytes.constData(), std::size_t(bytes.size()));
}

// Today is 15/03/2026 for every test.
class FixedToday {
public:
    // Holds the test clock for the object's lifetime. The destructor passes an invalid QDateTime,
    // clearing the test value when the test's scope ends.
    FixedToday() { Clock::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(9, 30))); }
    ~FixedToday() { Clock::setNowForTesting(QDateTime()); }
};

} // namespace

// Declared so that addColumn and QFETCH can carry a Window and a Values list.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Fixtures::Values)

class TestRiepiloghi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whoIsListed_data();
    void whoIsListed();
    void lineFormat_data();
    void lineFormat();
    void emptyArchiveAndFind_data();
    void emptyArchiveAndFind();
    void findInList_data();
    void findInList();
    void enterInFindFieldGoesToTrova();
    void reopeningTakesTheLaterOfEqualLines();
    void reopenedPositionIsTheOneSaved();
    void chooseHandsBackTheRecord();
    void reopeningFailureClosesSilently();
    void closeEmptiesTheList();
    void printsTitleAndLinesInListOrder_data();
    void printsTitleAndLinesInListOrder();
    void damagedDateDoesNotHideLaterExpired_data();
    void damagedDateDoesNotHideLaterExpired();
    void unreadableArchiveIsTold_data();
    void unreadableArchiveIsTold();
};

void TestRiepiloghi::whoIsListed_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("listed");
    // With today at 15/03/2026, the to-fulfil list takes every record whose fulfilled text is
    // exactly "No", whatever its date. The expired list takes only those dated before today, so
    // "Oggi" is out. The fulfilled list takes exactly "Sì", future dates included. The texts "no",
    // "NO", "Si" and empty appear in none of the three lists.
    QTest::newRow("to fulfil") << Window::Confermati << "TfrmConfermati"
                               << " Riepilogo impegni da assolvere"
                               << QStringList{"Ieri", "Oggi", "Futuro", "Passato"};
    QTest::newRow("expired") << Window::Scaduti << "TfrmScaduti"
                             << " Riepilogo impegni scaduti e non assolti" << QStringList{"Ieri", "Passato"};
    QTest::newRow("fulfilled") << Window::Assolti << "TfrmAssolti"
                               << " Riepilogo impegni assolti"
                               << QStringList{"Assolto anno scorso", "Assolto domani"};
}

void TestRiepiloghi::whoIsListed()
{
    QFETCH(Window, window);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    FixedToday today;
    MessageLog log;
    TempProgramFolder folder;
    // File order is not date order: the summaries keep the file's.
    writeAppointments(
        folder, {booked("14/03/2026", "Ieri", "No"), booked("15/03/2026", "Oggi", "No"),
                 booked("10/05/2025", "Assolto anno scorso", "Sì"), booked("20/04/2026", "Futuro", "No"),
                 booked("01/02/2024", "Passato", "No"), booked("01/01/2020", "Minuscolo", "no"),
                 booked("02/01/2020", "Maiuscolo", "NO"), booked("03/01/2020", "Senza accento", "Si"),
                 booked("04/01/2020", "Vuoto", ""), booked("16/03/2026", "Assolto domani", "Sì")});
    auto w = open(window);
    w->show();
    QCOMPARE(w->objectName(), className);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(customers(w->lstRecords), listed);
    // On opening, no line is selected, the find box is empty, the double-click hint is shown and
    // no message appears.
    QCOMPARE(w->lstRecords->selectedRow(), -1);
    QCOMPARE(w->txtTrova->text(), QString());
    QCOMPARE(w->lblRigo03->text(),
             QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    QCOMPARE(log.count(), 0);
}

void TestRiepiloghi::lineFormat_data()
{
    QTest::addColumn<Fixtures::Values>("values");
    QTest::addColumn<QString>("line");
    // 35 characters, so the 30-wide customer column must drop the last five.
    const QString name35 = QStringLiteral("Abcdefghijklmnopqrstuvwxyz123456789");
    // "Taglio e piega" (14) plus 28 blanks fills the 42-wide treatments column. The 14-wide mobile
    // column is 10 digits plus 4 blanks, and the amount follows "€ " unpadded.
    QTest::newRow("name cut to 30 then the mobile")
        << Values{{A::Contatto, name35}}
        << QStringLiteral("Data: 07/03/2026  Ora: 09:30  Taglio e piega") + QString(28, ' ') +
               QStringLiteral("  Cliente: Abcdefghijklmnopqrstuvwxyz1234  Cel. 3331234567    "
                              "  Importo: € 25,00");
    // Over-long treatments stop at 42 characters ("…trattament") and the 17-digit mobile stops at
    // 14, while the amount 1250,50 is never cut.
    QTest::newRow("treatments and mobile cut, amount at full length")
        << Values{{A::Causale, QStringLiteral("Colore, taglio scalato, piega e trattamento ristrutturante")},
                  {A::Contatto, QStringLiteral("Neri Èlena")},
                  {A::Cel, QStringLiteral("00393331234567890")},
                  {A::Importo, QStringLiteral("1250,50")}}
        << QStringLiteral("Data: 07/03/2026  Ora: 09:30  Colore, taglio scalato, piega e trattament"
                          "  Cliente: Neri Èlena") +
               QString(20, ' ') + QStringLiteral("  Cel. 00393331234567  Importo: € 1250,50");
    // A bare ":" time is padded to 5, so six blanks follow it before the treatments. The other
    // fields are padded as 9 + 33 for "Piega € 5", 2 + 28 for "Bo" and 1 + 13 for "3".
    QTest::newRow("short fields padded, empty time")
        << Values{{A::Ora, QStringLiteral(":")},
                  {A::Causale, QStringLiteral("Piega € 5")},
                  {A::Contatto, QStringLiteral("Bo")},
                  {A::Cel, QStringLiteral("3")},
                  {A::Importo, QStringLiteral("0,00")}}
        << QStringLiteral("Data: 07/03/2026  Ora: :      Piega € 5") + QString(33, ' ') +
               QStringLiteral("  Cliente: Bo") + QString(28, ' ') + QStringLiteral("  Cel. 3") +
               QString(13, ' ') + QStringLiteral("  Importo: € 0,00");
}

void TestRiepiloghi::lineFormat()
{
    QFETCH(Fixtures::Values, values);
    QFETCH(QString, line);
    FixedToday today;
    TempProgramFolder folder;
    writeAppointments(folder, {appointment("07/03/2026", "09:30", values)});
    // The to-fulfil window lists the single unfulfilled record whatever its date, so the line can
    // be checked in any case.
    TfrmConfermati w(nullptr);
    w.show();
    QCOMPARE(w.lstRecords->count(), 1);
    QCOMPARE(w.lstRecords->line(0), line);
}

void TestRiepiloghi::emptyArchiveAndFind_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("to fulfil") << Window::Confermati;
    QTest::newRow("expired") << Window::Scaduti;
    QTest::newRow("fulfilled") << Window::Assolti;
}

void TestRiepiloghi::emptyArchiveAndFind()
{
    QFETCH(Window, window);
    MessageLog log;
    TempProgramFolder folder;
    auto w = open(window);
    w->show();
    QCOMPARE(w->lstRecords->count(), 0);
    QCOMPARE(log.count(), 0);
    QCOMPARE(folder.read(QString::fromLatin1(A::FileName)).size(), 0); // created empty
    // Searching an empty list answers with one plain message instead of doing nothing.
    w->txtTrova->setText(QStringLiteral("rossi"));
    w->btnTrova->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestRiepiloghi::findInList_data()
{
    // The list: 0 Bianchi Anna, 1 MARIA ROSSI, 2 Èlena Verdi, 3 Rossi Paola.
    QTest::addColumn<int>("selectedFirst");
    QTest::addColumn<QStringList>("texts"); // typed before each press of Trova
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("lower case finds capitals, walks and wraps")
        << -1 << QStringList{"rossi", "rossi", "rossi"} << QList<int>{1, 3, 1};
    QTest::newRow("changed text restarts from the top")
        << -1 << QStringList{"rossi", "rossi", "anna"} << QList<int>{1, 3, 0};
    QTest::newRow("new text tests the selected line too") << 3 << QStringList{"paola"} << QList<int>{3};
    QTest::newRow("same text, one match, stays") << -1 << QStringList{"anna", "anna"} << QList<int>{0, 0};
    QTest::newRow("lower-case accent does not find its capital")
        << 1 << QStringList{"èlena"} << QList<int>{1};
    QTest::newRow("accent as stored") << -1 << QStringList{"Èlena"} << QList<int>{2};
    QTest::newRow("nothing selected, no match: first line") << -1 << QStringList{"nessuno"} << QList<int>{0};
    QTest::newRow("empty text matches nothing") << 2 << QStringList{"", ""} << QList<int>{2, 2};
    QTest::newRow("untrimmed text") << -1 << QStringList{"  rossi"} << QList<int>{0};
}

void TestRiepiloghi::findInList()
{
    QFETCH(int, selectedFirst);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, selected);
    FixedToday today;
    MessageLog log;
    TempProgramFolder folder;
    writeAppointments(folder,
                      {booked("01/03/2026", "Bianchi Anna", "No"), booked("02/03/2026", "MARIA ROSSI", "No"),
                       booked("03/03/2026", "Èlena Verdi", "No"), booked("04/03/2026", "Rossi Paola", "No")});
    TfrmConfermati w(nullptr);
    w.show();
    QCOMPARE(w.lstRecords->count(), 4);
    if (selectedFirst >= 0)
        w.lstRecords->selectRow(selectedFirst);
    for (int i = 0; i < texts.size(); ++i) {
        w.txtTrova->setText(texts.at(i));
        w.btnTrova->click();
        QCOMPARE(w.lstRecords->selectedRow(), selected.at(i));
    }
    QCOMPARE(log.count(), 0); // "not found" shows nothing
}

void TestRiepiloghi::enterInFindFieldGoesToTrova()
{
    FixedToday today;
    TempProgramFolder folder;
    writeAppointments(folder,
                      {booked("01/03/2026", "Bianchi Anna", "No"), booked("02/03/2026", "Rossi", "No")});
    TfrmScaduti w(nullptr);
    w.show();
    // The window must be active so that focus and key clicks reach the find field.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.txtTrova);
    QTest::keyClicks(w.txtTrova, "rossi");
    // Return in the find field only moves focus to Trova. The second Return, on the button, runs
    // the search.
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.btnTrova);
    QCOMPARE(w.lstRecords->selectedRow(), -1); // Enter alone does not search
    QTest::keyClick(w.btnTrova, Qt::Key_Return);
    QCOMPARE(w.lstRecords->selectedRow(), 1);
}

void TestRiepiloghi::reopeningTakesTheLaterOfEqualLines()
{
    FixedToday today;
    TempProgramFolder folder;
    // Records 2 and 4 give the same line; they differ in fields the line does not show, and the later
    // one is fulfilled: every record is compared, whatever the window lists.
    writeAppointments(folder,
                      {booked("01/03/2026", "Bianchi Anna", "No"),
                       appointment("05/03/2026", "09:00", {{A::Tipologia, "Giulia"}, {A::Note, "primo"}}),
                       booked("06/03/2026", "Verdi Ugo", "No"),
                       appointment("05/03/2026", "09:00",
                                   {{A::Tipologia, "Paola"}, {A::Note, "secondo"}, {A::Ottemperata, "Sì"}})});
    TfrmScaduti w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.lstRecords->count(), 3);
    doubleClick(w.lstRecords, 1);
    // The double-click accepts the dialog and hides it.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(w.chosen());
    // Positions are 1-based in file order. The later of the two equal records (4) is returned, and
    // its fields show it is not the record that was listed.
    QCOMPARE(w.chosen()->position, 4);
    QCOMPARE(w.chosen()->record.text(A::Note), QStringLiteral("secondo"));
    QCOMPARE(w.chosen()->record.text(A::Tipologia), QStringLiteral("Paola"));
    QCOMPARE(w.chosen()->record.yesNo(A::Ottemperata), YesNo::Yes);
    QCOMPARE(w.lstRecords->count(), 0); // closing empties the list
}

void TestRiepiloghi::reopenedPositionIsTheOneSaved()
{
    // Two identical appointments to fulfil: the reopened one is the later, and ticking it and saving
    // at the position handed back changes that record only.
    FixedToday today;
    TempProgramFolder folder;
    const TSchedaAppuntamento same = appointment("20/03/2026", "11:15", {{A::Contatto, "Rossi Maria"}});
    // Positions 2 and 3 hold the same bytes, so the to-fulfil window shows two equal lines.
    writeAppointments(folder, {booked("18/03/2026", "Bianchi Anna", "No"), same, same,
                               booked("19/03/2026", "Verdi Ugo", "No")});
    const QByteArray before = folder.read(QString::fromLatin1(A::FileName));
    // Declared outside the block so the choice outlives the window, which is destroyed when the
    // block ends.
    std::optional<Chosen<TSchedaAppuntamento>> chosen;
    {
        TfrmConfermati w(nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lstRecords->line(1), w.lstRecords->line(2));
        doubleClick(w.lstRecords, 1);
        chosen = w.chosen();
    }
    QVERIFY(chosen);
    QCOMPARE(chosen->position, 3);
    TSchedaAppuntamento saved = chosen->record;
    saved.setYesNo(A::Ottemperata, true);
    {
        // Scoped so that the file object is gone before the archive bytes are read back.
        RecordFile file = RecordFile::open<TSchedaAppuntamento>();
        file.overwriteAt(chosen->position, saved.data());
    }
    const QByteArray after = folder.read(QString::fromLatin1(A::FileName));
    QCOMPARE(after.size(), before.size());
    // Only the slice at k = 2 (position 3) differs; the other three records are byte-identical.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(after.mid(k * A::Size, A::Size) == before.mid(k * A::Size, A::Size), k != 2);

    TfrmConfermati pending(nullptr);
    pending.show();
    // "Rossi Maria" now appears once in each list: the untouched copy is still to fulfil, and the
    // saved one is fulfilled.
    QCOMPARE(customers(pending.lstRecords), (QStringList{"Bianchi Anna", "Rossi Maria", "Verdi Ugo"}));
    TfrmAssolti done(nullptr);
    done.show();
    QCOMPARE(customers(done.lstRecords), QStringList{"Rossi Maria"});
}

void TestRiepiloghi::chooseHandsBackTheRecord()
{
    FixedToday today;
    TempProgramFolder folder;
    writeAppointments(
        folder, {booked("01/03/2026", "Bianchi Anna", "Sì"), booked("02/03/2026", "Rossi Paola", "Sì")});
    // Passed as the parent, to check that choose() gives the dialog this owner.
    QWidget owner;
    QWidget *parent = nullptr;
    TestInput::whenModal([&](QWidget *d) {
        auto *w = qobject_cast<TfrmAssolti *>(d);
        QVERIFY(w);
        parent = w->parentWidget();
        doubleClick(w->lstRecords, 1);
    });
    const auto chosen = TfrmAssolti::choose(&owner);
    QCOMPARE(parent, &owner);
    QVERIFY(chosen);
    QCOMPARE(chosen->position, 2);
    QCOMPARE(chosen->record.text(A::Contatto), QStringLiteral("Rossi Paola"));
    // No modal dialog is left open after choose() returns.
    QVERIFY(!QApplication::activeModalWidget());

    // Closing with "Chiudi" picks nothing.
    TestInput::whenModal([](QWidget *d) { qobject_cast<TfrmAssolti *>(d)->btnChiudi->click(); });
    // With the dialog closed by Chiudi, choose() hands back an empty result.
    QVERIFY(!TfrmAssolti::choose(&owner));
}

void TestRiepiloghi::reopeningFailureClosesSilently()
{
    FixedToday today;
    MessageLog log;
    TempProgramFolder folder;
    writeAppointments(folder, {booked("01/03/2026", "Bianchi Anna", "No")});
    TfrmConfermati w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.lstRecords->count(), 1);
    // The archive is gone by the time the line is chosen.
    folder.write("file", "x");
    // The program folder now lies under a regular file, so the archive cannot be opened once the
    // list has been filled.
    ProgramFolder::setPathForTesting(folder.file("file/sub"));
    doubleClick(w.lstRecords, 0);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.chosen());
    // The window still closes, nothing is chosen and no message is shown.
    QCOMPARE(log.count(), 0);
}

void TestRiepiloghi::closeEmptiesTheList()
{
    FixedToday today;
    TempProgramFolder folder;
    writeAppointments(folder, {booked("01/03/2026", "Bianchi Anna", "No")});
    TfrmConfermati w(nullptr);
    w.show();
    QCOMPARE(w.lstRecords->count(), 1);
    // Closing with Chiudi hides the window, empties the list and chooses nothing.
    w.btnChiudi->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.lstRecords->count(), 0);
    QVERIFY(!w.chosen());
}

void TestRiepiloghi::printsTitleAndLinesInListOrder_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");
    // All three records are unfulfilled, two are dated before 15/03/2026 and none is fulfilled,
    // which gives the counts 3, 2 and 0.
    QTest::newRow("to fulfil") << Window::Confermati << "Riepilogo impegni da assolvere" << 3;
    QTest::newRow("expired") << Window::Scaduti << "Riepilogo impegni scaduti e non assolti" << 2;
    QTest::newRow("fulfilled, empty list") << Window::Assolti << "Riepilogo impegni assolti" << 0;
}

void TestRiepiloghi::printsTitleAndLinesInListOrder()
{
    QFETCH(Window, window);
    QFETCH(QString, title);
    QFETCH(int, lines);
    FixedToday today;
    TempProgramFolder folder;
    writeAppointments(
        folder,
        {appointment("10/03/2026", "09:00", {{A::Contatto, "Zanetti Ugo"}}),
         appointment("01/02/2026", "16:30",
                     {{A::Contatto, "Neri Èlena"}, {A::Causale, "Colore e piega"}, {A::Importo, "42,50"}}),
         appointment("30/03/2026", "08:15", {{A::Contatto, "Amato Pia"}})});
    auto w = open(window);
    w->show();
    QCOMPARE(w->lstRecords->count(), lines);
    if (lines > 0)
        w->lstRecords->selectRow(lines - 1); // the selection does not limit the print
    QStringList expected{title};
    for (const QString &line : w->lstRecords->lines())
        expected << line.simplified();
    expected << QStringLiteral("Stampa eseguita in data 15/03/2026");
    QCOMPARE(printedText(w->btnStampa), expected);
}

void TestRiepiloghi::damagedDateDoesNotHideLaterExpired_data()
{
    QTest::addColumn<QByteArray>("storedDate");
    // Each row stores a date in the second record that cannot be read as dd/mm/yyyy.
    QTest::newRow("no such day") << QByteArray("31/02/2026");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other separators") << QByteArray("14-03-2026");
    QTest::newRow("two-digit year") << QByteArray("14/03/26");
    QTest::newRow("letters") << QByteArray("l4/03/2026");
    QTest::newRow("bytes of another kind") << QByteArray("\x01\xFF\x80/03/2026");
}

void TestRiepiloghi::damagedDateDoesNotHideLaterExpired()
{
    QFETCH(QByteArray, storedDate);
    FixedToday today;
    MessageLog log;
    TempProgramFolder folder;
    TSchedaAppuntamento damaged = booked("01/03/2026", "Danneggiata", "No");
    storeRaw(damaged, A::Data, storedDate);
    writeAppointments(folder,
                      {booked("01/03/2026", "Prima", "No"), damaged, booked("20/03/2026", "Futura", "No"),
                       booked(" 2/3/2026 ", "Dopo", "No"), booked("14/03/2026", "Ultima", "No")});
    TfrmScaduti w(nullptr);
    w.show();
    // The damaged record is left out without a message, and the records after it are still
    // checked.
    QCOMPARE(customers(w.lstRecords), (QStringList{"Prima", "Dopo", "Ultima"}));
    QCOMPARE(log.count(), 0);
}

// Runs against the same three windows as emptyArchiveAndFind.
void TestRiepiloghi::unreadableArchiveIsTold_data() { emptyArchiveAndFind_data(); }

void TestRiepiloghi::unreadableArchiveIsTold()
{
    QFETCH(Window, window);
    FixedToday today;
    MessageLog log;
    TempProgramFolder folder;
    // A program folder under a regular file: the archive can be neither opened nor created.
    folder.write("file", "x");
    ProgramFolder::setPathForTesting(folder.file("file/sub"));
    auto w = open(window);
    w->show();
    // The list stays empty and one plain access message is shown, yet the window still opens.
    QCOMPARE(w->lstRecords->count(), 0);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, Messages::accessText());
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TestRiepiloghi)
#include "tst_riepiloghi.moc"

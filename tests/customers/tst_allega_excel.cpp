/*
 * Exercises the treatment history window that the customer card opens for the customer saved at
 * position 7. The window reads fixed-size records from "Trattamenti_Cliente_7.tsr", lists them in
 * file order as padded text lines and sums their amounts into a euro total. It edits or appends
 * records through a separate entry panel. Tests write the history file directly, open the window
 * on a Card, drive its buttons and keys, and read the file back record by record. The clock is
 * fixed for date and time stamping and for printing, and cleanup() clears it after each test.
 */
#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "customers/AllegaExcel.h"
#include "customers/Clienti.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Clock.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using T = TSchedaTrattamento;

namespace {

// The history file name carries the card position, which is 7 in Card.
const QString kFile = QStringLiteral("Trattamenti_Cliente_7.tsr");

// Builds one record with the five fields the window lists; the byte layout itself belongs to
// TSchedaTrattamento.
T treatment(const QString &date, const QString &time, const QString &services, const QString &hairdresser,
            const QString &amount)
{
    T t;
    t.setText(T::Data, date);
    t.setText(T::Ora, time);
    t.setText(T::Trattamenti, services);
    t.setText(T::Parrucchiere, hairdresser);
    t.setText(T::Importo, amount);
    return t;
}

// Concatenates whole records with no header, in the given order, so each test's list order is this
// order.
void writeHistory(const TempProgramFolder &folder, const QList<T> &treatments)
{
    QByteArray bytes;
    for (const T &t : treatments)
        bytes.append(t.data(), T::Size);
    folder.write(kFile, bytes);
}

// Cuts the file into whole records and ignores trailing bytes shorter than one record; with
// 113-byte records, 230 bytes give two records.
QList<T> readHistory(const TempProgramFolder &folder)
{
    const QByteArray bytes = folder.read(kFile);
    QList<T> list;
    for (qsizetype at = 0; at + T::Size <= bytes.size(); at += T::Size)
        list << T(RecordView(bytes.constData() + at));
    return list;
}

// The customer card the history is opened from: saved at position 7, and what it hands the history.
struct Card {
    TfrmClienti card;
    // The blanks around the name show that the window trims it for its title.
    const QString name = QStringLiteral("  Rossi Maria ");
    // Position 7 is what makes the window use kFile.
    const int position = 7;
    Card()
    {
        card.txtCliente->setText(name);
        card.setPosition(position);
    }
};

// Focus checks need an active window, since the focus widget is reported only for the active one;
// the wait fails the test if activation never happens.
void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Samples the field's background from a grab of the widget, at one point six pixels in from its
// right edge and at half its height.
QColor fieldColour(QLineEdit *e) { return e->grab().toImage().pixelColor(e->width() - 6, e->height() / 2); }

} // namespace

class TestAllegaExcel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs cleanup after each test function, so a fixed time from one test never leaks into the
    // next.
    void cleanup() { Clock::setNowForTesting(QDateTime()); }

    void noTreatments();
    void listAndTotal_data();
    void listAndTotal();
    void lineFormat();
    void amountTyping_data();
    void amountTyping();
    void saveTwiceLeavesOneEntry();
    void requiredFields_data();
    void requiredFields();
    void changeEditsTheLaterOfTwoEqualEntries();
    void changeNeedsAListAndASelection();
    void saveFailureKeepsTheFields();
    void findInHistory();
    void dateAndTimePictures();
    void printedBody();
    void entryChainAndFieldLook();
    void openedFromTheCard();
    void printsTheHistoryWithItsTotal_data();
    void printsTheHistoryWithItsTotal();
    void changeFailureClosesSilently();
};

// With no file yet, opening creates an empty history file and shows an empty list, a zero total,
// the trimmed name in the title and the file path; the list panel is shown and the entry panel is
// hidden.
void TestAllegaExcel::noTreatments()
{
    TempProgramFolder folder;
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    QVERIFY(QFileInfo::exists(folder.file(kFile)));
    QCOMPARE(QFileInfo(folder.file(kFile)).size(), 0);
    QCOMPARE(dlg.lstRecords->count(), 0);
    QCOMPARE(dlg.lblTotale->text(), QStringLiteral("€ 0,00"));
    QCOMPARE(dlg.lblTitolo->text(), QStringLiteral("Trattamenti di Rossi Maria"));
    QCOMPARE(dlg.lblFile->text(), folder.file(kFile));
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(!dlg.panCosti->isVisible());
}

// Each row lists amounts in file order; an amount that is empty or not a number is left out of
// both the list and the total.
void TestAllegaExcel::listAndTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("listed"); // the services of the listed lines, in order
    QTest::addColumn<QString>("total");
    QTest::newRow("three treatments")
        << QStringList{"10,00", "15,50", "0,25"} << QStringList{"s1", "s2", "s3"} << "€ 25,75";
    QTest::newRow("empty amount skipped")
        << QStringList{"10,00", "", "5,00"} << QStringList{"s1", "s3"} << "€ 15,00";
    // A damaged amount is skipped and the rest still counts.
    QTest::newRow("damaged amount skipped")
        << QStringList{"10,00", "1,2,3", "5,00", "abc", "0,50"} << QStringList{"s1", "s3", "s5"} << "€ 15,50";
    // Amounts without two decimals still count: 7 + 7,5 gives 14,50.
    QTest::newRow("amounts as typed long ago")
        << QStringList{"7", "7,5"} << QStringList{"s1", "s2"} << "€ 14,50";
    // Ten amounts of 0,10 must show exactly € 1,00.
    QTest::newRow("binary sum") << QStringList(10, "0,10")
                                << QStringList{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}
                                << "€ 1,00";
}

// Every record gets the same date and time, so the services column starts at a fixed offset and
// its 50 characters can be cut from each line.
void TestAllegaExcel::listAndTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, listed);
    QFETCH(QString, total);
    TempProgramFolder folder;
    QList<T> history;
    for (int i = 0; i < amounts.size(); ++i)
        history << treatment("01/02/2026", "10:00", QStringLiteral("s%1").arg(i + 1), "Gino", amounts.at(i));
    writeHistory(folder, history);
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    QStringList services;
    for (const QString &line : dlg.lstRecords->lines())
        services
            << line.mid(QStringLiteral("Data: 01/02/2026   Ora: 10:00   Servizi: ").size(), 50).trimmed();
    QCOMPARE(services, listed);
    QCOMPARE(dlg.lblTotale->text(), total);
    // No line is selected after loading.
    QCOMPARE(dlg.lstRecords->selectedRow(), -1);
}

// Each line pads date to 10, time to 5, services to 50 and hairdresser to 28 characters, with a
// three-blank gap after date and time and a two-blank gap after services and hairdresser. Date,
// time and amount keep their stored form, and the amount is not padded. Example: "Ada" gets 25
// blanks to reach 28.
void TestAllegaExcel::lineFormat()
{
    TempProgramFolder folder;
    // 49 letters and a final "!" make exactly 50 characters, so the last one shows the column is
    // not cut short.
    const QString services50 = QString(49, QLatin1Char('t')) + QLatin1Char('!');
    writeHistory(folder, {treatment("5/3/2026", "9:5", services50, "Parrucchiere dal nome lungo!", "25,00"),
                          treatment("05/03/2026", "09:30", "Piega", "Ada", "12,5")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    QCOMPARE(dlg.lstRecords->line(0),
             QStringLiteral("Data: 5/3/2026     Ora: 9:5     Servizi: ") + services50 +
                 QStringLiteral("  Parrucchiere: Parrucchiere dal nome lungo!  Costo: € 25,00"));
    QCOMPARE(dlg.lstRecords->line(1), QStringLiteral("Data: 05/03/2026   Ora: 09:30   Servizi: Piega") +
                                          QString(45, ' ') + QStringLiteral("  Parrucchiere: Ada") +
                                          QString(25, ' ') + QStringLiteral("  Costo: € 12,5"));
}

// typed is what is keyed, shown is what the field holds while typing, and left is what it holds
// once Return leaves it. Only digits and commas are accepted. Leaving rewrites the amount with two
// decimals, or as 0,00 when it cannot be read. Example: "12,125" leaves as "12,13", and "1,2,3" as
// "0,00".
void TestAllegaExcel::amountTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    QTest::newRow("whole") << "7"
                           << "7"
                           << "7,00";
    QTest::newRow("one decimal") << "7,5"
                                 << "7,5"
                                 << "7,50";
    QTest::newRow("three decimals") << "12,125"
                                    << "12,125"
                                    << "12,13";
    QTest::newRow("zero") << "0"
                          << "0"
                          << "0,00";
    QTest::newRow("blank") << ""
                           << ""
                           << "0,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "1,2,3"
                                << "0,00";
    QTest::newRow("letters, minus and full stop discarded") << "a-1.5 x"
                                                            << "15"
                                                            << "15,00";
}

void TestAllegaExcel::amountTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    TempProgramFolder folder;
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    activate(&dlg);
    // Adding a new entry starts the amount at 0,00.
    dlg.btnAggiungi->click();
    QCOMPARE(dlg.txtImporto->text(), QStringLiteral("0,00"));
    dlg.txtImporto->setFocus();
    // Select-all and Backspace empty the field, so the typed keys are all it holds.
    dlg.txtImporto->selectAll();
    QTest::keyClick(dlg.txtImporto, Qt::Key_Backspace);
    QTest::keyClicks(dlg.txtImporto, typed);
    QCOMPARE(dlg.txtImporto->text(), shown);
    QTest::keyClick(dlg.txtImporto, Qt::Key_Return); // leaves the field for txtData
    QCOMPARE(QApplication::focusWidget(), dlg.txtData);
    QCOMPARE(dlg.txtImporto->text(), left);
}

void TestAllegaExcel::saveTwiceLeavesOneEntry()
{
    MessageLog log;
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    dlg.btnAggiungi->click();
    QVERIFY(dlg.panCosti->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
    // A new entry has no position until it is saved.
    QCOMPARE(dlg.lblPosizione->text(), QString());
    dlg.txtData->setText("02/01/2026");
    dlg.txtOra->setText("10:30");
    dlg.txtTrattamenti->setText(QString(60, QLatin1Char('x')));
    dlg.txtParrucchiere->setText("  Bruno ");
    dlg.txtImporto->setText("35,00");
    // The first save appends the record after the one already in the file, so the position reads
    // 2.
    dlg.btnSalva->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Information);
    QCOMPARE(log.last().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(dlg.lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(dlg.panCosti->isVisible()); // the entry panel stays
    // A second save of the same entry updates record 2 instead of appending, as the file size of
    // two records shows below.
    dlg.txtImporto->setText("36,00");
    dlg.btnSalva->click();
    QCOMPARE(log.last().text,
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(dlg.lblPosizione->text(), QStringLiteral("2"));
    const QList<T> history = readHistory(folder);
    QCOMPARE(history.size(), 2);
    QCOMPARE(folder.read(kFile).size(), 2 * 113);
    QCOMPARE(history.at(0).text(T::Trattamenti), QStringLiteral("Taglio"));
    QCOMPARE(history.at(1).text(T::Data), QStringLiteral("02/01/2026"));
    // The 60 typed letters are stored as 50, the width of the services field.
    QCOMPARE(history.at(1).text(T::Trattamenti), QString(50, QLatin1Char('x')));
    QCOMPARE(history.at(1).text(T::Importo), QStringLiteral("36,00"));
    // The hairdresser was stored trimmed: length byte 5.
    QCOMPARE(int(folder.read(kFile).at(113 + T::Parrucchiere.offset)), 5);
}

void TestAllegaExcel::requiredFields_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    QTest::newRow("date")
        << QStringList{"txtData", "txtOra"} << "txtData"
        << "Attenzione: per salvare la scheda è necessario indicare la data in cui è stato effettuato "
           "il servizio.";
    QTest::newRow("time before services")
        << QStringList{"txtOra", "txtTrattamenti"} << "txtOra"
        << "Attenzione: per salvare la scheda è necessario indicare l'ora in cui è "
           "stato effettuato il servizio.";
    QTest::newRow("services")
        << QStringList{"txtTrattamenti", "txtImporto"} << "txtTrattamenti"
        << "Attenzione: per salvare la scheda è necessario indicare i trattamenti effettuati.";
    QTest::newRow("hairdresser")
        << QStringList{"txtParrucchiere"} << "txtParrucchiere"
        << "Attenzione: per salvare la scheda è necessario indicare il nome del parrucchiere "
           "che ha effettuato il trattamento.";
    QTest::newRow("amount")
        << QStringList{"txtImporto"} << "txtImporto"
        << "Attenzione: per salvare la scheda è necessario indicare l'importo pagato dal cliente.";
}

// Blank fields get three blanks, so trimming is what makes them empty. The fields are checked in
// the order date, time, services, hairdresser, amount, and only the first empty one is reported
// and focused. Example: with time and services blank, the time warning appears and txtOra gets
// focus.
void TestAllegaExcel::requiredFields()
{
    QFETCH(QStringList, empty);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    MessageLog log;
    TempProgramFolder folder;
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    activate(&dlg);
    dlg.btnAggiungi->click();
    for (const char *name : {"txtData", "txtOra", "txtTrattamenti", "txtParrucchiere", "txtImporto"}) {
        auto *e = dlg.findChild<QLineEdit *>(name);
        e->setText(empty.contains(QLatin1String(name)) ? QStringLiteral("   ") : QStringLiteral("1"));
    }
    dlg.btnSalva->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text, warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Nothing is written when a field is missing.
    QCOMPARE(folder.read(kFile).size(), 0);
}

void TestAllegaExcel::changeEditsTheLaterOfTwoEqualEntries()
{
    MessageLog log;
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00"),
                          treatment("02/01/2026", "09:00", "Colore", "Ada", "30,00"),
                          treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    // Rows 0 and 2 show identical lines.
    QCOMPARE(dlg.lstRecords->line(0), dlg.lstRecords->line(2));
    dlg.lstRecords->selectRow(0);
    dlg.btnModifica->click();
    QVERIFY(dlg.panCosti->isVisible());
    // Selecting row 0 opens position 3: with two equal lines the window edits the later record,
    // and the earlier one keeps "Taglio".
    QCOMPARE(dlg.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(dlg.txtData->text(), QStringLiteral("01/01/2026"));
    QCOMPARE(dlg.txtOra->text(), QStringLiteral("09:00"));
    QCOMPARE(dlg.txtTrattamenti->text(), QStringLiteral("Taglio"));
    QCOMPARE(dlg.txtParrucchiere->text(), QStringLiteral("Ada"));
    QCOMPARE(dlg.txtImporto->text(), QStringLiteral("20,00"));
    dlg.txtTrattamenti->setText("Taglio e piega");
    dlg.btnSalva->click();
    QCOMPARE(log.last().text,
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    const QList<T> history = readHistory(folder);
    QCOMPARE(history.size(), 3);
    QCOMPARE(history.at(0).text(T::Trattamenti), QStringLiteral("Taglio"));
    QCOMPARE(history.at(2).text(T::Trattamenti), QStringLiteral("Taglio e piega"));
}

void TestAllegaExcel::changeNeedsAListAndASelection()
{
    MessageLog log;
    TempProgramFolder folder;
    Card c;
    {
        TfrmAllegaExcel dlg(&c.card, c.name, c.position);
        dlg.show();
        // With an empty list, Modifica only informs and stays on the list panel.
        dlg.btnModifica->click();
        QCOMPARE(log.last().kind, Messages::Kind::Information);
        QCOMPARE(log.last().text,
                 QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce."));
        QVERIFY(dlg.panContainer->isVisible());
    }
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00")});
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    // With entries but no selection, Modifica warns and still stays on the list panel.
    dlg.btnModifica->click();
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text,
             QStringLiteral(
                 "Attenzione: selezionare una voce dall'elenco prima di premere il pulsante di modifica."));
    QVERIFY(dlg.panContainer->isVisible());
}

void TestAllegaExcel::saveFailureKeepsTheFields()
{
    MessageLog log;
    TempProgramFolder folder;
    QDir().mkpath(folder.file(kFile)); // a folder where the treatment file should be
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    // Loading a folder as the history shows no message and lists nothing.
    QCOMPARE(log.count(), 0); // the filling fails silently
    QCOMPARE(dlg.lstRecords->count(), 0);
    dlg.btnAggiungi->click();
    dlg.txtData->setText("03/03/2026");
    dlg.txtOra->setText("11:00");
    dlg.txtTrattamenti->setText("Taglio");
    // The amount is left at the 0,00 set by Aggiungi, so every field is filled and the save
    // reaches the file, which fails with the access warning.
    dlg.txtParrucchiere->setText("Ada");
    dlg.btnSalva->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text, Messages::accessText());
    // The failed save gives no position and keeps the typed fields for another try.
    QCOMPARE(dlg.lblPosizione->text(), QString());
    QCOMPARE(dlg.txtTrattamenti->text(), QStringLiteral("Taglio"));
}

void TestAllegaExcel::findInHistory()
{
    MessageLog log;
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00"),
                          treatment("02/01/2026", "09:00", "Colore", "Bruno", "30,00"),
                          treatment("03/01/2026", "09:00", "TAGLIO corto", "Ada", "20,00")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    activate(&dlg);
    // The search field has focus when the window becomes active.
    QCOMPARE(QApplication::focusWidget(), dlg.txtTrova);
    // The search ignores case, starts after the selected row and wraps to the top: "taglio" finds
    // row 0, then row 2 ("TAGLIO corto"), then row 0 again.
    dlg.txtTrova->setText("taglio");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 2);
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    // Return in the search field moves focus to the search button.
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.btnTrova);
    // No message is shown, even when the search wraps.
    QCOMPARE(log.count(), 0);
}

void TestAllegaExcel::dateAndTimePictures()
{
    TempProgramFolder folder;
    // 9:05:42 gives "09:05": the pictures write zero-padded day and month, and hours and minutes
    // only.
    Clock::setNowForTesting(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 42)));
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    dlg.btnAggiungi->click();
    dlg.impData->click();
    dlg.impOra->click();
    QCOMPARE(dlg.txtData->text(), QStringLiteral("07/03/2026"));
    QCOMPARE(dlg.txtOra->text(), QStringLiteral("09:05"));
}

void TestAllegaExcel::printedBody()
{
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00"),
                          treatment("02/01/2026", "09:00", "Colore", "Bruno", "5,75")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    // The printed body is the listed lines, a hyphen line and the total line, with the total four
    // blanks after "TOTALE IMPORTI:"; 20,00 + 5,75 gives 25,75.
    const QStringList body = dlg.reportLines();
    QCOMPARE(body.size(), 4);
    QCOMPARE(body.mid(0, 2), dlg.lstRecords->lines());
    QCOMPARE(body.at(2), QStringLiteral("--------------------------"));
    QCOMPARE(body.at(3), QStringLiteral("TOTALE IMPORTI:    € 25,75"));
}

void TestAllegaExcel::entryChainAndFieldLook()
{
    TempProgramFolder folder;
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    activate(&dlg);
    dlg.btnAggiungi->click();
    QCOMPARE(QApplication::focusWidget(), dlg.txtData);
    // Return moves focus along date, time, services, hairdresser and amount, then back to date.
    const QList<QLineEdit *> chain{dlg.txtData,         dlg.txtOra,     dlg.txtTrattamenti,
                                   dlg.txtParrucchiere, dlg.txtImporto, dlg.txtData};
    // The field with focus is yellow and turns alice blue once focus leaves it.
    const QColor yellow(0xFF, 0xFF, 0x00), aliceBlue(0xF0, 0xF8, 0xFF);
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QCOMPARE(fieldColour(chain.at(i)), yellow);
        QTest::keyClick(chain.at(i), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain.at(i + 1));
        QCOMPARE(fieldColour(chain.at(i)), aliceBlue);
    }
}

void TestAllegaExcel::openedFromTheCard()
{
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00")});
    Card c;
    QString title, heading, total;
    QWidget *owner = nullptr;
    // The handler runs once btnProve shows the window modally; it records what the window shows
    // and closes it, so the click returns.
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmAllegaExcel *>(d);
        QVERIFY(dlg);
        title = dlg->windowTitle();
        heading = dlg->lblTitolo->text();
        total = dlg->lblTotale->text();
        owner = dlg->parentWidget();
        dlg->btnChiudi->click();
    });
    c.card.btnProve->click();
    QCOMPARE(title, QStringLiteral(" Riepilogo trattamenti"));
    QCOMPARE(heading, QStringLiteral("Trattamenti di Rossi Maria"));
    QCOMPARE(total, QStringLiteral("€ 20,00"));
    // The window's parent is the card it was opened from.
    QCOMPARE(owner, &c.card);
}

void TestAllegaExcel::printsTheHistoryWithItsTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::newRow("three treatments") << QStringList{"10,00", "15,50", "0,25"} << "€ 25,75";
    QTest::newRow("no treatments") << QStringList{} << "€ 0,00";
}

void TestAllegaExcel::printsTheHistoryWithItsTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42))); // cleared by cleanup()
    TempProgramFolder folder;
    const QStringList services{"Taglio", "Colore", "Piega"};
    QList<T> history;
    for (int i = 0; i < amounts.size(); ++i)
        history << treatment(QStringLiteral("0%1/01/2026").arg(3 - i), "09:00", services.at(i), "Ada",
                             amounts.at(i));
    writeHistory(folder, history);
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    QTemporaryDir dir;
    const QString pdf = PdfTools::printToPdf(dlg.btnStampa, dir);
    QVERIFY(!pdf.isEmpty());
    // The title strip, the treatments in file order, the hyphen line, the total, the closing strip.
    QStringList expected{"Riepilogo trattamenti di Rossi Maria"};
    for (int i = 0; i < amounts.size(); ++i)
        expected << QStringLiteral("Data: 0%1/01/2026 Ora: 09:00 Servizi: %2 Parrucchiere: Ada Costo: € %3")
                        .arg(3 - i)
                        .arg(services.at(i), amounts.at(i));
    expected << QStringLiteral("--------------------------") << QStringLiteral("TOTALE IMPORTI: ") + total
             << QStringLiteral("Stampa eseguita in data 09/12/2026");
    QCOMPARE(PdfTools::textLines(pdf), expected);

    // The total stands four blanks after the colon, in the column of the line's 20th character.
    const QList<PdfTools::Word> words = PdfTools::words(pdf);
    // Pointers into words, which stays alive and unchanged through the loop and the checks.
    const PdfTools::Word *totale = nullptr, *importi = nullptr, *euro = nullptr;
    // The euro sign is taken only after TOTALE and on its line, within half a unit of its top,
    // because the treatment lines above also carry euro signs.
    for (const PdfTools::Word &w : words) {
        if (w.text == QLatin1String("TOTALE"))
            totale = &w;
        else if (w.text == QLatin1String("IMPORTI:"))
            importi = &w;
        else if (totale && w.text == QStringLiteral("€") && qAbs(w.box.top() - totale->box.top()) < 0.5)
            euro = &w;
    }
    QVERIFY(totale && importi && euro);
    // "TOTALE " is seven characters, so the gap from TOTALE to IMPORTI: gives one character width.
    const double charWidth = (importi->box.left() - totale->box.left()) / 7;
    // "TOTALE IMPORTI:" is 15 characters and four blanks follow, so the euro sign must start 19
    // widths after TOTALE; on failure the message shows the measured count.
    QVERIFY2(qAbs(euro->box.left() - totale->box.left() - 19 * charWidth) < 0.1,
             qPrintable(QString::number((euro->box.left() - totale->box.left()) / charWidth)));
}

void TestAllegaExcel::changeFailureClosesSilently()
{
    MessageLog log;
    TempProgramFolder folder;
    writeHistory(folder, {treatment("01/01/2026", "09:00", "Taglio", "Ada", "20,00")});
    Card c;
    TfrmAllegaExcel dlg(&c.card, c.name, c.position);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 1);
    // The treatment file turns into a folder before the entry is looked up: it can be neither
    // opened nor created.
    QVERIFY(QFile::remove(folder.file(kFile)));
    QVERIFY(QDir().mkpath(folder.file(kFile)));
    dlg.lstRecords->selectRow(0);
    dlg.btnModifica->click();
    // Modifica then closes the window as rejected, with no message, and fills no fields.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(log.count(), 0);
    QCOMPARE(dlg.txtTrattamenti->text(), QString());
    QCOMPARE(dlg.lblPosizione->text(), QString());
}

QTEST_MAIN(TestAllegaExcel)
#include "tst_allega_excel.moc"

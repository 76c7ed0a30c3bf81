/*
 * Checks the dialog that lists archive cards marked for recontact. It checks which cards are
 * listed and in what order, how each fixed-width line is built, and how finding within the list
 * works. It also checks that a double-click loads the matching record into the owning customer
 * card and closes, that the list prints, and that read or load failures stay silent. Each test
 * writes a temporary archive with writeArchive and creates a TfrmClienti as owner. It then either
 * shows the dialog directly, or opens it through the card's command, with a TestInput::whenModal
 * callback registered beforehand to drive it.
 */
#include "Fixtures.h"
#include "ReportTestSupport.h"

#include "ui/Clock.h"
#include "ui/Widgets.h"

#include "customers/Clienti.h"
#include "customers/Ricontatta.h"
#include "storage/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Fixtures;
using S = TSchedaCliente;

namespace {

// Builds a card with Fixtures' customer and then sets the recontact field to "Sì". Because this
// runs after `values` is applied, it overrides any recontact value passed in.
TSchedaCliente marked(const QString &name, const Values &values = {})
{
    TSchedaCliente c = customer(name, values);
    c.setText(S::Ricontatta, QStringLiteral("Sì"));
    return c;
}

// Opens the list through the card's command and, once it is on screen, runs `inDialog` (when given)
// and double-clicks line `row`. The dialog is gone afterwards.
void chooseThrough(TfrmClienti &card, int row, const std::function<void(TfrmRicontatta *)> &inDialog = {})
{
    // Records that the callback ran. A QVERIFY inside the lambda only returns from the lambda, so
    // without this flag a command that never opened the dialog would pass unnoticed.
    bool shown = false;
    // Registered before the click, because the click enters the dialog's modal loop and only
    // returns once the callback has closed it.
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmRicontatta *>(d);
        QVERIFY(dlg);
        shown = true;
        if (inDialog)
            inDialog(dlg);
        doubleClick(dlg->lstRecords, row);
        // A chosen line must both hide the dialog and empty its list. A list left filled would
        // carry old lines into the next opening.
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->lstRecords->count(), 0);
    });
    card.cmdRicontatta->click();
    QVERIFY(shown);
}

} // namespace

class TestRicontatta : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsMarkedCardsInOrder();
    void lineEndsWithThePendingQuestions();
    void emptyListAndFind();
    void findInList();
    void doubleClickLoadsAndTicksTheBox();
    void doubleClickComparesEveryRecord();
    void unreadableArchiveFillsNothingSilently();
    void openedFromTheCard();
    void printsTheListInListOrder();
    void loadFailureClosesSilently();
};

// Only the exact value "Sì" lists a card: "No", an empty field, "SI" and a field with damaged
// bytes are all left out. The result is sorted without regard to case ("bianchi" before "Rossi"
// before "Verdi"), not in archive order. Nothing is preselected, and the damaged field raises no
// message.
void TestRicontatta::listsMarkedCardsInOrder()
{
    MessageLog log;
    TempProgramFolder folder;
    TSchedaCliente damaged = customer("Arancio Eva");
    // Writes raw bytes at the field's offset in the record buffer. This bypasses setText to
    // produce a stored value that no normal entry could give.
    damaged.data()[S::Ricontatta.offset] = 0; // neither "Sì" nor "No"
    damaged.data()[S::Ricontatta.offset + 1] = char(0xEC);
    writeArchive(folder,
                 {marked("Verdi"), customer("Neri", {{S::Ricontatta, "No"}}), marked("bianchi"),
                  customer("Gialli"), marked("Rossi"), damaged, customer("Blu", {{S::Ricontatta, "SI"}})});
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    QCOMPARE(listedNames(dlg.lstRecords), (QStringList{"bianchi", "Rossi", "Verdi"}));
    QCOMPARE(dlg.lstRecords->selectedRow(), -1);
    QCOMPARE(log.count(), 0);
}

// Checks the line layout. The name is cut or padded to 26 characters, here losing "1234". The
// telephone is padded to 15 (4 characters plus 11 blanks), the occupation to 25 (5 plus 20) and
// the product to 30 (5 plus 25). Each field is followed by two blanks, and the questions come last
// at full length. The note is not part of the line.
void TestRicontatta::lineEndsWithThePendingQuestions()
{
    TempProgramFolder folder;
    // 249 letters plus a closing '!' make 250 characters. The expected line keeps the '!', so the
    // questions must not be cut.
    const QString questions = QString(249, QLatin1Char('q')) + QLatin1Char('!');
    writeArchive(folder, {marked("Abcdefghijklmnopqrstuvwxyz1234", {{S::Recapito, "0612"},
                                                                    {S::Occupazione, "Sarta"},
                                                                    {S::Prodotti, "Lacca"},
                                                                    {S::Note, "la nota non compare"},
                                                                    {S::Questioni, questions}})});
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 1);
    QCOMPARE(dlg.lstRecords->line(0), QStringLiteral("Abcdefghijklmnopqrstuvwxyz  Tel. 0612") +
                                          QString(11, ' ') + QStringLiteral("  Sarta") + QString(20, ' ') +
                                          QStringLiteral("  Prod. Lacca") + QString(25, ' ') +
                                          QStringLiteral("  ") + questions);
}

// With an empty list, Trova does no search and only shows a plain message.
void TestRicontatta::emptyListAndFind()
{
    MessageLog log;
    TempProgramFolder folder;
    writeArchive(folder, {customer("Neri", {{S::Ricontatta, "No"}})});
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 0);
    dlg.txtTrova->setText("neri");
    dlg.btnTrova->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// Checks the find flow. Showing puts the focus on txtTrova, and Enter there moves the focus to
// btnTrova instead of searching. Matching ignores case and looks at the whole line, questions
// included. In the sorted list "colore" matches the third and second lines, so successive finds
// select Rossi, then Verdi, then wrap back to Rossi.
void TestRicontatta::findInList()
{
    TempProgramFolder folder;
    writeArchive(folder, {marked("Verdi", {{S::Questioni, "richiamare per il colore"}}), marked("Bianchi"),
                          marked("Rossi", {{S::Questioni, "COLORE da provare"}})});
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    // The window must really be active before focusWidget can be compared.
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.txtTrova);
    QTest::keyClicks(dlg.txtTrova, "colore");
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.btnTrova);
    QTest::keyClick(dlg.btnTrova, Qt::Key_Return); // Enter on the focused command clicks it
    QCOMPARE(dlg.lstRecords->selectedLine().left(5), QStringLiteral("Rossi"));
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedLine().left(5), QStringLiteral("Verdi"));
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedLine().left(5), QStringLiteral("Rossi"));
}

// The only listed card is the second record, so loading it shows position 2 and fills the ordinary
// fields and the attachment label. The recontact box is cleared beforehand, so the test proves
// that loading ticks it.
void TestRicontatta::doubleClickLoadsAndTicksTheBox()
{
    TempProgramFolder folder;
    writeArchive(folder, {customer("Neri"),
                          marked("Rossi Maria", {{S::Email, "maria@example.it"}, {S::File02, "b.pdf"}})});
    TfrmClienti card;
    card.chkRicontatta->setChecked(false);
    chooseThrough(card, 0);
    QCOMPARE(card.txtCliente->text(), QStringLiteral("Rossi Maria"));
    QCOMPARE(card.txtEmail->text(), QStringLiteral("maria@example.it"));
    QCOMPARE(card.lblFile02->text(), QStringLiteral("b.pdf"));
    QCOMPARE(card.lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(card.chkRicontatta->isChecked());
}

void TestRicontatta::doubleClickComparesEveryRecord()
{
    // A later card with the same line wins even when it is not marked for recontact.
    TempProgramFolder folder;
    // Only the first record is marked, so the list has one line. Its text equals the second
    // record's line, because TelCel is not part of the line.
    writeArchive(folder, {marked("Rossi Maria", {{S::TelCel, "111"}}),
                          customer("Rossi Maria", {{S::TelCel, "222"}, {S::Ricontatta, "No"}})});
    TfrmClienti card;
    // The box starts ticked so that the loaded "No" is seen to clear it.
    card.chkRicontatta->setChecked(true);
    chooseThrough(card, 0, [](TfrmRicontatta *dlg) { QCOMPARE(dlg->lstRecords->count(), 1); });
    QCOMPARE(card.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(card.txtTelCel->text(), QStringLiteral("222"));
    QVERIFY(!card.chkRicontatta->isChecked());
}

// When the archive cannot be read, the dialog simply shows an empty list and writes no message.
void TestRicontatta::unreadableArchiveFillsNothingSilently()
{
    MessageLog log;
    TempProgramFolder folder;
    // A regular file named "file" makes the program folder "file/sub" impossible to open or
    // create.
    folder.write("file", "x");
    ProgramFolder::setPathForTesting(folder.file("file/sub"));
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 0);
    QCOMPARE(log.count(), 0);
}

// Opening through cmdRicontatta gives a title with a leading blank and makes the card the dialog's
// parent. Closing with Chiudi loads nothing.
void TestRicontatta::openedFromTheCard()
{
    TempProgramFolder folder;
    writeArchive(folder, {marked("Rossi")});
    TfrmClienti card;
    int listed = -1;
    QWidget *owner = nullptr;
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmRicontatta *>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Riepilogo clienti da ricontattare"));
        listed = dlg->lstRecords->count();
        owner = dlg->parentWidget();
        dlg->btnChiudi->click();
    });
    card.cmdRicontatta->click();
    QCOMPARE(listed, 1);
    QCOMPARE(owner, &card);
    QCOMPARE(card.lblPosizione->text(), QString()); // closing loads nothing
}

void TestRicontatta::printsTheListInListOrder()
{
    // A fixed clock makes the footer date predictable.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42)));
    TempProgramFolder folder;
    writeArchive(folder,
                 {marked("Verdi Ugo", {{S::Recapito, "0611"}, {S::Questioni, "richiamare a gennaio"}}),
                  customer("Neri Carla", {{S::Ricontatta, "No"}}),
                  marked("bianchi Lia", {{S::Occupazione, "Sarta"}, {S::Questioni, "preventivo più caro"}}),
                  marked("Rossi Èlena", {{S::Prodotti, "Lacca"}, {S::Questioni, "saldo € 12,50"}})});
    TfrmClienti card;
    TfrmRicontatta dlg(&card);
    dlg.show();
    // A selected row does not narrow what is printed.
    dlg.lstRecords->selectRow(2);
    const QStringList printed = printedText(dlg.btnStampa);
    // Reset before the comparisons, so a failing QCOMPARE cannot leave the fixed time in place.
    Clock::setNowForTesting(QDateTime());
    // Printed lines are compared with runs of blanks collapsed. The unmarked card is absent, and
    // the lines follow the list's case-insensitive order.
    QCOMPARE(printed, (QStringList{"Riepilogo clienti da ricontattare",
                                   "bianchi Lia Tel. Sarta Prod. preventivo più caro",
                                   "Rossi Èlena Tel. Prod. Lacca saldo € 12,50",
                                   "Verdi Ugo Tel. 0611 Prod. richiamare a gennaio",
                                   "Stampa eseguita in data 09/12/2026"}));
}

// The line is chosen after the archive has become unreachable. The dialog must close with no
// message and leave the card's fields and position as they were.
void TestRicontatta::loadFailureClosesSilently()
{
    MessageLog log;
    TempProgramFolder folder;
    writeArchive(folder, {marked("Rossi Maria")});
    // The blocking file is created up front, so the callback only has to redirect the path.
    folder.write("file", "x");
    TfrmClienti card;
    card.txtCliente->setText("invariato");
    chooseThrough(card, 0, [&folder](TfrmRicontatta *dlg) {
        QCOMPARE(dlg->lstRecords->count(), 1);
        // The archive is gone by the time the line is chosen: the window closes with no message.
        ProgramFolder::setPathForTesting(folder.file("file/sub"));
    });
    QCOMPARE(log.count(), 0);
    QCOMPARE(card.txtCliente->text(), QStringLiteral("invariato"));
    QCOMPARE(card.lblPosizione->text(), QString());
}

QTEST_MAIN(TestRicontatta)
#include "tst_ricontatta.moc"

/*
 * Checks the customer search dialog. Its ten criterion edits filter archive cards field by field,
 * and the sorted results appear in fixed-width lines together with a criterion count and a summary
 * label. Further tests cover finding within the results, the Enter focus chain with its highlight
 * widgets, the wait label, printing across pages and failure handling. A double-click hands back
 * the chosen record and its archive position. The opener loads it, either TfrmClienti or
 * TfrmArchivio_Scadenze, and lblMemory reads "clienti" or "scadenze" accordingly. The tests either
 * drive the dialog directly or open it modally through a card command, with a TestInput::whenModal
 * callback registered before the click.
 */
#include "Fixtures.h"
#include "ReportTestSupport.h"

#include "ui/Clock.h"
#include "ui/Widgets.h"

#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"
#include "customers/TrovaClienti.h"
#include "storage/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Fixtures;
using S = TSchedaCliente;

namespace {

// Four cards stored out of alphabetical order, so the sorted result order (Bianchi, Grossi, Rossi,
// Verdi) differs from archive order. The names share "ross" and "anna" in several positions, and
// one note contains blanks.
QList<TSchedaCliente> salon()
{
    return {customer("Rossi Maria", {{S::ComuneRes, "Milano"}, {S::Note, "capelli ricci"}}),
            customer("Grossi Anna", {{S::ComuneRes, "Roma"}, {S::Note, "tinta castana"}}),
            customer("Bianchi Anna", {{S::Occupazione, "Impiegata"}, {S::Note, "taglio corto e piega"}}),
            customer("Verdi Rossi", {{S::ComuneRes, "Milano"}, {S::Occupazione, "Èstetista"}})};
}

// Opens the search through a card's command and, once it is on screen, searches with every criterion
// blank, runs `inDialog` (when given) and double-clicks line `row`. The dialog is gone afterwards.
void chooseThrough(QAbstractButton *command, int row,
                   const std::function<void(TfrmTrovaClienti *)> &inDialog = {})
{
    // Records that the callback ran. A QVERIFY inside the lambda only returns from the lambda.
    bool shown = false;
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaClienti *>(d);
        QVERIFY(dlg);
        shown = true;
        // Searching with every criterion blank lists the whole archive, so `row` indexes the full
        // sorted list.
        dlg->btnCerca->click();
        if (inDialog)
            inDialog(dlg);
        doubleClick(dlg->lstRecords, row);
        // If the double-click did not close the dialog, rejecting it ends the modal loop so the
        // test cannot hang.
        if (dlg->isVisible())
            dlg->reject();
    });
    command->click();
    QVERIFY(shown);
}

// Collapses each line's runs of blanks to single blanks, so that list lines can be compared with
// printed text.
QStringList simplified(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.simplified();
    return result;
}

} // namespace

class TestTrovaClienti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void search_data();
    void search();
    void eachCriterionTestsItsOwnField_data();
    void eachCriterionTestsItsOwnField();
    void resultLineFormat();
    void findInResults();
    void findInEmptyResults();
    void loadIntoCustomerCardLastEqualWins();
    void recontactBoxOnLoad_data();
    void recontactBoxOnLoad();
    void loadIntoAppointmentCard();
    void accessFailureIsAPlainBox();
    void enterChainAndHighlights();
    void waitLabelOnMouseDown();
    void closingEmptiesTheList();
    void openedFromEitherCard();
    void printsTheResultListInListOrder();
    void findRestartsWhenTheTextChanges();
    void loadFailureClosesSilently();
};

void TestTrovaClienti::search_data()
{
    QTest::addColumn<QStringList>("criteria"); // pairs: field name, text typed
    // lblConta shows how many criteria are non-blank. For example, "ross" alone gives 1, "ross"
    // with "milano" gives 2, and a criterion of one blank is not counted.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("expected");
    // Matching is a substring test that ignores case for A-Z.
    QTest::newRow("part of a name, any case of A-Z")
        << QStringList{"txtCliente", "ross"} << "1"
        << QStringList{"Grossi Anna", "Rossi Maria", "Verdi Rossi"};
    QTest::newRow("capitals") << QStringList{"txtCliente", "ROSSI"} << "1"
                              << QStringList{"Grossi Anna", "Rossi Maria", "Verdi Rossi"};
    QTest::newRow("two criteria combine") << QStringList{"txtCliente", "ross", "txtComuneRes", "milano"}
                                          << "2" << QStringList{"Rossi Maria", "Verdi Rossi"};
    QTest::newRow("blank criterion ignored")
        << QStringList{"txtCliente", "Rossi", "txtNote", " "} << "1"
        << QStringList{"Grossi Anna", "Rossi Maria",
                       "Verdi Rossi"}; // not Bianchi Anna, whose note has blanks
    // Blanks typed around a criterion are kept. "rossi " needs a following blank, so a name ending
    // in "Rossi" is left out, while " anna" needs a preceding blank.
    QTest::newRow("trailing blank must match")
        << QStringList{"txtCliente", "rossi "} << "1" << QStringList{"Grossi Anna", "Rossi Maria"};
    QTest::newRow("leading blank must match")
        << QStringList{"txtCliente", " anna"} << "1" << QStringList{"Bianchi Anna", "Grossi Anna"};
    // Case folding does not apply to È, so the lowercase è finds nothing.
    QTest::newRow("accented capital keeps its case")
        << QStringList{"txtOccupazione", "èstetista"} << "1" << QStringList{};
    QTest::newRow("accented capital as typed")
        << QStringList{"txtOccupazione", "Èstetista"} << "1" << QStringList{"Verdi Rossi"};
    QTest::newRow("all blank lists everything")
        << QStringList{} << "0" << QStringList{"Bianchi Anna", "Grossi Anna", "Rossi Maria", "Verdi Rossi"};
    QTest::newRow("no match") << QStringList{"txtNote", "permanente"} << "1" << QStringList{};
}

void TestTrovaClienti::search()
{
    QFETCH(QStringList, criteria);
    QFETCH(QString, count);
    QFETCH(QStringList, expected);
    TempProgramFolder folder;
    writeArchive(folder, salon());
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.lblMemory->setText("clienti");
    dlg.show();
    // Reads the criteria as name/text pairs. The `i + 1` bound stops at an odd trailing entry.
    for (int i = 0; i + 1 < criteria.size(); i += 2)
        dlg.findChild<QLineEdit *>(criteria.at(i))->setText(criteria.at(i + 1));
    dlg.btnCerca->click();
    QCOMPARE(listedNames(dlg.lstRecords), expected);
    QCOMPARE(dlg.lblConta->text(), count);
    // lblTrovate counts the listed cards. After a search the results panel replaces the start
    // panel.
    QCOMPARE(dlg.lblTrovate->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(expected.size()));
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(!dlg.panAvvio->isVisible());
}

namespace {
// Maps each criterion edit to the field it filters. Being static, it keeps the same order for
// building the data rows and for running the test.
const QList<QPair<const char *, Field>> &criteriaFields()
{
    static const QList<QPair<const char *, Field>> fields{
        {"txtCliente", S::Cliente},   {"txtComuneRes", S::ComuneRes}, {"txtPartitaIva", S::PartitaIva},
        {"txtCodFisc", S::CodFisc},   {"txtDocumento", S::Documento}, {"txtOccupazione", S::Occupazione},
        {"txtProdotti", S::Prodotti}, {"txtZona", S::Zona},           {"txtQuestioni", S::Questioni},
        {"txtNote", S::Note}};
    return fields;
}
} // namespace

void TestTrovaClienti::eachCriterionTestsItsOwnField_data()
{
    QTest::addColumn<int>("criterion");
    // One data row for each criterion, named after its edit.
    for (int i = 0; i < criteriaFields().size(); ++i)
        QTest::newRow(criteriaFields().at(i).first) << i;
}

void TestTrovaClienti::eachCriterionTestsItsOwnField()
{
    QFETCH(int, criterion);
    // "uno" holds the key in the field its criterion names, "due" in the nine other criteria fields;
    // the preferred telephone, shown in the line, tells them apart.
    TSchedaCliente uno = customer("Uno", {{S::Recapito, "uno"}});
    TSchedaCliente due = customer("Due", {{S::Recapito, "due"}});
    // The key goes into the criterion's own field on "uno" and into every other criterion field on
    // "due". If the criterion looked at any other field, "due" would be listed too.
    for (int i = 0; i < criteriaFields().size(); ++i)
        (i == criterion ? uno : due).setText(criteriaFields().at(i).second, QStringLiteral("x1QK7"));
    TempProgramFolder folder;
    writeArchive(folder, {uno, due});
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    // "1qk" in lowercase matches "x1QK7" only as a case-insensitive substring. The dialog is never
    // shown, so searching does not depend on showing.
    dlg.findChild<QLineEdit *>(QString::fromLatin1(criteriaFields().at(criterion).first))->setText("1qk");
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 1);
    QVERIFY2(dlg.lstRecords->line(0).contains(QStringLiteral("  Tel. uno ")),
             qPrintable(dlg.lstRecords->line(0)));
}

void TestTrovaClienti::resultLineFormat()
{
    TempProgramFolder folder;
    // The 30-character name proves the cut to 26, and the 19-character telephone the cut to 15.
    // The note, with blanks at both ends and a double blank inside, shows that trimming touches
    // only its ends.
    writeArchive(folder,
                 {customer("Abcdefghijklmnopqrstuvwxyz1234", {{S::Recapito, "0212345678901234567"},
                                                              {S::Occupazione, "Parrucchiera"},
                                                              {S::Prodotti, "Shampoo"},
                                                              {S::Note, "  note lunghe  alla fine  "}}),
                  customer("Bruno", {{S::Recapito, "06123"}})});
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 2);
    // 30 characters cut to 26; the telephone cut to 15; the note at full length, trimmed.
    QCOMPARE(dlg.lstRecords->line(0),
             QStringLiteral("Abcdefghijklmnopqrstuvwxyz  Tel. 021234567890123  Parrucchiera") +
                 QString(13, ' ') + QStringLiteral("  Prod. Shampoo") + QString(23, ' ') +
                 QStringLiteral("  note lunghe  alla fine"));
    // 5 characters padded with 21 blanks.
    QCOMPARE(dlg.lstRecords->line(1),
             QStringLiteral("Bruno") + QString(21, ' ') + QStringLiteral("  Tel. 06123") + QString(10, ' ') +
                 QStringLiteral("  ") + QString(25, ' ') + QStringLiteral("  Prod. ") + QString(30, ' ') +
                 QStringLiteral("  "));
}

// A fresh search leaves nothing selected. Each Trova with the same text moves to the next match
// and wraps past the last one, all without any message.
void TestTrovaClienti::findInResults()
{
    MessageLog log;
    TempProgramFolder folder;
    writeArchive(folder, salon());
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    dlg.btnCerca->click(); // Bianchi Anna, Grossi Anna, Rossi Maria, Verdi Rossi
    QCOMPARE(dlg.lstRecords->selectedRow(), -1);
    dlg.txtTrova->setText("anna");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0); // wraps
    dlg.txtTrova->setText("ROSSI");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 1); // a new text starts again from the top: Grossi
    QCOMPARE(log.count(), 0);
}

// With no results, Trova only shows a plain message, the same one the recontact dialog shows.
void TestTrovaClienti::findInEmptyResults()
{
    MessageLog log;
    TempProgramFolder folder;
    writeArchive(folder, salon());
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.txtCliente->setText("nessuno");
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 0);
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    dlg.txtTrova->setText("anna");
    dlg.btnTrova->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// When two listed lines are equal, choosing either loads the later record in the archive.
// Positions are 1-based archive positions: the filler card is 1, the equal pair are 2 and 3.
void TestTrovaClienti::loadIntoCustomerCardLastEqualWins()
{
    TempProgramFolder folder;
    // Two cards with the same line; they differ only in fields the line does not show.
    const Values same{
        {S::Recapito, "0612345"}, {S::Occupazione, "Sarta"}, {S::Prodotti, "Lacca"}, {S::Note, "n"}};
    TSchedaCliente first = customer("Neri Luisa", same);
    first.setText(S::TelCel, "3330000001");
    first.setText(S::File01, "primo.pdf");
    TSchedaCliente second = customer("Neri Luisa", same);
    second.setText(S::TelCel, "3330000002");
    second.setText(S::ProvNasc, "RM");
    second.setText(S::Desc03, "referto");
    second.setText(S::Ricontatta, "Sì");
    writeArchive(folder, {customer("Abate Carlo"), first, second, customer("Zeta Ugo")});
    {
        // What the search hands back: the later of the two equal cards, and its position.
        TfrmTrovaClienti dlg(nullptr);
        dlg.lblMemory->setText("clienti");
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.btnCerca->click();
        QCOMPARE(dlg.lstRecords->count(), 4);
        // The two lines are identical, so the choice cannot be decided by what the line shows.
        QCOMPARE(dlg.lstRecords->line(1), dlg.lstRecords->line(2));
        doubleClick(dlg.lstRecords, 1);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.chosen());
        // Row 1 is the first of the equal pair, yet position 3 and the second record's TelCel come
        // back.
        QCOMPARE(dlg.chosen()->position, 3);
        QCOMPARE(dlg.chosen()->record.text(S::TelCel), QStringLiteral("3330000002"));
        QCOMPARE(dlg.lstRecords->count(), 0); // closing empties the list
    }
    // What the customer card shows of it.
    TfrmClienti card;
    chooseThrough(card.cmdTrova, 1);
    QCOMPARE(card.txtCliente->text(), QStringLiteral("Neri Luisa"));
    QCOMPARE(card.txtTelCel->text(), QStringLiteral("3330000002"));
    QCOMPARE(card.txtProvNasc->currentText(), QStringLiteral("RM"));
    QCOMPARE(card.lblDesc03->text(), QStringLiteral("referto"));
    QCOMPARE(card.lblFile01->text(), QString()); // the later card has no attachment
    QVERIFY(card.chkRicontatta->isChecked());
    QCOMPARE(card.lblPosizione->text(), QStringLiteral("3"));
}

// An empty stored value leaves the box as it was, "No" clears it and "Sì" ticks it.
void TestTrovaClienti::recontactBoxOnLoad_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("empty leaves it ticked") << "" << true << true;
    QTest::newRow("empty leaves it clear") << "" << false << false;
    QTest::newRow("No clears it") << "No" << true << false;
    QTest::newRow("Sì ticks it") << "Sì" << false << true;
}

void TestTrovaClienti::recontactBoxOnLoad()
{
    QFETCH(QString, stored);
    QFETCH(bool, before);
    QFETCH(bool, after);
    TempProgramFolder folder;
    writeArchive(folder, {customer("Gialli Rita", {{S::Ricontatta, stored}})});
    TfrmClienti card;
    card.chkRicontatta->setChecked(before);
    chooseThrough(card.cmdTrova, 0);
    QCOMPARE(card.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(card.chkRicontatta->isChecked(), after);
}

// Opened from the appointment card, the dialog is marked "scadenze". The chosen card fills the
// contact name, and its preferred telephone, mobile, e-mail and Estremi fill the appointment's
// Tel, Cel, Email and Luogo.
void TestTrovaClienti::loadIntoAppointmentCard()
{
    TempProgramFolder folder;
    writeArchive(folder, {customer("Azzurri Pia", {{S::Recapito, "0698765"},
                                                   {S::TelCel, "3479876543"},
                                                   {S::Email, "pia@example.it"},
                                                   {S::Estremi, "Bancomat"},
                                                   {S::Note, "nota"}})});
    TfrmArchivio_Scadenze appointment;
    appointment.txtContatto->setText("vecchio");
    QString mode;
    chooseThrough(appointment.impContatto, 0,
                  [&mode](TfrmTrovaClienti *dlg) { mode = dlg->lblMemory->text(); });
    QCOMPARE(mode, QStringLiteral("scadenze"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(appointment.txtContatto->text(), QStringLiteral("Azzurri Pia"));
    QCOMPARE(appointment.txtTel->text(), QStringLiteral("0698765"));
    QCOMPARE(appointment.txtCel->text(), QStringLiteral("3479876543"));
    QCOMPARE(appointment.txtEmail->text(), QStringLiteral("pia@example.it"));
    QCOMPARE(appointment.txtLuogo->text(), QStringLiteral("Bancomat"));
}

// When the archive cannot be reached, a search shows the plain access message and stays on the
// start panel. Press and release stand for a real click, which also fires the press handler.
void TestTrovaClienti::accessFailureIsAPlainBox()
{
    MessageLog log;
    TempProgramFolder folder;
    folder.write("file", "x");
    // A program folder under a regular file: the archive can be neither opened nor created.
    ProgramFolder::setPathForTesting(folder.file("file/sub"));
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    QTest::mousePress(dlg.btnCerca, Qt::LeftButton);
    QTest::mouseRelease(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, Messages::accessText());
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
}

// Enter in each criterion moves the focus to the next one, and Enter in the last returns to the
// first. Exactly one highlight is visible at a time: the one of the focused edit.
void TestTrovaClienti::enterChainAndHighlights()
{
    TempProgramFolder folder;
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.txtCliente); // showing puts the focus on the first criterion
    QVERIFY(dlg.effCliente->isVisible());
    const QList<QLineEdit *> chain{dlg.txtCliente,   dlg.txtComuneRes,   dlg.txtPartitaIva, dlg.txtCodFisc,
                                   dlg.txtDocumento, dlg.txtOccupazione, dlg.txtProdotti,   dlg.txtZona,
                                   dlg.txtQuestioni, dlg.txtNote,        dlg.txtCliente};
    const QList<QWidget *> effs{dlg.effCliente,   dlg.effComuneRes,   dlg.effPartitaIva, dlg.effCodFisc,
                                dlg.effDocumento, dlg.effOccupazione, dlg.effProdotti,   dlg.effZona,
                                dlg.effQuestioni, dlg.effNote,        dlg.effCliente};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain.at(i), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain.at(i + 1));
        QVERIFY(effs.at(i + 1)->isVisible());
        int shown = 0;
        // mid(0, 10) skips the repeated first highlight at the end of the list, so no widget is
        // counted twice.
        for (QWidget *e : effs.mid(0, 10))
            shown += e->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
    }
    // Enter in a criterion never searches by itself.
    QVERIFY(dlg.panAvvio->isVisible());
    dlg.btnCerca->click();
    // After a search the focus moves to txtTrova, and Enter there passes it to btnTrova.
    QCOMPARE(QApplication::focusWidget(), dlg.txtTrova);
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.btnTrova);
}

// The wait label appears on the press, but the search runs only on the click that the release
// completes.
void TestTrovaClienti::waitLabelOnMouseDown()
{
    TempProgramFolder folder;
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    QVERIFY(!dlg.lblAttendere->isVisible());
    QTest::mousePress(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.lblAttendere->isVisible());
    QVERIFY(dlg.panAvvio->isVisible()); // the search runs on the click, not on the press
    QTest::mouseRelease(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.panContainer->isVisible());
    dlg.btnChiudi->click();
    // isVisibleTo is used because the dialog itself is hidden after closing. It checks that
    // closing also hid the label inside panAvvio.
    QVERIFY(!dlg.lblAttendere->isVisibleTo(dlg.panAvvio));
}

// Closing with Chiudi after a search empties the list, ends the modal loop and loads nothing into
// the card.
void TestTrovaClienti::closingEmptiesTheList()
{
    TempProgramFolder folder;
    writeArchive(folder, salon());
    TfrmClienti card;
    card.txtCliente->setText("invariato");
    TestInput::whenModal([](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaClienti *>(d);
        QVERIFY(dlg);
        dlg->btnCerca->click();
        QCOMPARE(dlg->lstRecords->count(), 4);
        dlg->btnChiudi->click();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->lstRecords->count(), 0);
    });
    card.cmdTrova->click();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(card.txtCliente->text(), QStringLiteral("invariato"));
    QCOMPARE(card.lblPosizione->text(), QString());
}

// The same callback drives both openings. It is registered again before each click, and each time
// it records the mode and the parent. The double-click is emitted directly with row 0's model
// index instead of being simulated with the mouse.
void TestTrovaClienti::openedFromEitherCard()
{
    TempProgramFolder folder;
    writeArchive(folder, {customer("Viola Ines", {{S::Recapito, "0611"}})});
    TfrmClienti card;
    TfrmArchivio_Scadenze appointment;
    QStringList modes;
    QList<QWidget *> owners;
    auto chooseFirst = [&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaClienti *>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Trova clienti in archivio"));
        QVERIFY(dlg->panAvvio->isVisible());
        modes << dlg->lblMemory->text();
        owners << dlg->parentWidget();
        dlg->btnCerca->click();
        dlg->lstRecords->selectRow(0);
        emit dlg->lstRecords->doubleClicked(dlg->lstRecords->model()->index(0, 0));
    };
    TestInput::whenModal(chooseFirst);
    card.cmdTrova->click();
    TestInput::whenModal(chooseFirst);
    appointment.impContatto->click();
    QCOMPARE(modes, (QStringList{"clienti", "scadenze"}));
    QCOMPARE(owners, (QList<QWidget *>{&card, &appointment}));
    QCOMPARE(card.txtCliente->text(), QStringLiteral("Viola Ines"));
    QCOMPARE(card.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(appointment.txtContatto->text(), QStringLiteral("Viola Ines"));
    QCOMPARE(appointment.txtTel->text(), QStringLiteral("0611"));
}

// 70 matching cards spread over two pages. The closing strip is printed once only, after the last
// line on the last page.
void TestTrovaClienti::printsTheResultListInListOrder()
{
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42)));
    TempProgramFolder folder;
    // Enough cards for a second page, stored in the reverse of their sorted order; "Rossi" picks
    // the matching ones out of the others.
    QList<TSchedaCliente> cards;
    // Two-digit zero padding makes text order equal number order, so "Rossi 01" sorts first. Every
    // tenth step also adds a non-matching card, 7 in all.
    for (int i = 70; i >= 1; --i) {
        cards << customer(QStringLiteral("Rossi %1").arg(i, 2, 10, QLatin1Char('0')),
                          {{S::Recapito, QStringLiteral("06%1").arg(i)},
                           {S::Occupazione, "Sarta"},
                           {S::Prodotti, "Lacca"},
                           {S::Note, QStringLiteral("nota %1").arg(i)}});
        if (i % 10 == 0)
            cards << customer(QStringLiteral("Bianchi %1").arg(i));
    }
    writeArchive(folder, cards);
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    dlg.txtCliente->setText("rossi");
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 70);
    QCOMPARE(dlg.lstRecords->line(0).left(8), QStringLiteral("Rossi 01"));
    // Row 5 is selected, yet all 70 lines are printed.
    dlg.lstRecords->selectRow(5); // a selection does not narrow what is printed
    int pages = 0;
    const QStringList printed = printedText(dlg.btnStampa, &pages);
    // Reset before the comparisons, so a failing QCOMPARE cannot leave the fixed time in place.
    Clock::setNowForTesting(QDateTime());
    QCOMPARE(pages, 2);
    // The title strip once at the top, every line in list order over the pages, the closing strip
    // once after the last line.
    QCOMPARE(printed, QStringList{"Riepilogo clienti in archivio"} + simplified(dlg.lstRecords->lines()) +
                          QStringList{"Stampa eseguita in data 09/12/2026"});
}

void TestTrovaClienti::findRestartsWhenTheTextChanges()
{
    TempProgramFolder folder;
    writeArchive(folder, salon());
    TfrmClienti card;
    TfrmTrovaClienti dlg(&card);
    dlg.show();
    dlg.btnCerca->click(); // Bianchi Anna, Grossi Anna, Rossi Maria, Verdi Rossi
    dlg.txtTrova->setText("rossi");
    // Two finds for "rossi" select Grossi (row 1) and then Rossi Maria (row 2).
    dlg.btnTrova->click();
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 2);
    // "i" is in every name: a new text tests the first line first instead of going on after the
    // selected one.
    dlg.txtTrova->setText("i");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    // The same text again goes on after the selection; a key matching nothing keeps it.
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
    dlg.txtTrova->setText("zzz");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
}

// The archive is made unreachable after the search has listed all four cards. Choosing row 2 must
// then end the modal loop without a message and leave the card untouched.
void TestTrovaClienti::loadFailureClosesSilently()
{
    MessageLog log;
    TempProgramFolder folder;
    writeArchive(folder, salon());
    // The blocking file is created up front, so the callback only has to redirect the path.
    folder.write("file", "x");
    TfrmClienti card;
    card.txtCliente->setText("invariato");
    chooseThrough(card.cmdTrova, 2, [&folder](TfrmTrovaClienti *dlg) {
        QCOMPARE(dlg->lstRecords->count(), 4);
        // The archive is gone by the time the line is chosen: the window closes with no message.
        ProgramFolder::setPathForTesting(folder.file("file/sub"));
    });
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(log.count(), 0);
    QCOMPARE(card.txtCliente->text(), QStringLiteral("invariato"));
    QCOMPARE(card.lblPosizione->text(), QString());
}

QTEST_MAIN(TestTrovaClienti)
#include "tst_trova_clienti.moc"

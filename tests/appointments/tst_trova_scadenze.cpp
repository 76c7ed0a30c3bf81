/*
 * Tests the find-appointments dialog against archives written into a temporary program folder. The
 * criteria typed on the start panel (panAvvio) are applied by btnCerca, which fills lstRecords on
 * the results panel (panContainer) and shows the number of non-blank criteria in lblConta. On the
 * results panel, txtTrova and btnTrova step the selection through the listed lines. A double-click
 * picks a record only when lblMemory holds the appointment mode, and the static choose opens the
 * dialog as a modal in that mode. Other cases cover access errors, Enter moving between fields,
 * the wait label and the printed list.
 */
#include "Fixtures.h"
#include "ReportTestSupport.h"

#include "appointments/TrovaScadenze.h"
#include "storage/ProgramFolder.h"
#include "ui/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Fixtures;
using A = TSchedaAppuntamento;

namespace {

// Four records in file order: two Rossi variants in March 2025, one 2024 record, and one at 08:59
// on 01/04/2025, so each criterion in search_data matches a different subset.
QList<TSchedaAppuntamento> salon()
{
    return {
        appointment("07/03/2025", "09:00",
                    {{A::Contatto, "Rossi Maria"}, {A::Tipologia, "Giulia"}, {A::Note, "cliente abituale"}}),
        appointment("15/03/2025", "09:59", {{A::Contatto, "Maria ROSSI"}, {A::Tipologia, "Paola"}}),
        appointment("20/03/2024", "10:09", {{A::Contatto, "Bianchi Anna"}, {A::Tipologia, "Giulia"}}),
        appointment("01/04/2025", "08:59",
                    {{A::Contatto, "Verdi Luca"},
                     {A::Tipologia, "Giulia"},
                     {A::Dettagli, "a b"},
                     {A::Note, "pagato?"}})};
}

// The customer column of each listed line, in list order.
QStringList customers(const TListBox *list)
{
    QStringList names;
    // The customer column is the 30 characters starting at offset 83 of each list line, trimmed.
    for (const QString &line : list->lines())
        names << line.mid(83, 30).trimmed();
    return names;
}

const QList<QPair<const char *, Field>> &criteriaFields()
{
    // Pairs each criterion edit's object name with the field it should search, ten in all; it is
    // static so every call returns the same list.
    static const QList<QPair<const char *, Field>> fields{
        {"txtData", A::Data},       {"txtOra", A::Ora},           {"txtTipologia", A::Tipologia},
        {"txtCausale", A::Causale}, {"txtDettagli", A::Dettagli}, {"txtContatto", A::Contatto},
        {"txtTel", A::Tel},         {"txtCel", A::Cel},           {"txtLuogo", A::Luogo},
        {"txtNote", A::Note}};
    return fields;
}

} // namespace

class TestTrovaScadenze : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void search_data();
    void search();
    void eachCriterionSearchesItsOwnField_data();
    void eachCriterionSearchesItsOwnField();
    void emptyArchiveGivesZero();
    void findInResults();
    void reopeningNeedsTheAppointmentMode_data();
    void reopeningNeedsTheAppointmentMode();
    void chooseOpensInAppointmentMode();
    void accessFailureIsAPlainBox();
    void enterChainAndHighlights();
    void waitLabelOnMouseDown();
    void printsTheResultList();
};

void TestTrovaScadenze::search_data()
{
    // An empty list means no criteria; an odd trailing entry is ignored by the loop in search.
    QTest::addColumn<QStringList>("criteria"); // pairs: field name, text typed
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("expected");
    // With no criteria lblConta shows 0, yet every record is listed.
    QTest::newRow("all blank lists every appointment in file order")
        << QStringList{} << "0" << QStringList{"Rossi Maria", "Maria ROSSI", "Bianchi Anna", "Verdi Luca"};
    QTest::newRow("one month") << QStringList{"txtData", "/03/2025"} << "1"
                               << QStringList{"Rossi Maria", "Maria ROSSI"};
    // "09:" matches 09:00 and 09:59 but not 10:09 or 08:59, and "/03/2025" leaves out the 2024
    // record, so the search is a substring match.
    QTest::newRow("one hour") << QStringList{"txtOra", "09:"} << "1"
                              << QStringList{"Rossi Maria", "Maria ROSSI"};
    QTest::newRow("name in any case of A-Z")
        << QStringList{"txtContatto", "rossi"} << "1" << QStringList{"Rossi Maria", "Maria ROSSI"};
    QTest::newRow("name and hairdresser")
        << QStringList{"txtContatto", "rossi", "txtTipologia", "GIULIA"} << "2" << QStringList{"Rossi Maria"};
    // The blank is kept: "rossi " matches "Rossi Maria" but not "Maria ROSSI", which ends on the
    // name.
    QTest::newRow("trailing blank must be found")
        << QStringList{"txtContatto", "rossi "} << "1" << QStringList{"Rossi Maria"};
    // A criterion made only of blanks neither filters the list nor raises lblConta.
    QTest::newRow("blanks-only criterion not counted")
        << QStringList{"txtContatto", "rossi", "txtDettagli", "   "} << "1"
        << QStringList{"Rossi Maria", "Maria ROSSI"};
    QTest::newRow("inner blank found")
        << QStringList{"txtDettagli", "a b"} << "1" << QStringList{"Verdi Luca"};
    // The stored note "pagato?" is not matched by this text.
    QTest::newRow("a character no field can hold")
        << QStringList{"txtNote", "pagato✓"} << "1" << QStringList{};
    QTest::newRow("no match") << QStringList{"txtContatto", "neri"} << "1" << QStringList{};
}

void TestTrovaScadenze::search()
{
    QFETCH(QStringList, criteria);
    QFETCH(QString, count);
    QFETCH(QStringList, expected);
    // Captures every message box; the test ends by requiring that none appeared.
    MessageLog log;
    TempProgramFolder folder;
    writeAppointments(folder, salon());
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
    // Fills each named edit with the text that follows it in the pair.
    for (int i = 0; i + 1 < criteria.size(); i += 2)
        dlg.findChild<QLineEdit *>(criteria.at(i))->setText(criteria.at(i + 1));
    dlg.btnCerca->click();
    QCOMPARE(customers(dlg.lstRecords), expected);
    QCOMPARE(dlg.lblConta->text(), count);
    QCOMPARE(dlg.lblTrovate->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(expected.size()));
    QVERIFY(dlg.panContainer->isVisible());
    QVERIFY(!dlg.panAvvio->isVisible());
    QCOMPARE(log.count(), 0);
}

void TestTrovaScadenze::eachCriterionSearchesItsOwnField_data()
{
    QTest::addColumn<int>("criterion");
    for (int i = 0; i < criteriaFields().size(); ++i)
        QTest::newRow(criteriaFields().at(i).first) << i;
}

void TestTrovaScadenze::eachCriterionSearchesItsOwnField()
{
    QFETCH(int, criterion);
    // One record holds the key in the field its criterion names, the other in the nine other
    // criteria fields and in fields that cannot be searched; the amount, shown in the line and not
    // searched, tells them apart.
    TSchedaAppuntamento uno = appointment("01/01/2026", "10:00", {{A::Importo, "11,11"}});
    TSchedaAppuntamento due = appointment("02/01/2026", "11:00", {{A::Importo, "22,22"}});
    for (int i = 0; i < criteriaFields().size(); ++i)
        (i == criterion ? uno : due).setText(criteriaFields().at(i).second, QStringLiteral("x1QK7"));
    due.setText(A::Email, QStringLiteral("x1QK7"));
    TempProgramFolder folder;
    // due comes first in the file, so a wrong match would be listed before the right one.
    writeAppointments(folder, {due, uno});
    TfrmTrovaScadenze dlg(nullptr);
    // "1qk" sits inside "x1QK7" only when case is ignored.
    dlg.findChild<QLineEdit *>(QString::fromLatin1(criteriaFields().at(criterion).first))->setText("1qk");
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 1);
    QVERIFY2(dlg.lstRecords->line(0).endsWith(QStringLiteral("€ 11,11")),
             qPrintable(dlg.lstRecords->line(0)));
}

void TestTrovaScadenze::emptyArchiveGivesZero()
{
    MessageLog log;
    TempProgramFolder folder;
    // Without writeAppointments the archive holds nothing, so the search lists nothing.
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 0);
    QCOMPARE(dlg.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QVERIFY(dlg.panContainer->isVisible());
    dlg.txtTrova->setText("rossi");
    dlg.btnTrova->click();
    // Searching an empty list raises one plain message instead of moving a selection.
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestTrovaScadenze::findInResults()
{
    MessageLog log;
    TempProgramFolder folder;
    writeAppointments(folder, salon());
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    dlg.btnCerca->click();
    // Nothing is selected right after a search.
    QCOMPARE(dlg.lstRecords->selectedRow(), -1);
    dlg.txtTrova->setText("rossi");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 1);
    // The third press wraps back to the first matching line.
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    dlg.txtTrova->setText("giulia"); // the hairdresser is not in the line
    dlg.btnTrova->click();
    // A text found in no line leaves the selection where it was and, as the final check shows,
    // raises no message.
    QCOMPARE(dlg.lstRecords->selectedRow(), 0);
    dlg.txtTrova->setText("verdi");
    dlg.btnTrova->click();
    QCOMPARE(dlg.lstRecords->selectedRow(), 3);
    QCOMPARE(log.count(), 0);
}

void TestTrovaScadenze::reopeningNeedsTheAppointmentMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("position"); // 0: nothing picked
    QTest::newRow("scadenze") << "scadenze" << 3;
    // The mode is trimmed before it is compared; any other mode, or none, reopens nothing.
    QTest::newRow("scadenze with blanks") << " scadenze " << 3;
    QTest::newRow("clienti") << "clienti" << 0;
    QTest::newRow("none") << "" << 0;
}

void TestTrovaScadenze::reopeningNeedsTheAppointmentMode()
{
    QFETCH(QString, mode);
    QFETCH(int, position);
    TempProgramFolder folder;
    // Records 1 and 3 give the same line; the later one wins.
    writeAppointments(folder,
                      {appointment("05/03/2026", "09:00", {{A::Note, "primo"}}),
                       appointment("06/03/2026", "10:00", {{A::Contatto, "Verdi Ugo"}}),
                       appointment("05/03/2026", "09:00", {{A::Note, "secondo"}, {A::Ottemperata, "Sì"}})});
    TfrmTrovaScadenze dlg(nullptr);
    dlg.lblMemory->setText(mode);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.txtNote->setText("o"); // primo, secondo
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 2);
    doubleClick(dlg.lstRecords, 0);
    // The double-click hides the dialog and clears the list in every mode, even when nothing is
    // picked.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.lstRecords->count(), 0);
    if (position == 0) {
        QVERIFY(!dlg.chosen());
        return;
    }
    QVERIFY(dlg.chosen());
    // Positions count records from 1 in file order, so the later duplicate line is record 3.
    QCOMPARE(dlg.chosen()->position, position);
    QCOMPARE(dlg.chosen()->record.text(A::Note), QStringLiteral("secondo"));
}

void TestTrovaScadenze::chooseOpensInAppointmentMode()
{
    TempProgramFolder folder;
    writeAppointments(folder, salon());
    QWidget owner;
    QString mode, caption;
    QWidget *parent = nullptr;
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaScadenze *>(d);
        QVERIFY(dlg);
        mode = dlg->lblMemory->text();
        caption = dlg->windowTitle();
        parent = dlg->parentWidget();
        dlg->txtTipologia->setText("giulia");
        dlg->btnCerca->click();
        doubleClick(dlg->lstRecords, 2);
    });
    // Returns only after the handler's double-click closes the modal.
    const auto chosen = TfrmTrovaScadenze::choose(&owner);
    QCOMPARE(mode, QStringLiteral("scadenze"));
    QCOMPARE(caption, QStringLiteral(" Trova appuntamenti in archivio"));
    QCOMPARE(parent, &owner);
    QVERIFY(chosen);
    // The giulia search lists Rossi Maria, Bianchi Anna and Verdi Luca, so row 2 is the fourth
    // record in the file.
    QCOMPARE(chosen->position, 4);
    QCOMPARE(chosen->record.text(A::Contatto), QStringLiteral("Verdi Luca"));

    // Closing from either panel picks nothing.
    TestInput::whenModal([](QWidget *d) { qobject_cast<TfrmTrovaScadenze *>(d)->btnAnnulla->click(); });
    QVERIFY(!TfrmTrovaScadenze::choose(&owner));
    // Searches first and then closes from the results panel with btnChiudi.
    TestInput::whenModal([](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaScadenze *>(d);
        dlg->btnCerca->click();
        dlg->btnChiudi->click();
    });
    QVERIFY(!TfrmTrovaScadenze::choose(&owner));
}

void TestTrovaScadenze::accessFailureIsAPlainBox()
{
    MessageLog log;
    TempProgramFolder folder;
    folder.write("file", "x");
    // A program folder under a regular file: the archive can be neither opened nor created.
    ProgramFolder::setPathForTesting(folder.file("file/sub"));
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    dlg.txtContatto->setText("rossi");
    // Separate press and release, so the wait label shown on the press is exercised as well.
    QTest::mousePress(dlg.btnCerca, Qt::LeftButton);
    QTest::mouseRelease(dlg.btnCerca, Qt::LeftButton);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    // One plain box with the standard access text, with no partial results.
    QCOMPARE(log.last().text, Messages::accessText());
    QVERIFY(dlg.panAvvio->isVisible());
    QVERIFY(!dlg.panContainer->isVisible());
    // After the failure the dialog stays on the start panel, the wait label is hidden again and
    // the typed criterion is kept.
    QVERIFY(!dlg.lblAttendere->isVisible());
    QCOMPARE(dlg.txtContatto->text(), QStringLiteral("rossi"));
}

void TestTrovaScadenze::enterChainAndHighlights()
{
    TempProgramFolder folder;
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The first criterion has focus when the dialog opens, and only its highlight is shown.
    QCOMPARE(QApplication::focusWidget(), dlg.txtData);
    QVERIFY(dlg.effData->isVisible());
    // txtData appears again at the end, to check that Return on the last field goes back to the
    // first.
    const QList<QLineEdit *> chain{dlg.txtData,     dlg.txtOra,      dlg.txtTipologia, dlg.txtCausale,
                                   dlg.txtDettagli, dlg.txtContatto, dlg.txtTel,       dlg.txtCel,
                                   dlg.txtLuogo,    dlg.txtNote,     dlg.txtData};
    const QList<QWidget *> effs{dlg.effData,     dlg.effOra,      dlg.effTipologia, dlg.effCausale,
                                dlg.effDettagli, dlg.effContatto, dlg.effTel,       dlg.effCel,
                                dlg.effLuogo,    dlg.effNote,     dlg.effData};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain.at(i), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), chain.at(i + 1));
        // Exactly one of the ten highlights is visible after each step, and it belongs to the
        // field that now has focus.
        int shown = 0;
        for (QWidget *e : effs.mid(0, 10))
            shown += e->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        QVERIFY(effs.at(i + 1)->isVisible());
    }
    QVERIFY(dlg.panAvvio->isVisible()); // Enter never searches by itself
    dlg.btnCerca->click();
    // After a search the focus moves to txtTrova, and pressing Return there moves it to btnTrova.
    QCOMPARE(QApplication::focusWidget(), dlg.txtTrova);
    QTest::keyClick(dlg.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.btnTrova);
}

void TestTrovaScadenze::waitLabelOnMouseDown()
{
    TempProgramFolder folder;
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    QVERIFY(!dlg.lblAttendere->isVisible());
    // The press alone shows the wait label before any search runs.
    QTest::mousePress(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.lblAttendere->isVisible());
    QVERIFY(dlg.panAvvio->isVisible()); // the search runs on the click, not on the press
    QTest::mouseRelease(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(dlg.panContainer->isVisible());
    dlg.btnChiudi->click();
    // isVisibleTo checks the label's own state within the start panel, independent of whether the
    // dialog is still shown.
    QVERIFY(!dlg.lblAttendere->isVisibleTo(dlg.panAvvio));
}

void TestTrovaScadenze::printsTheResultList()
{
    // Fixes the date that the footer of the printed list shows.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42)));
    TempProgramFolder folder;
    writeAppointments(folder, salon());
    TfrmTrovaScadenze dlg(nullptr);
    dlg.show();
    dlg.txtTipologia->setText("giulia");
    dlg.btnCerca->click();
    QCOMPARE(dlg.lstRecords->count(), 3);
    QStringList expected{QStringLiteral("Riepilogo appuntamenti in archivio")};
    // Each list line is expected on the paper with its runs of whitespace collapsed.
    for (const QString &line : dlg.lstRecords->lines())
        expected << line.simplified();
    // The footer carries only the date, not the time.
    expected << QStringLiteral("Stampa eseguita in data 09/12/2026");
    const QStringList printed = printedText(dlg.btnStampa);
    // Cleared before the comparison, because a failing QCOMPARE returns at once and would leave
    // the clock fixed.
    Clock::setNowForTesting(QDateTime());
    QCOMPARE(printed, expected);
    // Entry 3 is the third list line, the 01/04/2025 record, which shows the line layout.
    QVERIFY(printed.at(3).startsWith(QStringLiteral("Data: 01/04/2025 Ora: 08:59")));
}

QTEST_MAIN(TestTrovaScadenze)
#include "tst_trova_scadenze.moc"

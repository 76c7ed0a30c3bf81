/*
 * Drives the appointment card TfrmArchivio_Scadenze through its widgets, against a temporary
 * program folder. Each test checks the archive file byte by byte, the messages logged, where the
 * focus ends up and what targets are opened. init builds the folder, the message log and the
 * shown, active card in that order, and cleanup destroys them in reverse and resets the test
 * clock. Helpers build small numbered archives and cut records out of the file by their 1-based
 * position. Modal windows are answered by callbacks given to TestInput::whenModal before the click
 * that opens them, because the click does not return while the window is open.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "appointments/Archivio_Scadenze.h"
#include "appointments/Calendario.h"
#include "customers/TrovaClienti.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "ui/Clock.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <cstring>
#include <memory>

using A = TSchedaAppuntamento;
using Fixtures::appointment;

namespace {

// Size of one appointment record. The archive is records laid end to end, so a file of n*R bytes
// holds n records, and record k starts at byte (k-1)*R.
const int R = A::Size;
// The archive's name is taken from the record type, so the tests read the same file the card
// writes.
const QString Archive = QString::fromLatin1(A::FileName);
// The exact texts the card shows are compared whole: Inserted after a new card is appended, Saved
// after a stored card is rewritten, and NoRecords when browsing finds nothing.
const QString Inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString Saved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString NoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");

// Appointment n of a small archive: its own date, time, customer, hairdresser and note.
TSchedaAppuntamento numbered(int n)
{
    // Example: for n = 3 this gives day "03" (padded to two digits with '0'), time "13:30",
    // "Cliente 3", "Parrucchiere 3" and "Nota 3", and the flag "No" because 3 is odd; even n give
    // "Sì". The browsing tests rely on these patterns.
    return appointment(QStringLiteral("%1/03/2025").arg(n, 2, 10, QLatin1Char('0')),
                       QStringLiteral("1%1:%2").arg(n).arg(n * 10),
                       {{A::Contatto, QStringLiteral("Cliente %1").arg(n)},
                        {A::Tipologia, QStringLiteral("Parrucchiere %1").arg(n)},
                        {A::Note, QStringLiteral("Nota %1").arg(n)},
                        {A::Ottemperata, n % 2 == 0 ? QStringLiteral("Sì") : QStringLiteral("No")}});
}

// Record k of the result is numbered(k). A count of 0 gives an empty list.
QList<TSchedaAppuntamento> numberedArchive(int count)
{
    QList<TSchedaAppuntamento> records;
    for (int n = 1; n <= count; ++n)
        records << numbered(n);
    return records;
}

// k is 1-based. When k lies past the end, mid gives fewer bytes or none, so a comparison against a
// missing record fails instead of reading beyond the file.
QByteArray recordBytes(const QByteArray &file, int k) { return file.mid((k - 1) * R, R); }

// Copies the raw bytes of record k into a fresh record. memcpy has no bounds check, so the file
// must already hold at least k*R bytes; the tests compare the size first.
TSchedaAppuntamento recordAt(const QByteArray &file, int k)
{
    TSchedaAppuntamento r;
    // The multiplication is done in qsizetype so the offset is computed in the wider type.
    std::memcpy(r.data(), file.constData() + qsizetype(k - 1) * R, R);
    return r;
}

// The required fields of a card that Save accepts.
void fillRequired(TfrmArchivio_Scadenze &c)
{
    // The notice field is not set here because a new card already shows "0" there (see the empty
    // card state), and that value passes the notice check.
    c.txtData->setText(QStringLiteral("07/03/2025"));
    c.txtCausale->setText(QStringLiteral("Colore"));
    c.txtContatto->setText(QStringLiteral("Bianchi Laura"));
    c.txtCel->setText(QStringLiteral("3471234567"));
}

// The card's fields as one comparable list: text fields, selectors, lblOra, the box and the position.
QStringList cardState(const TfrmArchivio_Scadenze &c)
{
    // The order is fixed: the twelve line edits as "objectName=text" (indexes 0 to 11), then hour,
    // minutes, lblOra, the box as Sì/No, and the position (indexes 12 to 16). The customer import
    // test replaces indexes 5 to 9 by number.
    QStringList s;
    for (const QLineEdit *e :
         {c.txtData, c.txtAvviso, c.txtTipologia, c.txtCausale, c.txtDettagli, c.txtContatto, c.txtTel,
          c.txtCel, c.txtEmail, c.txtLuogo, c.txtImporto, c.txtNote})
        s << e->objectName() + QLatin1Char('=') + e->text();
    // The selectors add their current text, not their index, so a selector at index -1 showing
    // "00" looks the same as one on entry "00". Tests that care about the index check currentIndex
    // separately.
    s << c.txtOreApp->currentText() << c.txtMinutiApp->currentText() << c.lblOra->text()
      << (c.chkOttemperata->isChecked() ? QStringLiteral("Sì") : QStringLiteral("No"))
      << c.lblPosizione->text();
    return s;
}

} // namespace

// The appointment card driven through its widgets on a temporary program folder.
class TestArchivioScadenze : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newCardsAreAppendedAtTheNextPosition();
    void savingAStoredCardRewritesOnlyIt();
    void savedRecordFollowsTheCard_data();
    void savedRecordFollowsTheCard();
    void positionNamesTheRecordWritten();
    void requiredFields_data();
    void requiredFields();
    void browsing_data();
    void browsing();
    void emptyArchive_data();
    void emptyArchive();
    void loadRecordFillsTheCard();
    void duplicateThenSaveAppendsACopy();
    void duplicateOfNewCardIsRefused();
    void archiveThatCannotBeUsed_data();
    void archiveThatCannotBeUsed();
    void fullDiskOnSave();
    void newAndShowingStartAnEmptyCard();
    void exitReturnsToTheLauncher();
    void dateImport_data();
    void dateImport();
    void dateImportOnlyForADate();
    void customerImportOntoAStoredCard();
    void whatsAppWarnings_data();
    void whatsAppWarnings();
    void whatsAppConfirmation_data();
    void whatsAppConfirmation();
    void emailButton_data();
    void emailButton();
    void commandsOfOtherWindows_data();
    void commandsOfOtherWindows();
    void reopenedAppointmentIsSavedInPlace_data();
    void reopenedAppointmentIsSavedInPlace();

private:
    // Valid only between init and cleanup. exitReturnsToTheLauncher resets m_card, after which
    // this reference would be dangling.
    TfrmArchivio_Scadenze &card() { return *m_card; }
    // Reads the whole file again on every call, so a value stored before a click stays a snapshot
    // for later comparison.
    QByteArray archive() const { return m_folder->read(Archive); }
    // Held by unique_ptr so that init and cleanup decide when each object is built and in what
    // order it is destroyed.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<TfrmArchivio_Scadenze> m_card;
};

void TestArchivioScadenze::init()
{
    // The folder and the message log exist before the card is built, so every file the card opens
    // and every message it shows fall inside this test's own capture.
    m_folder = std::make_unique<TempProgramFolder>();
    m_log = std::make_unique<MessageLog>();
    m_card = std::make_unique<TfrmArchivio_Scadenze>();
    // The card must be shown and active: the focus checks read QApplication::focusWidget, which
    // follows the active window.
    m_card->show();
    QApplication::setActiveWindow(m_card.get());
    // Fails the test at once if the window never becomes active, instead of letting later focus
    // comparisons fail without a clear cause.
    QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
}

void TestArchivioScadenze::cleanup()
{
    // The card goes first, while the log and the folder it may use still exist.
    m_card.reset();
    m_log.reset();
    m_folder.reset();
    // A null date-time hands Clock back to real time after dateImport fixed it, so no later test
    // sees the fixed day.
    Clock::setNowForTesting(QDateTime());
}

void TestArchivioScadenze::newCardsAreAppendedAtTheNextPosition()
{
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    // On an empty folder the first Save creates the archive with one record and shows position 1.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, Inserted);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(c.position(), 1);
    const QByteArray first = archive();
    QCOMPARE(first.size(), R);

    // Whatever card is shown before New, the next new card goes after the last one.
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("1"));
    // New clears the position, so the next Save appends a record instead of overwriting the one
    // shown.
    QTest::mouseClick(c.cmdNuovo, Qt::LeftButton);
    fillRequired(c);
    c.txtContatto->setText(QStringLiteral("Verdi Anna"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Inserted);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("2"));
    const QByteArray both = archive();
    QCOMPARE(both.size(), 2 * R);
    // Appending leaves the first record's bytes as they were.
    QCOMPARE(recordBytes(both, 1), first);
    QCOMPARE(recordAt(both, 2).text(A::Contatto), QStringLiteral("Verdi Anna"));

    // Saving again overwrites the card just appended.
    c.txtNote->setText(QStringLiteral("Porta la tinta"));
    // The card now holds position 2, so Save rewrites that record: the message changes to Saved
    // and the size stays 2*R.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Saved);
    QCOMPARE(archive().size(), 2 * R);
    QCOMPARE(recordAt(archive(), 2).text(A::Note), QStringLiteral("Porta la tinta"));
}

void TestArchivioScadenze::savingAStoredCardRewritesOnlyIt()
{
    // Four numbered records are written. Last then Previous lands on 3, that is 4 - 1.
    Fixtures::writeAppointments(*m_folder, numberedArchive(4));
    const QByteArray before = archive();
    TfrmArchivio_Scadenze &c = card();
    QTest::mouseClick(c.cmdUltimo, Qt::LeftButton);
    QTest::mouseClick(c.cmdIndietro, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    c.txtTipologia->setText(QStringLiteral("Giulia"));
    c.chkOttemperata->setChecked(true);
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, Saved);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    const QByteArray after = archive();
    QCOMPARE(after.size(), before.size());
    // Only the record at the card's position is written; records 1, 2 and 4 are compared byte for
    // byte.
    for (int k : {1, 2, 4})
        QCOMPARE(recordBytes(after, k), recordBytes(before, k));
    const TSchedaAppuntamento third = recordAt(after, 3);
    QCOMPARE(third.text(A::Tipologia), QStringLiteral("Giulia"));
    QCOMPARE(third.text(A::Contatto), QStringLiteral("Cliente 3"));
    // The first three raw bytes of the flag field are compared with the bytes a ticked box must
    // store. savedRecordFollowsTheCard holds the bytes for an unticked box.
    QCOMPARE(QByteArray(third.data() + A::Ottemperata.offset, 3), QByteArray("\x02\x53\xEC", 3));
}

void TestArchivioScadenze::savedRecordFollowsTheCard_data()
{
    // hour and minutes are indexes into the selectors' lists; the rows show that index 9 reads
    // "09" and index 30 reads "30".
    QTest::addColumn<int>("hour");      // list entry chosen, -1 for none
    QTest::addColumn<int>("minutes");   // list entry chosen, -1 for none
    QTest::addColumn<QString>("typed"); // put into the minutes selector before Save, if not empty
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("storedHour");
    QTest::addColumn<QString>("storedMinutes");
    QTest::addColumn<QString>("storedTime");
    QTest::addColumn<QString>("storedAmount");
    // A row with -1 leaves the selector as a new card has it: no entry chosen but "00" shown,
    // which is stored as "00", with the time "00:00".
    QTest::newRow("time from the selectors") << 9 << 30 << ""
                                             << "25,00"
                                             << "09"
                                             << "30"
                                             << "09:30"
                                             << "25,00";
    QTest::newRow("a new card's time") << -1 << -1 << ""
                                       << "0,00"
                                       << "00"
                                       << "00"
                                       << "00:00"
                                       << "0,00";
    // An empty amount, or one of blanks only, is stored as "0,00", and the field on the card is
    // rewritten to match.
    QTest::newRow("empty amount") << 9 << 30 << ""
                                  << ""
                                  << "09"
                                  << "30"
                                  << "09:30"
                                  << "0,00";
    QTest::newRow("amount of blanks") << 9 << 30 << ""
                                      << "   "
                                      << "09"
                                      << "30"
                                      << "09:30"
                                      << "0,00";
    // Example: the hour at index 9 gives "09", and the typed "7" is not a list entry, so the
    // minutes are emptied when Save takes the focus. The stored time is "09" + ":" + "" = "09:".
    QTest::newRow("minutes not in the list are emptied") << 9 << -1 << "7"
                                                         << "25,00"
                                                         << "09"
                                                         << ""
                                                         << "09:"
                                                         << "25,00";
}

void TestArchivioScadenze::savedRecordFollowsTheCard()
{
    QFETCH(int, hour);
    QFETCH(int, minutes);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QString, storedHour);
    QFETCH(QString, storedMinutes);
    QFETCH(QString, storedTime);
    QFETCH(QString, storedAmount);
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    c.txtAvviso->setText(QStringLiteral("2"));
    // The name is typed with blanks on both sides; the stored text is checked without them.
    c.txtContatto->setText(QStringLiteral("  Nicolò D'Amico  "));
    if (hour >= 0)
        c.txtOreApp->setCurrentIndex(hour);
    if (minutes >= 0)
        c.txtMinutiApp->setCurrentIndex(minutes);
    c.txtImporto->setText(amount);
    if (!typed.isEmpty()) {
        // The field being edited when Save is clicked is left first.
        c.txtMinutiApp->setFocus();
        c.txtMinutiApp->setEditText(typed);
    }
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Inserted);
    const TSchedaAppuntamento r = recordAt(archive(), 1);
    QCOMPARE(r.text(A::OreApp), storedHour);
    QCOMPARE(r.text(A::MinutiApp), storedMinutes);
    QCOMPARE(r.text(A::Ora), storedTime);
    QCOMPARE(c.lblOra->text(), storedTime);
    QCOMPARE(r.text(A::Importo), storedAmount);
    QCOMPARE(c.txtImporto->text(), storedAmount);
    QCOMPARE(r.text(A::Data), QStringLiteral("07/03/2025"));
    QCOMPARE(r.text(A::Avviso), QStringLiteral("2"));
    // storedText reads the field as stored on disk, so this proves the blanks were dropped before
    // writing.
    QCOMPARE(r.view().storedText(A::Contatto), QStringLiteral("Nicolò D'Amico"));
    // Raw bytes of the flag field for the box a new card starts with, unticked.
    QCOMPARE(QByteArray(r.data() + A::Ottemperata.offset, 3), QByteArray("\x02\x4E\x6F", 3));
}

void TestArchivioScadenze::positionNamesTheRecordWritten()
{
    // An archive whose last record was cut short (a computer that stopped while writing): the card is
    // written over the broken tail, and its position names the record that holds it.
    QByteArray bytes;
    for (const TSchedaAppuntamento &r : numberedArchive(2))
        bytes.append(r.data(), R);
    // The file is 2*R + R/2 bytes. Whole records: (2*R + R/2) / R rounded down = 2, so the new
    // card goes to record 3 at byte 2*R, and the file ends at exactly 3*R.
    bytes.append(QByteArray(R / 2, 'x'));
    m_folder->write(Archive, bytes);
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    c.txtContatto->setText(QStringLiteral("Gialli Rita"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Inserted);
    QCOMPARE(archive().size(), 3 * R);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    // position() must name the record actually written, not a count taken from the raw file size.
    QCOMPARE(recordAt(archive(), c.position()).text(A::Contatto), QStringLiteral("Gialli Rita"));
}

void TestArchivioScadenze::requiredFields_data()
{
    // The fields are made three blanks rather than empty, so a field holding only blanks must
    // count as missing.
    QTest::addColumn<QStringList>("emptied"); // fields made empty (or blank) on a complete card
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    const QString date =
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data dell'appuntamento.");
    const QString notice =
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare i giorni di "
                       "preavviso rispetto alla data dell'appuntamento.");
    const QString treatments = QStringLiteral(
        "Attenzione: per salvare la scheda è necessario indicare i trattamenti richiesti dal cliente.");
    const QString name =
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
    const QString mobile = QStringLiteral(
        "Attenzione: per salvare la scheda è necessario indicare il numero di cellulare del cliente.");
    // The checks run in a fixed order: date, notice, treatments, name, mobile. When several fields
    // are missing, only the first one in that order is warned about and given the focus, whatever
    // order the row lists them in.
    QTest::newRow("date") << QStringList{"txtData"} << date << "txtData";
    QTest::newRow("notice days") << QStringList{"txtAvviso"} << notice << "txtAvviso";
    QTest::newRow("treatments of spaces only") << QStringList{"txtCausale"} << treatments << "txtCausale";
    QTest::newRow("name") << QStringList{"txtContatto"} << name << "txtContatto";
    QTest::newRow("mobile") << QStringList{"txtCel"} << mobile << "txtCel";
    QTest::newRow("all five: the date first")
        << QStringList{"txtCel", "txtContatto", "txtCausale", "txtAvviso", "txtData"} << date << "txtData";
    QTest::newRow("mobile and notice: the notice first")
        << QStringList{"txtCel", "txtAvviso"} << notice << "txtAvviso";
    QTest::newRow("mobile and name: the name first")
        << QStringList{"txtCel", "txtContatto"} << name << "txtContatto";
    QTest::newRow("mobile and treatments: the treatments first")
        << QStringList{"txtCel", "txtCausale"} << treatments << "txtCausale";
}

void TestArchivioScadenze::requiredFields()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    for (const QString &name : emptied)
        c.findChild<QLineEdit *>(name)->setText(QStringLiteral("   "));
    // The focus starts on the notes, so the focus check proves that the failed Save moved it.
    c.txtNote->setFocus();
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text, warning);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(c.lblPosizione->text().isEmpty());
    // A refused Save touches no file; the archive is not even created.
    QVERIFY(!QFile::exists(m_folder->file(Archive)));
}

void TestArchivioScadenze::browsing_data()
{
    QTest::addColumn<int>("records");
    // start 0 means the test stays on a new card; expected 0 means the card must stay exactly as
    // it was.
    QTest::addColumn<int>("start"); // 0: a new card
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("expected"); // 0: the card stays as it was
    // From a new card, both Next and Previous open record 1.
    QTest::newRow("next from a new card") << 4 << 0 << "cmdAvanti" << 1;
    QTest::newRow("previous from a new card") << 4 << 0 << "cmdIndietro" << 1;
    QTest::newRow("next on 2") << 4 << 2 << "cmdAvanti" << 3;
    // At either end of the archive, and with a single record, the command does nothing: no message
    // is shown and the unsaved typing is kept.
    QTest::newRow("next on the last") << 4 << 4 << "cmdAvanti" << 0;
    QTest::newRow("previous on 2") << 4 << 2 << "cmdIndietro" << 1;
    QTest::newRow("previous on 4") << 4 << 4 << "cmdIndietro" << 3;
    QTest::newRow("previous on the first") << 4 << 1 << "cmdIndietro" << 0;
    QTest::newRow("first") << 4 << 3 << "cmdPrimo" << 1;
    QTest::newRow("last") << 4 << 1 << "cmdUltimo" << 4;
    QTest::newRow("last from a new card") << 4 << 0 << "cmdUltimo" << 4;
    QTest::newRow("one record, next") << 1 << 1 << "cmdAvanti" << 0;
}

void TestArchivioScadenze::browsing()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, expected);
    Fixtures::writeAppointments(*m_folder, numberedArchive(records));
    TfrmArchivio_Scadenze &c = card();
    // loadRecord shows record start as if browsing had reached it, with its position given
    // explicitly.
    if (start > 0)
        c.loadRecord(numbered(start), start);
    // Unsaved typing is dropped by browsing, or kept when nothing moves.
    c.txtNote->setText(QStringLiteral("non salvato"));
    // An unsaved change to a selector as well as to a text field, so cardState can show whether
    // either was kept.
    c.txtOreApp->setCurrentIndex(20);
    const QStringList before = cardState(c);
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(m_log->count(), 0);
    if (expected == 0) {
        QCOMPARE(cardState(c), before);
        return;
    }
    QCOMPARE(c.lblPosizione->text(), QString::number(expected));
    QCOMPARE(c.position(), expected);
    QCOMPARE(c.txtContatto->text(), QStringLiteral("Cliente %1").arg(expected));
    QCOMPARE(c.txtNote->text(), QStringLiteral("Nota %1").arg(expected));
    // From numbered: record 3 shows the hour text "13".
    QCOMPARE(c.txtOreApp->currentText(), QStringLiteral("1%1").arg(expected));
    // Even records carry "Sì", so their box is ticked.
    QCOMPARE(c.chkOttemperata->isChecked(), expected % 2 == 0);
}

void TestArchivioScadenze::emptyArchive_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("first") << "cmdPrimo";
    QTest::newRow("last") << "cmdUltimo";
    QTest::newRow("next") << "cmdAvanti";
    QTest::newRow("previous") << "cmdIndietro";
}

void TestArchivioScadenze::emptyArchive()
{
    QFETCH(QString, command);
    TfrmArchivio_Scadenze &c = card();
    // Typing that must survive the failed browse.
    c.txtNote->setText(QStringLiteral("a mano"));
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    // Every browsing command on an empty archive gives the same information message and leaves the
    // position empty.
    QCOMPARE(m_log->last().text, NoRecords);
    QVERIFY(c.lblPosizione->text().isEmpty());
    QCOMPARE(c.txtNote->text(), QStringLiteral("a mano"));
    // Opening the archive created it, empty.
    QVERIFY(QFile::exists(m_folder->file(Archive)));
    QCOMPARE(QFileInfo(m_folder->file(Archive)).size(), 0);
}

void TestArchivioScadenze::loadRecordFillsTheCard()
{
    TfrmArchivio_Scadenze &c = card();
    // Fields not passed take the fixture's defaults; the expected list below spells them out
    // (treatments, name, mobile, amount).
    TSchedaAppuntamento r = appointment(QStringLiteral("07/03/2025"), QStringLiteral("09:30"),
                                        {{A::Avviso, QStringLiteral("3")},
                                         {A::Tipologia, QStringLiteral("Giulia")},
                                         {A::Dettagli, QStringLiteral("Riflessi ramati")},
                                         {A::Tel, QStringLiteral("0547 123456")},
                                         {A::Email, QStringLiteral("maria@example.it")},
                                         {A::Luogo, QStringLiteral("Bancomat")},
                                         {A::Note, QStringLiteral("Allergica all'ammoniaca")},
                                         {A::Ottemperata, QStringLiteral("Sì")}});
    // Position 12 is shown although no archive exists: loadRecord only fills the card and writes
    // nothing.
    c.loadRecord(r, 12);
    QCOMPARE(cardState(c), (QStringList{"txtData=07/03/2025", "txtAvviso=3", "txtTipologia=Giulia",
                                        "txtCausale=Taglio e piega", "txtDettagli=Riflessi ramati",
                                        "txtContatto=Rossi Maria", "txtTel=0547 123456", "txtCel=3331234567",
                                        "txtEmail=maria@example.it", "txtLuogo=Bancomat", "txtImporto=25,00",
                                        "txtNote=Allergica all'ammoniaca", "09", "30", "09:30", "Sì", "12"}));
    // A fulfilled flag that is neither "Sì" nor "No" leaves the box as it was.
    for (bool ticked : {true, false}) {
        c.chkOttemperata->setChecked(ticked);
        // "X" is neither "Sì" nor "No", while the date is still taken from the record.
        c.loadRecord(
            appointment(QStringLiteral("08/03/2025"), QStringLiteral("10:00"), {{A::Ottemperata, "X"}}), 2);
        QCOMPARE(c.chkOttemperata->isChecked(), ticked);
        QCOMPARE(c.txtData->text(), QStringLiteral("08/03/2025"));
    }
}

void TestArchivioScadenze::duplicateThenSaveAppendsACopy()
{
    Fixtures::writeAppointments(*m_folder, numberedArchive(4));
    const QByteArray before = archive();
    TfrmArchivio_Scadenze &c = card();
    // First, then Next twice, reaches record 3.
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    QTest::mouseClick(c.cmdAvanti, Qt::LeftButton);
    QTest::mouseClick(c.cmdAvanti, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    // The focus starts away from the date, so the check after Duplicate proves the focus was moved
    // there.
    c.txtTel->setFocus();
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                "scheda in archivio."));
    QCOMPARE(QApplication::focusWidget(), c.txtData);
    // Duplicate clears the position, the date and both time selectors (index -1, showing "00"),
    // and keeps every other field of record 3.
    QVERIFY(c.lblPosizione->text().isEmpty());
    QVERIFY(c.txtData->text().isEmpty());
    QCOMPARE(c.txtOreApp->currentText(), QStringLiteral("00"));
    QCOMPARE(c.txtMinutiApp->currentText(), QStringLiteral("00"));
    QCOMPARE(c.txtOreApp->currentIndex(), -1);
    QCOMPARE(c.txtContatto->text(), QStringLiteral("Cliente 3"));

    // The date must be chosen again before Save takes the copy.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    // The refused Save leaves the archive byte for byte as before.
    QCOMPARE(archive(), before);
    c.txtData->setText(QStringLiteral("21/03/2025"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Inserted);
    // Because the position was cleared, the copy is appended after the last record, as record 5.
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("5"));
    const QByteArray after = archive();
    QCOMPARE(after.size(), 5 * R);
    QCOMPARE(after.left(4 * R), before);
    const TSchedaAppuntamento copy = recordAt(after, 5);
    const TSchedaAppuntamento third = recordAt(before, 3);
    // Fields are matched by offset. Only the date and the three time fields may differ from record
    // 3; every other field must be copied unchanged.
    for (const Field &f : A::Fields) {
        if (f.offset == A::Data.offset)
            QCOMPARE(copy.text(f), QStringLiteral("21/03/2025"));
        else if (f.offset == A::OreApp.offset || f.offset == A::MinutiApp.offset)
            QCOMPARE(copy.text(f), QStringLiteral("00"));
        else if (f.offset == A::Ora.offset)
            QCOMPARE(copy.text(f), QStringLiteral("00:00"));
        else
            QCOMPARE(copy.text(f), third.text(f));
    }
}

void TestArchivioScadenze::duplicateOfNewCardIsRefused()
{
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    const QStringList before = cardState(c);
    // A card that has never been saved has no position, so Duplicate refuses it.
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                                "soltanto dopo che questa è stata inserita in archivio."));
    QCOMPARE(cardState(c), before);
    // The refusal opens no archive, so none is created.
    QVERIFY(!QFile::exists(m_folder->file(Archive)));
}

void TestArchivioScadenze::archiveThatCannotBeUsed_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "cmdSalva";
    QTest::newRow("first") << "cmdPrimo";
    QTest::newRow("previous") << "cmdIndietro";
    QTest::newRow("next") << "cmdAvanti";
    QTest::newRow("last") << "cmdUltimo";
}

void TestArchivioScadenze::archiveThatCannotBeUsed()
{
    QFETCH(QString, command);
    Fixtures::writeAppointments(*m_folder, numberedArchive(3));
    TfrmArchivio_Scadenze &c = card();
    c.loadRecord(numbered(2), 2);
    c.txtNote->setText(QStringLiteral("a mano"));
    const QStringList before = cardState(c);
    // The program folder now lies below a regular file: no archive can be opened or created.
    m_folder->write(QStringLiteral("plain"), "x");
    // Any archive path under this folder now passes through a regular file, so every command that
    // needs the archive fails to open it.
    ProgramFolder::setPathForTesting(m_folder->file(QStringLiteral("plain")));
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    // Save and every browsing command give the same single access error and leave every field and
    // the position as they were.
    QCOMPARE(m_log->last().text, Messages::accessText());
    QCOMPARE(cardState(c), before);
}

void TestArchivioScadenze::fullDiskOnSave()
{
    // A symbolic link to /dev/full: the archive opens, but on Linux every write to it fails with
    // "no space left on device".
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_folder->file(Archive)));
    TfrmArchivio_Scadenze &c = card();
    fillRequired(c);
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    QCOMPARE(m_log->last().text, Messages::accessText());
    // A failed write leaves the card unsaved: no position, and the typed fields kept.
    QVERIFY(c.lblPosizione->text().isEmpty());
    QCOMPARE(c.txtContatto->text(), QStringLiteral("Bianchi Laura"));

    // Duplicate has emptied the position before it found the archive unusable.
    c.setPosition(1);
    QVERIFY(QFile::remove(m_folder->file(Archive)));
    QVERIFY(QDir(m_folder->path()).mkdir(Archive));
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 2);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    QVERIFY(c.lblPosizione->text().isEmpty());
    // The date is still there, so the archive check ran after the position was cleared but before
    // the date was.
    QCOMPARE(c.txtData->text(), QStringLiteral("07/03/2025"));
}

void TestArchivioScadenze::newAndShowingStartAnEmptyCard()
{
    TfrmArchivio_Scadenze &c = card();
    // The state of an empty card: notice "0", amount "0,00", both selectors showing "00", lblOra
    // empty, box unticked, and no position.
    const QStringList empty{"txtData=",
                            "txtAvviso=0",
                            "txtTipologia=",
                            "txtCausale=",
                            "txtDettagli=",
                            "txtContatto=",
                            "txtTel=",
                            "txtCel=",
                            "txtEmail=",
                            "txtLuogo=",
                            "txtImporto=0,00",
                            "txtNote=",
                            "00",
                            "00",
                            "",
                            "No",
                            ""};
    QCOMPARE(cardState(c), empty);
    for (int way = 0; way < 2; ++way) {
        c.loadRecord(numbered(3), 3);
        // Both a selector and the focus are moved away from their defaults, so the reset must
        // restore them too.
        c.txtOreApp->setCurrentIndex(5);
        c.txtNote->setFocus();
        if (way == 0) {
            QTest::mouseClick(c.cmdNuovo, Qt::LeftButton);
        } else {
            // Hiding and showing again runs the card's show handling, which must clear the card
            // just as New does.
            c.hide();
            c.show();
            QApplication::setActiveWindow(&c);
            QVERIFY(QTest::qWaitForWindowActive(&c));
        }
        QCOMPARE(cardState(c), empty);
        QCOMPARE(c.position(), 0);
        // An empty card's selectors have no entry chosen, although each shows "00".
        QCOMPARE(c.txtOreApp->currentIndex(), -1);
        QCOMPARE(c.txtMinutiApp->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), c.txtData);
    }
    QCOMPARE(m_log->count(), 0);
    // Neither New nor showing the card again opens or creates the archive.
    QVERIFY(!QFile::exists(m_folder->file(Archive)));
}

void TestArchivioScadenze::exitReturnsToTheLauncher()
{
    // The fixture's card is dropped so that the WindowSet's own card is the one tested; card()
    // must not be used from here on.
    m_card.reset();
    WindowSet set;
    TfrmArchivio_Scadenze *c = set.frmArchivio_Scadenze();
    for (int way = 0; way < 2; ++way) {
        // Opens the card from the launcher, the way the program moves between windows.
        set.navigate(set.frmAvvio(), c);
        QVERIFY(c->isVisible());
        c->txtContatto->setText(QStringLiteral("non salvato"));
        if (way == 0)
            QTest::mouseClick(c->cmdEsci, Qt::LeftButton);
        else
            c->close(); // the title-bar close box
        QVERIFY(!c->isVisible());
        QVERIFY(set.frmAvvio()->isVisible());
        QCOMPARE(m_log->count(), 0);
        // Hidden, not destroyed: the next visit starts on an empty card.
        QCOMPARE(set.frmArchivio_Scadenze(), c);
        set.navigate(set.frmAvvio(), c);
        QVERIFY(c->txtContatto->text().isEmpty());
        // Goes back to the launcher so the second pass starts from the same state.
        set.navigate(c, set.frmAvvio());
    }
}

void TestArchivioScadenze::dateImport_data()
{
    // "button" clicks impData. Anything else is a key pressed in txtData, which must open the
    // calendar and not be typed into the field.
    QTest::addColumn<QString>("how"); // "button" or a key pressed in txtData
    QTest::addColumn<bool>("import"); // Importa, or Annulla
    QTest::addColumn<QString>("expected");
    QTest::newRow("button, Importa") << "button" << true << "18/12/2026";
    QTest::newRow("button, Annulla") << "button" << false << "07/03/2025";
    QTest::newRow("a letter, Importa") << "a" << true << "18/12/2026";
    QTest::newRow("a letter, Annulla") << "a" << false << "07/03/2025";
    QTest::newRow("a digit, Importa") << "5" << true << "18/12/2026";
}

void TestArchivioScadenze::dateImport()
{
    QFETCH(QString, how);
    QFETCH(bool, import);
    QFETCH(QString, expected);
    // The clock is fixed so the calendar's first selected day is known in advance.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    TfrmArchivio_Scadenze &c = card();
    c.txtData->setText(QStringLiteral("07/03/2025"));
    QString caption, memory, title;
    QDate shownFirst;
    QWidget *owner = nullptr;
    bool centred = false;
    // Registered before the click, because the click does not return until the modal calendar
    // closes. The callback records what the window shows, picks a day, then presses Importa or
    // Annulla.
    TestInput::whenModal([&](QWidget *d) {
        auto *dlg = qobject_cast<TfrmCalendario *>(d);
        QVERIFY(dlg);
        caption = dlg->windowTitle();
        memory = dlg->lblMemory->text();
        title = dlg->titImporta->text();
        owner = dlg->parentWidget();
        // Counted as centred when the two frame centres are less than 4 pixels apart, measured as
        // |dx| + |dy|.
        centred = (dlg->frameGeometry().center() - c.frameGeometry().center()).manhattanLength() < 4;
        // The calendar starts on today, not on the card's date.
        shownFirst = dlg->calAppuntamenti->selectedDate();
        dlg->calAppuntamenti->setSelectedDate(QDate(2026, 12, 18));
        (import ? dlg->btnImportaData : dlg->btnAnnulla)->click();
    });
    if (how == QLatin1String("button")) {
        QTest::mouseClick(c.impData, Qt::LeftButton);
    } else {
        c.txtData->setFocus();
        TestInput::type(&c, how);
    }
    QCOMPARE(caption, QStringLiteral(" Importazione data"));
    QCOMPARE(title, QStringLiteral("Importare una data:"));
    QCOMPARE(memory, QStringLiteral("data"));
    QCOMPARE(owner, &c);
    QVERIFY(centred);
    QCOMPARE(shownFirst, QDate(2026, 12, 9));
    // No modal window may be left open once the click returns.
    QVERIFY(!QApplication::activeModalWidget());
    // With Annulla the card keeps its date. With Importa the chosen day replaces it whole, and a
    // pressed key adds no character.
    QCOMPARE(c.txtData->text(), expected);
    QCOMPARE(m_log->count(), 0);
}

void TestArchivioScadenze::dateImportOnlyForADate()
{
    // Opened for anything but a date, Importa does nothing and the window stays open.
    TfrmCalendario dlg(m_card.get());
    // "Data" with a capital letter does not count: the check on the label is case-sensitive.
    dlg.lblMemory->setText(QStringLiteral("Data"));
    dlg.show();
    dlg.btnImportaData->click();
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.imported());
    dlg.lblMemory->setText(QStringLiteral("data"));
    dlg.calAppuntamenti->setSelectedDate(QDate(2025, 1, 5));
    dlg.btnImportaData->click();
    QVERIFY(!dlg.isVisible());
    // imported() stays empty until Importa succeeds; it then holds the selected day and the window
    // closes.
    QCOMPARE(dlg.imported(), std::optional<QDate>(QDate(2025, 1, 5)));
}

void TestArchivioScadenze::customerImportOntoAStoredCard()
{
    // A customer whose name was stored with blanks around it by another program.
    TSchedaCliente customer = Fixtures::customer(QStringLiteral("Azzurri Pia"),
                                                 {{TSchedaCliente::Recapito, QStringLiteral("0698765")},
                                                  {TSchedaCliente::TelCel, QStringLiteral("+39 347 9876543")},
                                                  {TSchedaCliente::Email, QStringLiteral("pia@example.it")},
                                                  {TSchedaCliente::Estremi, QStringLiteral("Contanti")},
                                                  {TSchedaCliente::Note, QStringLiteral("non copiata")}});
    // 2 blanks + "Azzurri Pia" (11 characters) + 1 blank = 14 bytes.
    const QByteArray padded = "  Azzurri Pia ";
    // The name field is a length byte followed by the text, so the first byte becomes 14 and the
    // padded text is copied after it.
    customer.data()[TSchedaCliente::Cliente.offset] = char(padded.size());
    std::memcpy(customer.data() + TSchedaCliente::Cliente.offset + 1, padded.constData(), padded.size());
    Fixtures::writeArchive(*m_folder, {customer});
    Fixtures::writeAppointments(*m_folder, numberedArchive(3));
    const QByteArray before = archive();

    TfrmArchivio_Scadenze &c = card();
    // Last then Previous puts the card on record 2 of 3.
    QTest::mouseClick(c.cmdUltimo, Qt::LeftButton);
    QTest::mouseClick(c.cmdIndietro, Qt::LeftButton);
    QStringList expected = cardState(c);
    // The customer search is opened for this card (its lblMemory reads "scadenze"); the callback
    // runs the search and double-clicks the first row.
    TestInput::whenModal([](QWidget *d) {
        auto *dlg = qobject_cast<TfrmTrovaClienti *>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->lblMemory->text(), QStringLiteral("scadenze"));
        dlg->btnCerca->click();
        Fixtures::doubleClick(dlg->lstRecords, 0);
    });
    QTest::mouseClick(c.impContatto, Qt::LeftButton);
    QVERIFY(!QApplication::activeModalWidget());
    // Indexes 5 to 9 of cardState are name, phone, mobile, e-mail and place. The name arrives
    // without its blanks, the place comes from the customer's Estremi, and the customer's note is
    // not copied.
    expected[5] = QStringLiteral("txtContatto=Azzurri Pia");
    expected[6] = QStringLiteral("txtTel=0698765");
    expected[7] = QStringLiteral("txtCel=+39 347 9876543");
    expected[8] = QStringLiteral("txtEmail=pia@example.it");
    expected[9] = QStringLiteral("txtLuogo=Contanti");
    QCOMPARE(cardState(c), expected);
    // Importing a customer leaves the card on its stored position, so the next Save rewrites
    // record 2.
    QCOMPARE(c.position(), 2);

    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Saved);
    const QByteArray after = archive();
    QCOMPARE(after.size(), before.size());
    // Records 1 and 3 are untouched, and record 2 keeps its own note.
    QCOMPARE(recordBytes(after, 1), recordBytes(before, 1));
    QCOMPARE(recordBytes(after, 3), recordBytes(before, 3));
    QCOMPARE(recordAt(after, 2).text(A::Contatto), QStringLiteral("Azzurri Pia"));
    QCOMPARE(recordAt(after, 2).text(A::Luogo), QStringLiteral("Contanti"));
    QCOMPARE(recordAt(after, 2).text(A::Note), QStringLiteral("Nota 2"));
}

void TestArchivioScadenze::whatsAppWarnings_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    const QString noDate = QStringLiteral("Attenzione: per inviare la conferma dell'appuntamento al cliente "
                                          "tramite WhatsApp è necessario indicare la data.");
    const QString noMobile =
        QStringLiteral("Attenzione: per inviare la conferma dell'appuntamento al cliente "
                       "tramite WhatsApp è necessario indicare il suo numero di cellulare.");
    // The date is checked before the mobile, and a mobile of blanks counts as missing.
    QTest::newRow("no date") << ""
                             << "3331234567" << noDate << "txtData";
    QTest::newRow("neither: the date first") << ""
                                             << "" << noDate << "txtData";
    QTest::newRow("no mobile") << "07/03/2025"
                               << "" << noMobile << "txtCel";
    QTest::newRow("mobile of blanks") << "07/03/2025"
                                      << "  " << noMobile << "txtCel";
}

void TestArchivioScadenze::whatsAppWarnings()
{
    QFETCH(QString, date);
    QFETCH(QString, mobile);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    OpenLog opens;
    TfrmArchivio_Scadenze &c = card();
    c.txtData->setText(date);
    c.txtCel->setText(mobile);
    c.txtNote->setFocus();
    QTest::mouseClick(c.btnWhatsApp, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text, warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A warning stops the button before anything is opened.
    QVERIFY(opens.targets.isEmpty());
}

void TestArchivioScadenze::whatsAppConfirmation_data()
{
    // -1 means the selector is emptied by typing a text that is not a list entry; the empty part
    // then shows in the message, as in ":30" or "09:".
    QTest::addColumn<int>("hour");    // list entry, -1: the selector emptied
    QTest::addColumn<int>("minutes"); // list entry, -1: the selector emptied
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("time");
    QTest::newRow("09:30") << 9 << 30 << "393331234567"
                           << "09:30";
    QTest::newRow("hour emptied") << -1 << 30 << "393331234567"
                                  << ":30";
    QTest::newRow("minutes emptied") << 9 << -1 << "393331234567"
                                     << "09:";
    QTest::newRow("imported number with prefix and blanks") << 9 << 30 << "+39 333 1234567"
                                                            << "09:30";
    QTest::newRow("number with & and #") << 9 << 30 << "333&text=x#1"
                                         << "09:30";
}

void TestArchivioScadenze::whatsAppConfirmation()
{
    QFETCH(int, hour);
    QFETCH(int, minutes);
    QFETCH(QString, mobile);
    QFETCH(QString, time);
    OpenLog opens;
    TfrmArchivio_Scadenze &c = card();
    c.txtData->setText(QStringLiteral("07/03/2025"));
    c.txtCel->setText(mobile);
    c.txtEmail->clear();
    // Each selector either takes its list entry or gets "9" typed and then loses the focus to the
    // notes, which empties it.
    for (auto [selector, entry] : {std::pair{c.txtOreApp, hour}, std::pair{c.txtMinutiApp, minutes}}) {
        if (entry >= 0) {
            selector->setCurrentIndex(entry);
        } else {
            // Text that is not a list entry, emptied when the selector is left.
            selector->setFocus();
            selector->setEditText(QStringLiteral("9"));
            c.txtNote->setFocus();
            QVERIFY(selector->currentText().isEmpty());
        }
    }
    QTest::mouseClick(c.btnWhatsApp, Qt::LeftButton);
    QCOMPARE(m_log->count(), 0);
    QCOMPARE(opens.targets.size(), 1);
    // What the portal reads back from the address the desktop receives.
    const QUrl url(TMisc::urlFor(opens.targets.first()), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.path(), QStringLiteral("/send"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 2);
    // The number reaches the portal exactly as typed, with "+", blanks, "&" and "#" included.
    QCOMPARE(items.at(0), (QPair<QString, QString>("phone", mobile)));
    QCOMPARE(items.at(1).first, QStringLiteral("text"));
    QCOMPARE(
        items.at(1).second,
        QStringLiteral("Gentile Cliente, le confermiamo l'appuntamento presso il nostro salone alle ore ") +
            time + QStringLiteral(" del giorno 07/03/2025"));
    // Nothing is saved by a confirmation.
    QVERIFY(!QFile::exists(m_folder->file(Archive)));
    // The card also stays without a position.
    QVERIFY(c.lblPosizione->text().isEmpty());
}

void TestArchivioScadenze::emailButton_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("target");
    // The opened target is a quoted mailto string; an empty address gives a bare "mailto:" with no
    // recipient.
    QTest::newRow("address") << "maria.rossi@example.it"
                             << "\"mailto:maria.rossi@example.it\"";
    QTest::newRow("empty: no recipient") << ""
                                         << "\"mailto:\"";
}

void TestArchivioScadenze::emailButton()
{
    QFETCH(QString, email);
    QFETCH(QString, target);
    OpenLog opens;
    card().txtEmail->setText(email);
    QTest::mouseClick(card().btnEmail, Qt::LeftButton);
    QCOMPARE(opens.targets, QStringList{target});
    QCOMPARE(m_log->count(), 0);
}

void TestArchivioScadenze::commandsOfOtherWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    // Each row pairs a command with the objectName of the window it must open.
    QTest::newRow("search") << "cmdTrova"
                            << "TfrmTrovaScadenze";
    QTest::newRow("fulfilled") << "cmdAssolti"
                               << "TfrmAssolti";
    QTest::newRow("to fulfil") << "cmdDaAssolvere"
                               << "TfrmConfermati";
    QTest::newRow("expired") << "cmdScaduti"
                             << "TfrmScaduti";
    QTest::newRow("export") << "cmdEsporta"
                            << "TfrmExpScadenzario";
}

// Each command opens its window over the card; closed without a choice, it leaves the card as it was.
void TestArchivioScadenze::commandsOfOtherWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixtures::writeAppointments(*m_folder, numberedArchive(2));
    TfrmArchivio_Scadenze &c = card();
    QTest::mouseClick(c.cmdUltimo, Qt::LeftButton);
    const QStringList before = cardState(c);
    QString opened;
    QWidget *owner = nullptr;
    // The callback records the window's name and owner, then rejects it when it is a QDialog,
    // closing it without a choice.
    TestInput::whenModal([&](QWidget *d) {
        opened = d->objectName();
        owner = d->parentWidget();
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->reject();
    });
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(opened, window);
    // The window is owned by the card.
    QCOMPARE(owner, &c);
    QCOMPARE(cardState(c), before);
    QCOMPARE(m_log->count(), 0);
}

void TestArchivioScadenze::reopenedAppointmentIsSavedInPlace_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("search") << "cmdTrova";
    QTest::newRow("to fulfil") << "cmdDaAssolvere";
}

// Two identical appointments: the summary or the search reopens the later one with its position, and
// Save then rewrites that record only.
void TestArchivioScadenze::reopenedAppointmentIsSavedInPlace()
{
    QFETCH(QString, command);
    using A = TSchedaAppuntamento;
    // Two identical records, at positions 2 and 3, behind a different first record.
    const TSchedaAppuntamento twin =
        Fixtures::appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"));
    Fixtures::writeAppointments(*m_folder,
                                {Fixtures::appointment(QStringLiteral("01/03/2026"), QStringLiteral("10:00"),
                                                       {{A::Contatto, QStringLiteral("Bianchi Luca")}}),
                                 twin, twin});
    const QByteArray before = m_folder->read(QString::fromLatin1(A::FileName));
    TfrmArchivio_Scadenze &c = card();
    TestInput::whenModal([](QWidget *d) {
        // Only the search window has btnCerca; in the summary the list is already filled, so
        // nothing is clicked there.
        if (auto *search = d->findChild<QPushButton *>(QStringLiteral("btnCerca")))
            search->click();
        auto *list = d->findChild<TListBox *>(QStringLiteral("lstRecords"));
        QVERIFY(list);
        int row = -1;
        // row ends on the last line holding the twins' date, which must open the later twin at
        // position 3.
        for (int r = 0; r < list->count(); ++r)
            if (list->line(r).contains(QStringLiteral("14/03/2026")))
                row = r;
        QVERIFY(row >= 0);
        Fixtures::doubleClick(list, row);
    });
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    // The card takes the position of the record chosen, not of the first identical record.
    QCOMPARE(c.position(), 3);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(c.txtData->text(), QStringLiteral("14/03/2026"));
    c.chkOttemperata->setChecked(true);
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    const QByteArray after = m_folder->read(QString::fromLatin1(A::FileName));
    QCOMPARE(after.size(), before.size());
    // Records 1 and 2 are unchanged byte for byte, and record 3, read at byte 2*Size, now has its
    // flag set to Yes.
    QCOMPARE(after.left(2 * A::Size), before.left(2 * A::Size));
    QCOMPARE(TSchedaAppuntamento(RecordView(after.constData() + 2 * A::Size)).yesNo(A::Ottemperata),
             YesNo::Yes);
}

QTEST_MAIN(TestArchivioScadenze)
#include "tst_archivio_scadenze.moc"

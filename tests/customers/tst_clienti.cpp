/*
 * Drives the customer card window through its buttons and edits, on a temporary program folder,
 * and checks three things: the messages it would show, the state of its widgets, and the exact
 * bytes it leaves in the archive file. Each test gets a fresh folder, message log and card from
 * init, and cleanup destroys them. The helpers in the anonymous namespace build records the way
 * another session would have saved them. They also build the expected byte form of a single field,
 * so saved records can be checked against the field layout without going through the card.
 */
#include "TestSupport.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "customers/Clienti.h"
#include "output/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaCliente.h"
#include "ui/Guida.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Size of one archive record in bytes, so an archive of k records is exactly k * R bytes long; the
// size checks below count records this way.
const int R = TSchedaCliente::Size;
// Message texts are compared character for character with what the card posts to the log.
const QString Inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString Saved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString NoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");

// A customer record as another session of the card would have saved it.
TSchedaCliente customer(int n)
{
    // Fields are derived from n, so record k of an archive built by writeArchive holds "Cliente k"
    // and "Zona k". Ricontatta is yes only for even n: customer(2) ticks the box and customer(3)
    // does not.
    TSchedaCliente r;
    r.setText(TSchedaCliente::Cliente, QStringLiteral("Cliente %1").arg(n));
    r.setText(TSchedaCliente::TelCel, QStringLiteral("33300000%1").arg(n));
    r.setText(TSchedaCliente::Zona, QStringLiteral("Zona %1").arg(n));
    r.setYesNo(TSchedaCliente::Ricontatta, n % 2 == 0);
    return r;
}

// Appends customer(1) through customer(records) in order, so the record at position k is
// customer(k); with records == 0 nothing is appended.
void writeArchive(int records)
{
    RecordFile f = RecordFile::open<TSchedaCliente>();
    for (int n = 1; n <= records; ++n)
        f.append(customer(n).data());
}

// Record positions are 1-based: k = 3 returns bytes 2R up to 3R - 1.
QByteArray recordBytes(const QByteArray &file, int k) { return file.mid((k - 1) * R, R); }

QByteArray fieldBytes(const QByteArray &record, const Field &f) { return record.mid(f.offset, f.size()); }

// Expected on-disk form of a text field: one length byte, the text, then zero padding up to
// maxChars, maxChars + 1 bytes in all. field("RM", 2) is 0x02 'R' 'M', and field("", 250) is 251
// zero bytes. Callers pass texts no longer than maxChars.
QByteArray field(const QByteArray &text, int maxChars)
{
    QByteArray b(1, char(text.size()));
    b += text;
    b += QByteArray(maxChars - text.size(), '\0');
    return b;
}

} // namespace

// The customer card driven through its widgets on a temporary program folder.
class TestClienti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function, and after every data row of
    // a data-driven test.
    void init();
    void cleanup();

    void saveOnEmptyArchiveAppendsPositionOne();
    void saveOfShownRecordOverwritesInPlace();
    void browsing_data();
    void browsing();
    void browsingEmptyArchiveCreatesIt_data();
    void browsingEmptyArchiveCreatesIt();
    void longTextsShowFromTheirStart();
    void duplicateKeepsDataDropsAttachmentsAndSaveAppends();
    void duplicateOfNewCardIsRefused();
    void requiredFields_data();
    void requiredFields();
    void namesAreStoredTrimmed();
    void savedBytesFollowTheLayout();
    void recontactBoxUntouchedByOtherContent();
    void archiveThatCannotBeOpened_data();
    void archiveThatCannotBeOpened();
    void failedWriteLeavesTheCard();
    void failedDuplicateLeavesANewCard();
    void newAndShowingEmptyTheCard();
    void treatmentsRefusals();
    void helpTopic();
    void exitReturnsToTheLauncher();
    void opensTheWindowsItReaches_data();
    void opensTheWindowsItReaches();
    void printsTheCardAsShown();

private:
    // Declared in the order init creates them; cleanup resets them explicitly, destroying the card
    // first and the folder last.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<TfrmClienti> m_card;
};

void TestClienti::init()
{
    // A new folder per test, so the archive file starts out absent unless the test writes it.
    m_folder = std::make_unique<TempProgramFolder>();
    // Collects every message the card posts, so count() also proves that no unexpected message
    // appeared.
    m_log = std::make_unique<MessageLog>();
    m_card = std::make_unique<TfrmClienti>();
    m_card->show();
    // The card must be the active window for the focusWidget checks in later tests to see its
    // widgets.
    QApplication::setActiveWindow(m_card.get());
    QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
}

void TestClienti::cleanup()
{
    // The card goes before the log and the folder it works with.
    m_card.reset();
    m_log.reset();
    m_folder.reset();
}

void TestClienti::saveOnEmptyArchiveAppendsPositionOne()
{
    TfrmClienti &c = *m_card;
    // An empty position label marks a card that is not yet in the archive.
    QVERIFY(c.lblPosizione->text().isEmpty());
    c.txtCliente->setText(QStringLiteral("Rossi Mario"));
    c.txtTelCel->setText(QStringLiteral("3331234567"));
    // Saving a new card when no archive exists creates the file and appends the card as record 1.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, Inserted);
    const QByteArray file = m_folder->read(QStringLiteral("Contatti.tsr"));
    // One record of R bytes, with the name at the start of the record.
    QCOMPARE(file.size(), R);
    QCOMPARE(fieldBytes(file, TSchedaCliente::Cliente), field("Rossi Mario", 50));

    // Saving again overwrites the same record instead of adding another.
    c.txtNote->setText(QStringLiteral("Castano"));
    // The label now shows position 1, so this save rewrites that record: the message changes to
    // Saved and the file stays one record long.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().text, Saved);
    QCOMPARE(m_folder->read(QStringLiteral("Contatti.tsr")).size(), R);
}

void TestClienti::saveOfShownRecordOverwritesInPlace()
{
    // Four records, then the card is moved with First, Next and Next to position 3.
    writeArchive(4);
    const QByteArray before = m_folder->read(QStringLiteral("Contatti.tsr"));
    TfrmClienti &c = *m_card;
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    QTest::mouseClick(c.cmdAvanti, Qt::LeftButton);
    QTest::mouseClick(c.cmdAvanti, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 3"));
    c.txtCliente->setText(QStringLiteral("Verdi Anna"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, Saved);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    const QByteArray after = m_folder->read(QStringLiteral("Contatti.tsr"));
    QCOMPARE(after.size(), before.size());
    // Only record 3 may change; records 1, 2 and 4 must come back byte for byte.
    for (int k : {1, 2, 4})
        QCOMPARE(recordBytes(after, k), recordBytes(before, k));
    // The name field is the first 51 bytes of the record (field of 50 characters plus its length
    // byte), which is why the check below compares from offset 51 on.
    const QByteArray third = recordBytes(after, 3);
    QCOMPARE(fieldBytes(third, TSchedaCliente::Cliente), field("Verdi Anna", 50));
    // The rest of the record comes back as it was read.
    QCOMPARE(third.mid(51), recordBytes(before, 3).mid(51));
}

void TestClienti::browsing_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("start"); // 0: a new card
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("expected"); // 0: the card stays as it was
    // From a new card both Next and Previous land on record 1, and Last goes to the final record
    // whatever the start.
    QTest::newRow("next from a new card") << 4 << 0 << "cmdAvanti" << 1;
    QTest::newRow("previous from a new card") << 4 << 0 << "cmdIndietro" << 1;
    QTest::newRow("next on 2") << 4 << 2 << "cmdAvanti" << 3;
    // Moving past either end leaves everything untouched; with expected 0 the test checks that the
    // position and the typed note both survive.
    QTest::newRow("next on the last") << 4 << 4 << "cmdAvanti" << 0;
    QTest::newRow("previous on 2") << 4 << 2 << "cmdIndietro" << 1;
    QTest::newRow("previous on 4") << 4 << 4 << "cmdIndietro" << 3;
    QTest::newRow("previous on the first") << 4 << 1 << "cmdIndietro" << 0;
    QTest::newRow("first") << 4 << 3 << "cmdPrimo" << 1;
    QTest::newRow("last") << 4 << 1 << "cmdUltimo" << 4;
    QTest::newRow("last from a new card") << 4 << 0 << "cmdUltimo" << 4;
    QTest::newRow("one record, next") << 1 << 1 << "cmdAvanti" << 0;
    QTest::newRow("one record, previous") << 1 << 1 << "cmdIndietro" << 0;
}

void TestClienti::browsing()
{
    QFETCH(int, records);
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, expected);
    writeArchive(records);
    TfrmClienti &c = *m_card;
    // Loads the start record directly, without pressing buttons, so the card shows it at that
    // position before the command runs.
    if (start > 0) {
        RecordFile f = RecordFile::open<TSchedaCliente>();
        c.loadRecord(f.read<TSchedaCliente>(start), start);
    }
    // Unsaved typing is dropped by browsing, or kept when nothing moves.
    c.txtNote->setText(QStringLiteral("non salvato"));
    // The data rows name the button by its object name.
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    // Successful moves and the refused moves at the ends post no message.
    QCOMPARE(m_log->count(), 0);
    if (expected == 0) {
        // For a new card (start 0) the label stays empty, because QString::number is used only
        // when start is nonzero.
        QCOMPARE(c.lblPosizione->text(), start ? QString::number(start) : QString());
        QCOMPARE(c.txtNote->text(), QStringLiteral("non salvato"));
    } else {
        QCOMPARE(c.lblPosizione->text(), QString::number(expected));
        QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente %1").arg(expected));
        QCOMPARE(c.txtZona->text(), QStringLiteral("Zona %1").arg(expected));
        QCOMPARE(c.chkRicontatta->isChecked(), expected % 2 == 0);
        // The records from customer() have no note, so an empty note proves the loaded record
        // replaced the unsaved typing.
        QVERIFY(c.txtNote->text().isEmpty());
    }
}

void TestClienti::longTextsShowFromTheirStart()
{
    // Texts longer than their fields, as a browsed card brings them: each field shows its beginning.
    TSchedaCliente r = customer(1);
    r.setText(
        TSchedaCliente::Estremi,
        QStringLiteral("Bonifico bancario a 30 giorni data fattura fine mese, oppure contanti alla cassa"));
    r.setText(TSchedaCliente::Documento,
              QStringLiteral("Carta d'identità n. CA12345AB rilasciata dal Comune di Reggio nell'Emilia"));
    // 200 characters fit the 250-character Note field but are wider than the edit, as the check in
    // the loop requires.
    r.setText(TSchedaCliente::Note, QString(200, QLatin1Char('N')));
    RecordFile::open<TSchedaCliente>().append(r.data());
    TfrmClienti &c = *m_card;
    // The focus sits in one of the checked edits, so even the focused edit must show its text from
    // the start.
    c.txtNote->setFocus();
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("1"));
    for (QLineEdit *e : {c.txtEstremi, c.txtDocumento, c.txtNote}) {
        // Guards the test: if a text fit in its edit, a cursor at 0 would prove nothing.
        QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) > e->width());
        QVERIFY2(e->cursorPosition() == 0, qPrintable(e->objectName()));
    }
}

void TestClienti::browsingEmptyArchiveCreatesIt_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("shown"); // the card's position before, 0 for a new card
    QTest::addColumn<QString>("positionAfter");
    // On a new card every browsing command reports the empty archive and leaves the position
    // empty.
    QTest::newRow("first") << "cmdPrimo" << 0 << "";
    QTest::newRow("last") << "cmdUltimo" << 0 << "";
    QTest::newRow("next") << "cmdAvanti" << 0 << "";
    QTest::newRow("previous") << "cmdIndietro" << 0 << "";
    // A position left over from an archive that is now empty: Next empties it, Previous keeps it.
    QTest::newRow("next, stale position") << "cmdAvanti" << 3 << "";
    QTest::newRow("previous, stale position") << "cmdIndietro" << 3 << "3";
}

void TestClienti::browsingEmptyArchiveCreatesIt()
{
    QFETCH(QString, command);
    QFETCH(int, shown);
    QFETCH(QString, positionAfter);
    TfrmClienti &c = *m_card;
    // Sets the label directly, so the stale rows show a position with no record behind it.
    c.setPosition(shown);
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Contatti.tsr"))));
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, NoRecords);
    QCOMPARE(c.lblPosizione->text(), positionAfter);
    QVERIFY(c.txtCliente->text().isEmpty());
    // Browsing creates the missing archive as an empty file.
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Contatti.tsr"))));
    QCOMPARE(QFileInfo(m_folder->file(QStringLiteral("Contatti.tsr"))).size(), 0);
}

void TestClienti::duplicateKeepsDataDropsAttachmentsAndSaveAppends()
{
    // The second record carries attachments. The file is written inside its own block, so the
    // handle is gone before the bytes are read.
    writeArchive(1);
    {
        TSchedaCliente second = customer(2);
        second.setText(TSchedaCliente::File01, QStringLiteral("foto.jpg"));
        second.setText(TSchedaCliente::Desc01, QStringLiteral("Taglio estivo"));
        second.setText(TSchedaCliente::File03, QStringLiteral("privacy.pdf"));
        RecordFile f = RecordFile::open<TSchedaCliente>();
        f.append(second.data());
    }
    const QByteArray before = m_folder->read(QStringLiteral("Contatti.tsr"));
    TfrmClienti &c = *m_card;
    QTest::mouseClick(c.cmdUltimo, Qt::LeftButton);
    QCOMPARE(c.lblFile01->text(), QStringLiteral("foto.jpg"));
    // Focus is moved away first, so the check that follows shows Duplica puts it back on the name.
    c.txtTelCasa->setFocus();
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Information);
    QCOMPARE(m_log->last().text, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                "scheda in archivio."));
    QCOMPARE(QApplication::focusWidget(), c.txtCliente);
    // The duplicate is a new card: no position, same data, every attachment label empty.
    QVERIFY(c.lblPosizione->text().isEmpty());
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 2"));
    QCOMPARE(c.txtZona->text(), QStringLiteral("Zona 2"));
    // Ticked because customer(2) has an even number.
    QVERIFY(c.chkRicontatta->isChecked());
    for (QLabel *l : {c.lblFile01, c.lblFile02, c.lblFile03, c.lblDesc01, c.lblDesc02, c.lblDesc03})
        QVERIFY(l->text().isEmpty());

    c.txtCliente->setText(QStringLiteral("Cliente 2 bis"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    // Saving the duplicate appends it as record 3 and leaves records 1 and 2 unchanged.
    QCOMPARE(m_log->last().text, Inserted);
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("3"));
    const QByteArray after = m_folder->read(QStringLiteral("Contatti.tsr"));
    QCOMPARE(after.size(), 3 * R);
    QCOMPARE(after.left(2 * R), before);
    const QByteArray third = recordBytes(after, 3);
    QCOMPARE(fieldBytes(third, TSchedaCliente::Cliente), field("Cliente 2 bis", 50));
    QCOMPARE(fieldBytes(third, TSchedaCliente::Zona), field("Zona 2", 50));
    // The dropped attachments are saved as empty fields.
    QCOMPARE(fieldBytes(third, TSchedaCliente::File01), field("", 250));
    QCOMPARE(fieldBytes(third, TSchedaCliente::Desc01), field("", 250));
}

void TestClienti::duplicateOfNewCardIsRefused()
{
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(QStringLiteral("Neri Luca"));
    // The label is set directly, to show that the refusal also leaves attachments alone.
    c.lblFile01->setText(QStringLiteral("doc.pdf"));
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text,
             QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                            "dopo che questa è stata inserita in archivio."));
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Neri Luca"));
    QCOMPARE(c.lblFile01->text(), QStringLiteral("doc.pdf"));
    // A refused duplicate does not create the archive.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Contatti.tsr"))));
}

void TestClienti::requiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    const QString nameWarning =
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
    const QString mobileWarning = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il "
                                                 "numero di cellulare del cliente.");
    // The name is checked before the mobile number, and a name made only of spaces counts as
    // missing.
    QTest::newRow("no name") << ""
                             << "3331234567" << nameWarning << "txtCliente";
    QTest::newRow("name of spaces") << "    "
                                    << "3331234567" << nameWarning << "txtCliente";
    QTest::newRow("neither: the name first") << ""
                                             << "" << nameWarning << "txtCliente";
    QTest::newRow("no mobile") << "Rossi Mario"
                               << "" << mobileWarning << "txtTelCel";
}

void TestClienti::requiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(name);
    c.txtTelCel->setText(mobile);
    // Focus starts in Note, so the focus check proves the warning moves it to the missing field.
    c.txtNote->setFocus();
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text, warning);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(c.lblPosizione->text().isEmpty());
    // A refused save neither gets a position nor creates the archive.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Contatti.tsr"))));
}

void TestClienti::namesAreStoredTrimmed()
{
    TfrmClienti &c = *m_card;
    c.txtCliente->setFocus();
    // Typed key by key, so the edit itself keeps the surrounding spaces.
    TestInput::type(&c, QStringLiteral("  Rossi  "));
    QCOMPARE(c.txtCliente->text(), QStringLiteral("  Rossi  "));
    c.txtTelCel->setText(QStringLiteral("333"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    const QByteArray file = m_folder->read(QStringLiteral("Contatti.tsr"));
    // The stored name is trimmed: length byte 5, then "Rossi" and zero padding.
    QCOMPARE(fieldBytes(file, TSchedaCliente::Cliente), field("Rossi", 50));
    // Clearing the card and browsing back shows the trimmed name read from the archive.
    QTest::mouseClick(c.cmdNuovo, Qt::LeftButton);
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Rossi"));
}

void TestClienti::savedBytesFollowTheLayout()
{
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(QStringLiteral("Nicolò D'Angelo"));
    c.txtProvNasc->setEditText(QStringLiteral("RM"));
    c.txtSesso->setText(QStringLiteral("M"));
    c.txtTelCel->setText(QStringLiteral("3471234567"));
    c.txtEmail->setText(QStringLiteral("nicolo@example.it"));
    c.txtCodFisc->setText(QStringLiteral("DNGNCL80A01H501X"));
    c.txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
    c.txtNote->setText(QStringLiteral("Castano, taglio corto"));
    c.chkRicontatta->setChecked(true);
    c.lblFile01->setText(QStringLiteral("foto.jpg"));
    c.lblDesc03->setText(QStringLiteral("Consenso"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QByteArray rec = m_folder->read(QStringLiteral("Contatti.tsr"));
    QCOMPARE(rec.size(), R);
    QCOMPARE(rec.mid(0, 51), field("Nicol\xF2 D'Angelo", 50)); // ò is one Windows-1252 byte
    // Each expected field(text, n) is n + 1 bytes long, matching the length passed to mid at each
    // offset.
    QCOMPARE(rec.mid(133, 3), field("RM", 2));
    QCOMPARE(rec.mid(136, 2), field("M", 1));
    QCOMPARE(rec.mid(613, 31), field("3471234567", 30));
    QCOMPARE(rec.mid(675, 51), field("nicolo@example.it", 50));
    QCOMPARE(rec.mid(726, 17), field("DNGNCL80A01H501X", 16));
    QCOMPARE(rec.mid(817, 28), field("IT60X0542811101000000123456", 27));
    QCOMPARE(rec.mid(1612, 251), field("Castano, taglio corto", 250));
    QCOMPARE(rec.mid(1863, 3), QByteArray("\x02\x53\xEC", 3)); // "Sì"
    QCOMPARE(rec.mid(1866, 251), field("foto.jpg", 250));
    QCOMPARE(rec.mid(3121, 251), field("Consenso", 250));
    // Empty fields are a zero length byte and zero padding.
    QCOMPARE(rec.mid(51, 31), QByteArray(31, '\0'));

    // Unticking and saving again rewrites the same single record, now with the No bytes.
    c.chkRicontatta->setChecked(false);
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    rec = m_folder->read(QStringLiteral("Contatti.tsr"));
    QCOMPARE(rec.size(), R);
    QCOMPARE(rec.mid(1863, 3), QByteArray("\x02\x4E\x6F", 3)); // "No"
}

void TestClienti::recontactBoxUntouchedByOtherContent()
{
    // A record whose recontact bytes are neither "Sì" nor "No" leaves the box as it was.
    TSchedaCliente odd = customer(1);
    // Stores an empty text where the yes/no bytes belong.
    odd.setText(TSchedaCliente::Ricontatta, QString());
    {
        RecordFile f = RecordFile::open<TSchedaCliente>();
        f.append(odd.data());
    }
    TfrmClienti &c = *m_card;
    // Tried with the box ticked and unticked, so leaving it alone is told apart from setting it to
    // either value.
    for (bool ticked : {true, false}) {
        c.chkRicontatta->setChecked(ticked);
        QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
        QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 1"));
        QCOMPARE(c.chkRicontatta->isChecked(), ticked);
    }
}

void TestClienti::archiveThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("command");
    // Every command that opens the archive is tried against an archive that cannot be opened.
    QTest::newRow("save") << "cmdSalva";
    QTest::newRow("first") << "cmdPrimo";
    QTest::newRow("previous") << "cmdIndietro";
    QTest::newRow("next") << "cmdAvanti";
    QTest::newRow("last") << "cmdUltimo";
}

void TestClienti::archiveThatCannotBeOpened()
{
    QFETCH(QString, command);
    writeArchive(3);
    TfrmClienti &c = *m_card;
    {
        RecordFile f = RecordFile::open<TSchedaCliente>();
        // The card shows record 2; the unsaved note is typed on top of it.
        c.loadRecord(f.read<TSchedaCliente>(2), 2);
    }
    c.txtNote->setText(QStringLiteral("a mano"));
    // The program folder now lies below a regular file: no archive can be opened or created.
    m_folder->write(QStringLiteral("plain"), "x");
    // From here on, every archive path lies below the regular file "plain", so it cannot exist.
    ProgramFolder::setPathForTesting(m_folder->file(QStringLiteral("plain")));
    QTest::mouseClick(c.findChild<TPictureCommand *>(command), Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    QCOMPARE(m_log->last().text, Messages::accessText());
    // After the access error, position, loaded data and unsaved typing are all unchanged.
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 2"));
    QCOMPARE(c.txtNote->text(), QStringLiteral("a mano"));
}

void TestClienti::failedWriteLeavesTheCard()
{
    // A full disk: the archive opens, the write fails.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_folder->file(QStringLiteral("Contatti.tsr"))));
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(QStringLiteral("Rossi"));
    c.txtTelCel->setText(QStringLiteral("333"));
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    QCOMPARE(m_log->last().text, Messages::accessText());
    // A failed insert gives the card no position and keeps what was typed.
    QVERIFY(c.lblPosizione->text().isEmpty());
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Rossi"));
}

void TestClienti::failedDuplicateLeavesANewCard()
{
    writeArchive(1);
    TfrmClienti &c = *m_card;
    QTest::mouseClick(c.cmdPrimo, Qt::LeftButton);
    c.lblFile02->setText(QStringLiteral("scheda.pdf"));
    // A directory takes the archive's name, so opening it fails.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("Contatti.tsr"))));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Contatti.tsr")));
    QTest::mouseClick(c.cmdDuplica, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Error);
    QCOMPARE(m_log->last().text, Messages::accessText());
    // Even though the archive cannot be opened, the card becomes a new card without attachments,
    // and its data stays.
    QVERIFY(c.lblPosizione->text().isEmpty());
    QVERIFY(c.lblFile02->text().isEmpty());
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 1"));
}

void TestClienti::newAndShowingEmptyTheCard()
{
    TfrmClienti &c = *m_card;
    // Round 0 empties the card with New; round 1 hides and shows it again. Both must give the same
    // empty card.
    for (int way = 0; way < 2; ++way) {
        // Every line edit of the card is filled, then checked empty after each round.
        const QList<QLineEdit *> edits = c.findChildren<QLineEdit *>();
        for (QLineEdit *e : edits)
            e->setText(QStringLiteral("x"));
        // Any non-empty selection; after emptying, both combos must have no current item (index
        // -1).
        c.txtProvNasc->setCurrentIndex(5);
        c.txtProvRes->setCurrentIndex(7);
        c.chkRicontatta->setChecked(true);
        for (QLabel *l : {c.lblFile01, c.lblFile02, c.lblFile03, c.lblDesc01, c.lblDesc02, c.lblDesc03})
            l->setText(QStringLiteral("y"));
        // A position is set so the check can show it is cleared.
        c.setPosition(4);
        c.txtNote->setFocus();
        if (way == 0) {
            QTest::mouseClick(c.cmdNuovo, Qt::LeftButton);
        } else {
            c.hide();
            c.show();
            QApplication::setActiveWindow(&c);
            QVERIFY(QTest::qWaitForWindowActive(&c));
        }
        for (QLineEdit *e : edits)
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(c.txtProvNasc->currentIndex(), -1);
        QCOMPARE(c.txtProvRes->currentIndex(), -1);
        QVERIFY(c.txtProvNasc->currentText().isEmpty());
        QVERIFY(!c.chkRicontatta->isChecked());
        for (QLabel *l : {c.lblFile01, c.lblFile02, c.lblFile03, c.lblDesc01, c.lblDesc02, c.lblDesc03})
            QVERIFY(l->text().isEmpty());
        QVERIFY(c.lblPosizione->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), c.txtCliente);
    }
    // Neither way of emptying the card posts a message.
    QCOMPARE(m_log->count(), 0);
}

void TestClienti::treatmentsRefusals()
{
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(QStringLiteral("Rossi"));
    // The first refusal comes from the card having no position, even though a name is present.
    QTest::mouseClick(c.btnProve, Qt::LeftButton);
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text,
             QStringLiteral("Attenzione: lo storico dei trattamenti può essere visualizzato "
                            "soltanto dopo aver salvato la scheda del cliente."));

    // With a position but a name made only of spaces, the second refusal asks for the name and
    // moves focus to it.
    c.setPosition(1);
    c.txtCliente->setText(QStringLiteral("   "));
    c.txtNote->setFocus();
    QTest::mouseClick(c.btnProve, Qt::LeftButton);
    QCOMPARE(m_log->count(), 2);
    QCOMPARE(m_log->last().kind, Messages::Kind::Warning);
    QCOMPARE(m_log->last().text, QStringLiteral("Attenzione: per visualizzare lo storico dei trattamenti è "
                                                "necessario indicare il nome del cliente."));
    QCOMPARE(QApplication::focusWidget(), c.txtCliente);
}

void TestClienti::helpTopic()
{
    TfrmClienti &c = *m_card;
    QString title, body;
    // Runs when a modal dialog opens: it reads the help window's title and text, then closes it so
    // the click returns; any other dialog is ignored.
    TestInput::whenModal([&](QWidget *dialog) {
        auto *guida = qobject_cast<TfrmGuida *>(dialog);
        if (!guida)
            return;
        title = guida->lblTitolo->text();
        body = guida->txtGuida->toPlainText();
        guida->btnChiudi->click();
    });
    QTest::mouseClick(c.cmdGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("App Clienti e Trattamenti"));
    // The outline of the app: each subject has its paragraph.
    for (const char *subject :
         {"Salva", "cellulare", "Da ricontattare", "Duplica", "Trova", "tre file", "codice fiscale", "e-mail",
          "Trattamenti", "totale", "Anteprima", "Crea PDF", "Excel"})
        QVERIFY2(body.contains(QLatin1String(subject)), subject);
    // Paragraphs in the help text are separated by a blank line, so the split counts them.
    QVERIFY(HelpTexts::body(title).split(QStringLiteral("\r\n\r\n")).size() >= 8);
}

void TestClienti::exitReturnsToTheLauncher()
{
    // The card from init is released; this test uses the card owned by the WindowSet.
    m_card.reset();
    WindowSet set;
    TfrmClienti *card = set.frmClienti();
    for (int way = 0; way < 2; ++way) {
        // Opening the card from the launcher must make it visible.
        set.navigate(set.frmAvvio(), card);
        QVERIFY(card->isVisible());
        card->txtCliente->setText(QStringLiteral("non salvato"));
        if (way == 0)
            QTest::mouseClick(card->cmdEsci, Qt::LeftButton);
        else
            card->close(); // the title-bar close box
        QVERIFY(!card->isVisible());
        QVERIFY(set.frmAvvio()->isVisible());
        // Unsaved data is dropped without a question, and the next visit starts empty.
        QCOMPARE(m_log->count(), 0);
        // Going back to the card shows an empty name, then the card is closed again for the next
        // round.
        set.navigate(set.frmAvvio(), card);
        QVERIFY(card->txtCliente->text().isEmpty());
        set.navigate(card, set.frmAvvio());
    }
}

void TestClienti::opensTheWindowsItReaches_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("memory"); // lblMemory of the window, if it has one
    // Only the search and attachments windows carry the "clienti" marker.
    QTest::newRow("search") << "cmdTrova"
                            << "TfrmTrovaClienti"
                            << "clienti";
    QTest::newRow("recontact") << "cmdRicontatta"
                               << "TfrmRicontatta"
                               << "";
    QTest::newRow("export") << "cmdEsporta"
                            << "TfrmExpClienti"
                            << "";
    QTest::newRow("attachments") << "cmdFile"
                                 << "TfrmAllegaCartella"
                                 << "clienti";
    QTest::newRow("treatments") << "btnProve"
                                << "TfrmAllegaExcel"
                                << "";
}

void TestClienti::opensTheWindowsItReaches()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, memory);
    writeArchive(2);
    TfrmClienti &c = *m_card;
    QTest::mouseClick(c.cmdUltimo, Qt::LeftButton);
    // Attachment labels set on the shown card must reach the attachments window's edits.
    c.lblFile01->setText(QStringLiteral("foto.jpg"));
    c.lblDesc01->setText(QStringLiteral("Taglio"));
    QString opened, marker, file01, desc01;
    // The dialog is rejected so the click returns and nothing is chosen.
    TestInput::whenModal([&](QWidget *dialog) {
        opened = dialog->objectName();
        if (auto *l = dialog->findChild<QLabel *>(QStringLiteral("lblMemory")))
            marker = l->text();
        if (auto *e = dialog->findChild<QLineEdit *>(QStringLiteral("txtFile01")))
            file01 = e->text();
        if (auto *e = dialog->findChild<QLineEdit *>(QStringLiteral("txtDesc01")))
            desc01 = e->text();
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    });
    QTest::mouseClick(c.findChild<QAbstractButton *>(command), Qt::LeftButton);
    QCOMPARE(opened, window);
    QCOMPARE(marker, memory);
    if (window == QLatin1String("TfrmAllegaCartella")) {
        QCOMPARE(file01, QStringLiteral("foto.jpg"));
        QCOMPARE(desc01, QStringLiteral("Taglio"));
    }
    // Closing the window without choosing leaves the card as it was.
    QCOMPARE(c.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(c.txtCliente->text(), QStringLiteral("Cliente 2"));
    QCOMPARE(c.lblFile01->text(), QStringLiteral("foto.jpg"));
}

void TestClienti::printsTheCardAsShown()
{
    // Preview, print and PDF work on a card that was never saved.
    TfrmClienti &c = *m_card;
    c.txtCliente->setText(QStringLiteral("Bianchi Laura"));
    QList<ReportOutput::Action> actions;
    // Report output is captured as a list of actions instead of being produced, and a printer is
    // reported as present so Print is not refused.
    ReportOutput::setHandlerForTesting(
        [&](ReportOutput::Action action, const ReportDocument &) { actions << action; });
    ReportOutput::setPrinterPresentForTesting(true);
    QTest::mouseClick(c.cmdAnteprima, Qt::LeftButton);
    QTest::mouseClick(c.cmdStampa, Qt::LeftButton);
    // Both overrides are reset so they do not affect the tests that follow.
    ReportOutput::setHandlerForTesting(nullptr);
    ReportOutput::setPrinterPresentForTesting(std::nullopt);
    QCOMPARE(actions,
             (QList<ReportOutput::Action>{ReportOutput::Action::Preview, ReportOutput::Action::Print}));

    // Records requests to open files, so the test can check that none was made.
    OpenLog opens;
    // The one queued answer is no to the question asked after the PDF is written, so the PDF is
    // not opened.
    m_log->answers = {false};
    QTest::mouseClick(c.cmdPDF, Qt::LeftButton);
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Contatto.pdf"))));
    QCOMPARE(m_log->last().kind, Messages::Kind::Question);
    QVERIFY(opens.targets.isEmpty());
    QVERIFY(c.lblPosizione->text().isEmpty());
    // Preview, print and PDF never save the card: no position and no archive.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Contatti.tsr"))));
}

// QTEST_MAIN supplies the application object and main; the moc include is needed for the Q_OBJECT
// class defined in this source file.
QTEST_MAIN(TestClienti)
#include "tst_clienti.moc"

#include "Fixtures.h"
#include "TestSupport.h"

#include "customers/AllegaCartella.h"
#include "customers/AllegaExcel.h"
#include "customers/Clienti.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "output/ExportFrame.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "storage/Text.h"
#include "storage/Win1252.h"
#include "ui/FileChooser.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using T = TSchedaTrattamento;
using Fixtures::doubleClick;

// Faults of the customer windows under damaged state and hostile input: what the user typed or chose
// must end up where the card will find it again, or the failure must be reported.
class TestCustomerFaults : public QObject {
    Q_OBJECT
private slots:
    void damagedCustomerArchive_data();
    void damagedCustomerArchive();
    void damagedTreatmentFile_data();
    void damagedTreatmentFile();
    void hostileTextsComeBackAsShown_data();
    void hostileTextsComeBackAsShown();
    void cellBeingTypedIsExported();
    void historySavedOnAFullDisk_data();
    void historySavedOnAFullDisk();
    void cardSavedAtDamagedPosition_data();
    void cardSavedAtDamagedPosition();
    void historyOfDamagedPosition_data();
    void historyOfDamagedPosition();
    void historyTitleShowsTheNameAsTyped_data();
    void historyTitleShowsTheNameAsTyped();
    void attachedNameSurvivesSaving_data();
    void attachedNameSurvivesSaving();
};

namespace {

// Every file below the folder, as paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray customerBytes(const TSchedaCliente &c) { return QByteArray(c.data(), TSchedaCliente::Size); }

// Writes `bytes` as the file `name` of the folder; a null array makes it a folder instead.
void writeDamaged(const TempProgramFolder &folder, const QString &name, const QByteArray &bytes)
{
    if (bytes.isNull())
        QVERIFY(QDir(folder.path()).mkdir(name));
    else
        folder.write(name, bytes);
}

} // namespace

void TestCustomerFaults::damagedCustomerArchive_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: the archive is a folder
    QTest::addColumn<int>("records");      // whole records a window can read; -1 when none can be
    QTest::addColumn<int>("marked");       // records marked for recontact
    const TSchedaCliente good = Fixtures::customer(
        "Rossi Maria", {{TSchedaCliente::Ricontatta, QStringLiteral("Sì")}, {TSchedaCliente::Note, "ok"}});
    const int R = TSchedaCliente::Size;
    QTest::newRow("empty file") << QByteArray("") << 0 << 0;
    QTest::newRow("archive is a folder") << QByteArray() << -1 << 0;
    QTest::newRow("all 0xFF") << QByteArray(R, char(0xFF)) << 1 << 0;
    QTest::newRow("all zero") << QByteArray(R, '\0') << 1 << 0;
    QTest::newRow("length bytes beyond the field") << QByteArray(R, 'z') << 1 << 0;
    QTest::newRow("damaged among good ones")
        << customerBytes(good) + QByteArray(R, char(0xFF)) + customerBytes(good) << 3 << 2;
    QTest::newRow("trailing incomplete record")
        << customerBytes(good) + QByteArray(R - 1, char(0xFF)) << 1 << 1;
    QTest::newRow("shorter than one record") << QByteArray(R / 2, 'x') << 0 << 0;
}

// Every window that reads the customer archive copes with damaged content: it shows what it can
// read, counts only whole records, never crashes, and leaves the file as it was.
void TestCustomerFaults::damagedCustomerArchive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(int, marked);
    TempProgramFolder folder;
    const QString name = QString::fromLatin1(TSchedaCliente::FileName);
    writeDamaged(folder, name, bytes);
    MessageLog log;
    TfrmClienti card;

    card.cmdUltimo->click();
    QCOMPARE(card.lblPosizione->text(), records > 0 ? QString::number(records) : QString());
    card.cmdPrimo->click();
    QCOMPARE(card.lblPosizione->text(), records > 0 ? QStringLiteral("1") : QString());
    card.cmdAvanti->click();
    card.cmdIndietro->click();
    if (records < 0) {
        QCOMPARE(log.count(), 4);
        QCOMPARE(log.last().kind, Messages::Kind::Error);
        QCOMPARE(log.last().text, Messages::accessText());
    }

    {
        TfrmTrovaClienti search(&card);
        search.lblMemory->setText(QStringLiteral("clienti"));
        search.show();
        search.btnCerca->click();
        QCOMPARE(search.lstRecords->count(), std::max(records, 0));
        if (records > 0) {
            doubleClick(search.lstRecords, 0);
            QVERIFY(search.chosen());
            const int loaded = search.chosen()->position;
            QVERIFY(loaded >= 1 && loaded <= records);
        }
    }
    {
        TfrmRicontatta recontact(&card);
        recontact.show();
        QCOMPARE(recontact.lstRecords->count(), marked);
        if (marked > 0) {
            doubleClick(recontact.lstRecords, 0);
            QVERIFY(recontact.chosen());
            QCOMPARE(recontact.chosen()->record.text(TSchedaCliente::Cliente), QStringLiteral("Rossi Maria"));
            QCOMPARE(recontact.chosen()->record.text(TSchedaCliente::Note), QStringLiteral("ok"));
        }
    }
    {
        TfrmExpClienti exportWindow(&card);
        exportWindow.show();
        QCOMPARE(exportWindow.records()->rowCount(), std::max(records, 0));
    }
    if (!bytes.isNull())
        QCOMPARE(folder.read(name), bytes);
}

void TestCustomerFaults::damagedTreatmentFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: the treatment file is a folder
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("total");
    T good;
    good.setText(T::Data, QStringLiteral("01/02/2026"));
    good.setText(T::Ora, QStringLiteral("10:00"));
    good.setText(T::Trattamenti, QStringLiteral("Piega"));
    good.setText(T::Parrucchiere, QStringLiteral("Ada"));
    good.setText(T::Importo, QStringLiteral("12,50"));
    const QByteArray g(good.data(), T::Size);
    QTest::newRow("empty file") << QByteArray("") << 0 << "€ 0,00";
    QTest::newRow("all 0xFF") << QByteArray(T::Size, char(0xFF)) << 0 << "€ 0,00";
    QTest::newRow("all zero") << g + QByteArray(T::Size, '\0') << 1 << "€ 12,50";
    // Every length byte reads as its field's width: an amount of fifteen nines, which makes a total
    // beyond what a double holds to the cent, so no amount.
    QTest::newRow("length bytes beyond the field") << QByteArray(T::Size, '9') + g << 2 << "€ 0,00";
    QTest::newRow("trailing incomplete record") << g + g.left(T::Size - 1) << 1 << "€ 12,50";
}

// The treatment history lists what it can read of a damaged file, and an entry saved there still
// goes after the last whole record.
void TestCustomerFaults::damagedTreatmentFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, listed);
    QFETCH(QString, total);
    TempProgramFolder folder;
    const QString name = QStringLiteral("Trattamenti_Cliente_1.tsr");
    writeDamaged(folder, name, bytes);
    MessageLog log;
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("Rossi Maria"));
    card.setPosition(1);
    TfrmAllegaExcel dlg(&card, card.txtCliente->text(), 1);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), listed);
    QCOMPARE(dlg.lblTotale->text(), total);
    if (listed > 0) {
        dlg.lstRecords->selectRow(listed - 1);
        dlg.btnModifica->click();
        QVERIFY(dlg.panCosti->isVisibleTo(&dlg));
        QVERIFY(!dlg.lblPosizione->text().isEmpty());
    }
    dlg.btnAggiungi->click();
    dlg.txtData->setText(QStringLiteral("02/02/2026"));
    dlg.txtOra->setText(QStringLiteral("11:00"));
    dlg.txtTrattamenti->setText(QStringLiteral("Taglio"));
    dlg.txtParrucchiere->setText(QStringLiteral("Ada"));
    dlg.txtImporto->setText(QStringLiteral("20,00"));
    dlg.btnSalva->click();
    QCOMPARE(log.last().kind, Messages::Kind::Information);
    const int whole = int(bytes.size() / T::Size);
    QCOMPARE(dlg.lblPosizione->text(), QString::number(whole + 1));
    const QByteArray after = folder.read(name);
    QCOMPARE(after.size(), qsizetype(whole + 1) * T::Size);
    QCOMPARE(T(RecordView(after.constData() + qsizetype(whole) * T::Size)).text(T::Trattamenti),
             QStringLiteral("Taglio"));
}

void TestCustomerFaults::hostileTextsComeBackAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("long paste") << QString(5000, QLatin1Char('x'));
    QTest::newRow("markup and quotes") << QStringLiteral("<b>Rossi</b> & \"Figli\" 'srl' <!-- -->");
    QTest::newRow("line breaks and tabs") << QStringLiteral("Rossi\r\nMaria\tVia Roma\n");
    QTest::newRow("control characters") << QStringLiteral("\x01Ro\x02ss\x7Fi\x1F");
    QTest::newRow("code page edges") << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡ÿ");
    QTest::newRow("blanks only") << QStringLiteral(" \t \r\n ");
}

// Whatever a field of the card shows when it is saved, the card shows the same text once it is read
// back from the archive (blanks at both ends aside); the search and recontact lines are built from it.
void TestCustomerFaults::hostileTextsComeBackAsShown()
{
    QFETCH(QString, text);
    TempProgramFolder folder;
    MessageLog log;
    TfrmClienti card;
    QList<QPair<QLineEdit *, QString>> shown;
    for (QLineEdit *e : card.findChildren<QLineEdit *>()) {
        if (!e->objectName().startsWith(QLatin1String("txt")) || e->isReadOnly())
            continue;
        e->setText(text);
    }
    card.txtCliente->setText(QStringLiteral("Z") + text);
    card.txtTelCel->setText(QStringLiteral("3") + text);
    for (QLineEdit *e : card.findChildren<QLineEdit *>())
        if (e->objectName().startsWith(QLatin1String("txt")))
            shown.append({e, e->text()});
    card.chkRicontatta->setChecked(true);
    card.cmdSalva->click();
    QCOMPARE(log.last().kind, Messages::Kind::Information);
    card.cmdNuovo->click();
    card.cmdPrimo->click();
    for (const auto &[e, before] : shown)
        QVERIFY2(e->text() == Text::trim(before), qPrintable(e->objectName()));

    TfrmRicontatta recontact(&card);
    recontact.show();
    QCOMPARE(recontact.lstRecords->count(), 1);
    doubleClick(recontact.lstRecords, 0);
    QVERIFY(recontact.chosen());
    QCOMPARE(recontact.chosen()->position, 1);
}

// A grid cell still being typed when the export command is clicked goes into the file as typed.
void TestCustomerFaults::cellBeingTypedIsExported()
{
    TempProgramFolder folder;
    Fixtures::writeArchive(folder, {Fixtures::customer("Rossi Maria")});
    TfrmExpClienti w(nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grdRecords->setFocus();
    w.grdRecords->setCurrentIndex(w.records()->index(0, 25));
    TestInput::type(w.grdRecords, QStringLiteral("Nota appena scritta"));
    QVERIFY(QApplication::focusWidget() != w.grdRecords); // the cell's editor is open
    MessageLog log;
    log.answers = {true, false};
    QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    QCOMPARE(log.count(), 2);
    QVERIFY(Win1252::decode(folder.read(QStringLiteral("Contatti.xls")))
                .contains(QStringLiteral("Nota appena scritta")));
}

void TestCustomerFaults::historySavedOnAFullDisk_data()
{
    QTest::addColumn<int>("room"); // bytes the disk still takes
    QTest::newRow("no room at all") << 0;
    QTest::newRow("room for part of an entry") << 50;
}

// A treatment refused by a full disk is reported, keeps what was typed, and once there is room again
// the same Salva adds it as the next whole entry: the bytes of the refused attempt shift nothing.
void TestCustomerFaults::historySavedOnAFullDisk()
{
    QFETCH(int, room);
    TempProgramFolder folder;
    const QString name = QStringLiteral("Trattamenti_Cliente_1.tsr");
    T first;
    first.setText(T::Trattamenti, QStringLiteral("Piega"));
    first.setText(T::Importo, QStringLiteral("10,00"));
    folder.write(name, QByteArray(first.data(), T::Size));
    MessageLog log;
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("Rossi Maria"));
    card.setPosition(1);
    TfrmAllegaExcel dlg(&card, card.txtCliente->text(), 1);
    dlg.show();
    dlg.btnAggiungi->click();
    dlg.txtData->setText(QStringLiteral("02/02/2026"));
    dlg.txtOra->setText(QStringLiteral("11:00"));
    dlg.txtTrattamenti->setText(QStringLiteral("Taglio"));
    dlg.txtParrucchiere->setText(QStringLiteral("Ada"));
    dlg.txtImporto->setText(QStringLiteral("20,00"));
    {
        FileSizeLimit limit(T::Size + room);
        dlg.btnSalva->click();
    }
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text, Messages::accessText());
    QVERIFY(dlg.lblPosizione->text().isEmpty());
    QCOMPARE(dlg.txtTrattamenti->text(), QStringLiteral("Taglio"));

    dlg.btnSalva->click();
    QCOMPARE(log.last().kind, Messages::Kind::Information);
    QCOMPARE(dlg.lblPosizione->text(), QStringLiteral("2"));
    const QByteArray after = folder.read(name);
    QCOMPARE(after.size(), qsizetype(2 * T::Size));
    QCOMPARE(after.left(T::Size), QByteArray(first.data(), T::Size));
    QCOMPARE(T(RecordView(after.constData() + T::Size)).text(T::Trattamenti), QStringLiteral("Taglio"));
}

void TestCustomerFaults::cardSavedAtDamagedPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("negative") << -1;
    QTest::newRow("beyond the next free position") << 4;
    QTest::newRow("too large") << std::numeric_limits<int>::max();
}

// Saving a card whose position label is damaged writes nothing anywhere: the access message is shown,
// the label and every typed field stay, and the archive is unchanged.
void TestCustomerFaults::cardSavedAtDamagedPosition()
{
    QFETCH(int, position);
    TempProgramFolder folder;
    Fixtures::writeArchive(folder, {Fixtures::customer("Rossi Maria"), Fixtures::customer("Bianchi Anna")});
    const QByteArray archive = folder.read(QString::fromLatin1(TSchedaCliente::FileName));
    MessageLog log;
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("Verdi Luca"));
    card.txtTelCel->setText(QStringLiteral("3471112223"));
    card.txtNote->setText(QStringLiteral("appena scritto"));
    card.setPosition(position);
    card.cmdSalva->click();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Error);
    QCOMPARE(log.last().text, Messages::accessText());
    QCOMPARE(card.position(), position);
    QCOMPARE(card.lblPosizione->text(), QString::number(position));
    QCOMPARE(card.txtCliente->text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(card.txtNote->text(), QStringLiteral("appena scritto"));
    QCOMPARE(folder.read(QString::fromLatin1(TSchedaCliente::FileName)), archive);
}

void TestCustomerFaults::historyOfDamagedPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

// A card whose position label is not a position names no customer's treatment file: the history
// shows nothing and a treatment saved there is refused with the access message, never "inserted"
// into a file no card will read again.
void TestCustomerFaults::historyOfDamagedPosition()
{
    QFETCH(int, position);
    TempProgramFolder folder;
    Fixtures::writeArchive(folder, {Fixtures::customer("Rossi Maria")});
    MessageLog log;
    TfrmClienti card;

    TfrmAllegaExcel dlg(&card, QStringLiteral("Rossi Maria"), position);
    dlg.show();
    QCOMPARE(dlg.lstRecords->count(), 0);
    dlg.btnAggiungi->click();
    dlg.txtData->setText(QStringLiteral("01/02/2026"));
    dlg.txtOra->setText(QStringLiteral("10:00"));
    dlg.txtTrattamenti->setText(QStringLiteral("Piega"));
    dlg.txtParrucchiere->setText(QStringLiteral("Ada"));
    dlg.txtImporto->setText(QStringLiteral("12,00"));
    dlg.btnSalva->click();

    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text, Messages::accessText());
    QCOMPARE(dlg.txtTrattamenti->text(), QStringLiteral("Piega"));
    QVERIFY(dlg.lblPosizione->text().isEmpty());
    QCOMPARE(filesBelow(folder.path()), QStringList{QString::fromLatin1(TSchedaCliente::FileName)});
}

void TestCustomerFaults::historyTitleShowsTheNameAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Rossi Maria";
    QTest::newRow("markup tag") << "Rossi <b>Maria</b>";
    QTest::newRow("picture tag") << "<img src=x.png> Rossi";
    QTest::newRow("escaped less-than") << "Bar &lt;Rossi&gt; & C.";
}

// The history's heading shows the customer's name character for character, whatever markup it
// may look like: it is drawn exactly as a plain-text label of the same font draws it.
void TestCustomerFaults::historyTitleShowsTheNameAsTyped()
{
    QFETCH(QString, name);
    TempProgramFolder folder;
    TfrmClienti card;
    card.txtCliente->setText(name);
    card.setPosition(1);
    TfrmAllegaExcel dlg(&card, card.txtCliente->text(), 1);
    dlg.show();
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(dlg.lblTitolo->font());
    plain.setText(dlg.lblTitolo->text());
    QCOMPARE(dlg.lblTitolo->text(), QStringLiteral("Trattamenti di ") + name);
    QCOMPARE(dlg.lblTitolo->sizeHint(), plain.sizeHint());
}

void TestCustomerFaults::attachedNameSurvivesSaving_data()
{
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("attachedName");
    QTest::newRow("within the code page")
        << QStringLiteral("Preventivo però €.pdf") << QStringLiteral("Preventivo però €.pdf");
    QTest::newRow("outside the code page")
        << QStringLiteral("Zoë 日本 ✂.pdf") << QStringLiteral("Zoë __ _.pdf");
    QTest::newRow("beyond the basic plane")
        << QStringLiteral("foto \U0001F600.jpg") << QStringLiteral("foto _.jpg");
    QTest::newRow("blanks at both ends") << QStringLiteral("  nota.txt ") << QStringLiteral("nota.txt");
    QTest::newRow("longer than the field") << QString(246, QLatin1Char('a')) + QStringLiteral(" fine.pdf")
                                           << QString(246, QLatin1Char('a')) + QStringLiteral(".pdf");
}

// A chosen file is copied under a name that the saved card keeps exactly, so that after saving and
// browsing back the card still names a file present in the attachments folder.
void TestCustomerFaults::attachedNameSurvivesSaving()
{
    QFETCH(QString, chosenName);
    QFETCH(QString, attachedName);
    QTemporaryDir source;
    const QString chosen = QDir(source.path()).filePath(chosenName);
    {
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("contenuto");
    }
    TempProgramFolder folder;
    MessageLog log;
    FileChooser::setHandlerForTesting(
        [&](const QString &, const QString &) { return std::optional(chosen); });
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("Rossi Maria"));
    card.txtTelCel->setText(QStringLiteral("3331234567"));
    TestInput::whenModal([](QWidget *d) {
        auto *dlg = qobject_cast<TfrmAllegaCartella *>(d);
        QVERIFY(dlg);
        dlg->btnSfoglia01->click();
        dlg->btnApplica->click();
    });
    card.cmdFile->click();
    FileChooser::setHandlerForTesting(nullptr);
    card.cmdSalva->click();
    card.cmdNuovo->click();
    card.cmdPrimo->click();

    const QString kept = card.lblFile01->text();
    QCOMPARE(kept, attachedName);
    QFile attached(QDir(TfrmAllegaCartella::attachmentsFolder()).filePath(kept));
    QVERIFY(attached.open(QIODevice::ReadOnly));
    QCOMPARE(attached.readAll(), QByteArray("contenuto"));
}

QTEST_MAIN(TestCustomerFaults)
#include "tst_customer_faults.moc"

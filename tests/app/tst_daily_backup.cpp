// Today's backup as the user meets it: made in the background once the password is accepted, one
// warning when it cannot be made, and a salon's data brought back from it by hand (close the program,
// unzip the backup into the program folder) shown again by the customer card, the treatment history
// and the agenda exactly as before.
#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/DailyBackup.h"
#include "app/Password.h"
#include "app/WindowSet.h"
#include "customers/AllegaExcel.h"
#include "customers/Clienti.h"
#include "storage/Backup.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Clock.h"
#include "ui/ListSupport.h"
#include "ui/Widgets.h"

#include "Fixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Fixtures;
using A = TSchedaAppuntamento;
using C = TSchedaCliente;

namespace {

const QByteArray PasswordFile = "[Accesso]\r\nValore=799BD9DD813924DD6B3B15970015\r\n"; // "benvenutissimo"
const QDateTime Now(QDate(2026, 12, 13), QTime(9, 0));

QString todaysBackup(const TempProgramFolder &folder)
{
    return folder.file(QStringLiteral("Copie_di_sicurezza/Tressaro_2026-12-13.zip"));
}

// The backup of the run: it comes with the windows after the password window.
DailyBackup *backupOf(WindowSet &set)
{
    set.frmAvvio();
    return set.findChild<DailyBackup *>();
}

void login(WindowSet &set)
{
    set.start();
    TestInput::type(set.frmPassword()->txtPassword, QStringLiteral("benvenutissimo"));
    set.frmPassword()->cmdOK->click();
}

// A salon's data: two customers with their fields and attachments, a history for the first, and
// appointments, two of them imminent today.
void fillSalon(const TempProgramFolder &folder)
{
    folder.write(QStringLiteral("unins000.dll"), PasswordFile);
    writeArchive(folder, {customer(QStringLiteral("Rossi Maria"), {{C::ComuneRes, QStringLiteral("Perugia")},
                                                                   {C::File01, QStringLiteral("tintura.pdf")},
                                                                   {C::Desc01, QStringLiteral("Scheda colore")}}),
                          customer(QStringLiteral("Bianchi Anna"), {{C::Email, QStringLiteral("anna@esempio.it")}})});
    QByteArray history;
    for (const auto &[date, service, amount] :
         {std::tuple{"02/11/2026", "Taglio e piega", "35,00"}, std::tuple{"20/11/2026", "Colore", "60,50"}}) {
        TSchedaTrattamento t;
        t.setText(TSchedaTrattamento::Data, QString::fromLatin1(date));
        t.setText(TSchedaTrattamento::Ora, QStringLiteral("10:00"));
        t.setText(TSchedaTrattamento::Trattamenti, QString::fromLatin1(service));
        t.setText(TSchedaTrattamento::Parrucchiere, QStringLiteral("Annamaria"));
        t.setText(TSchedaTrattamento::Importo, QString::fromLatin1(amount));
        history.append(t.data(), TSchedaTrattamento::Size);
    }
    folder.write(TSchedaTrattamento::fileName(QStringLiteral("1")), history);
    writeAppointments(folder, {appointment(QStringLiteral("13/12/2026"), QStringLiteral("15:30"),
                                           {{A::Contatto, QStringLiteral("Rossi Maria")}}),
                               appointment(QStringLiteral("14/12/2026"), QStringLiteral("10:00"),
                                           {{A::Contatto, QStringLiteral("Bianchi Anna")}}),
                               appointment(QStringLiteral("20/01/2027"), QStringLiteral("11:00"))});
    QDir(folder.path()).mkpath(QStringLiteral("Documenti_Allegati"));
    folder.write(QStringLiteral("Documenti_Allegati/tintura.pdf"), "%PDF-1.4 colore");
}

// What the windows show of the salon's data: every field and label of each card in turn, the first
// customer's history and its total, the agenda's lines.
QStringList whatTheWindowsShow()
{
    QStringList shown;
    {
        TfrmClienti card;
        card.show();
        QTest::mouseClick(card.cmdPrimo, Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            auto edits = card.findChildren<QLineEdit *>();
            std::sort(edits.begin(), edits.end(),
                      [](const QObject *a, const QObject *b) { return a->objectName() < b->objectName(); });
            for (const QLineEdit *e : edits)
                if (!e->objectName().isEmpty())
                    shown << e->objectName() + QLatin1Char('=') + e->text();
            for (const QLabel *l : card.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lbl"))))
                shown << l->objectName() + QLatin1Char('=') + l->text();
            QTest::mouseClick(card.cmdAvanti, Qt::LeftButton);
        }
        TfrmAllegaExcel history(&card, QStringLiteral("Rossi Maria"), 1);
        history.show();
        shown << history.lstRecords->lines() << history.lblTotale->text();
    }
    TfrmAgenda agenda;
    agenda.show();
    shown << agenda.lstRecords->lines();
    return shown;
}

} // namespace

class TestDailyBackup : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setNowForTesting(Now); }
    void cleanup() { Clock::setNowForTesting(QDateTime()); }
    void madeAfterThePassword();
    void failureIsOneWarning();
    void restoredByHand();
};

void TestDailyBackup::madeAfterThePassword()
{
    TempProgramFolder folder;
    fillSalon(folder);
    MessageLog messages;
    WindowSet set;
    QSignalSpy finished(backupOf(set), &DailyBackup::finished);
    set.start();
    // Nothing before the password is accepted.
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("Copie_di_sicurezza"))));
    TestInput::type(set.frmPassword()->txtPassword, QStringLiteral("benvenutissimo"));
    set.frmPassword()->cmdOK->click();
    QVERIFY(set.frmAvvio()->isVisible());
    QVERIFY(finished.wait(20000));
    QVERIFY(QFileInfo::exists(todaysBackup(folder)));
    QCOMPARE(messages.count(), 0);
    // Once a run: back at the password window and in again, nothing more starts.
    set.navigate(set.frmAvvio(), set.frmPassword());
    set.navigate(set.frmPassword(), set.frmAvvio());
    QVERIFY(!finished.wait(300));
    QCOMPARE(finished.count(), 1);
}

void TestDailyBackup::failureIsOneWarning()
{
    TempProgramFolder folder;
    fillSalon(folder);
    folder.write(QStringLiteral("Copie_di_sicurezza"), "a file where the folder should be");
    MessageLog messages;
    WindowSet set;
    QSignalSpy finished(backupOf(set), &DailyBackup::finished);
    login(set);
    QVERIFY(finished.wait(20000));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(int(messages.last().kind), int(Messages::Kind::Warning));
    QCOMPARE(messages.last().text,
             QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza di oggi: la cartella "
                            "\"Copie_di_sicurezza\" non si può creare. Il lavoro può continuare; la copia sarà "
                            "ritentata al prossimo avvio del programma."));
    // The work goes on where it was.
    QVERIFY(set.frmAvvio()->isVisible());
}

void TestDailyBackup::restoredByHand()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is missing");
    TempProgramFolder folder;
    fillSalon(folder);
    MessageLog messages;
    const QStringList before = whatTheWindowsShow();
    QVERIFY(before.contains(QStringLiteral("txtCliente=Rossi Maria")));
    QVERIFY(before.contains(QStringLiteral("lblFile01=tintura.pdf")));
    QVERIFY(before.contains(QStringLiteral("€ 95,50"))); // the history's total
    QCOMPARE(before.filter(QStringLiteral("Colore")).size(), 1);
    QCOMPARE(before.filter(QStringLiteral("14/12/2026")).size(), 1); // an imminent appointment's line
    QCOMPARE(int(Backup::makeDaily(Clock::today()).kind), int(Backup::Outcome::Kind::Made));

    // A power cut and a mistake: the customer archive damaged, the rest deleted.
    folder.write(QStringLiteral("Contatti.tsr"), QByteArray(5000, '\xFF'));
    QFile::remove(folder.file(QStringLiteral("Archivio_Appuntamenti.tsr")));
    QFile::remove(folder.file(TSchedaTrattamento::fileName(QStringLiteral("1"))));
    QDir(folder.file(QStringLiteral("Documenti_Allegati"))).removeRecursively();
    QVERIFY(whatTheWindowsShow() != before);

    // The help text's steps: open the zip, copy its files into the program folder over the old ones.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), todaysBackup(folder),
                                          QStringLiteral("-d"), folder.path()});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
    QCOMPARE(whatTheWindowsShow(), before);
    QCOMPARE(folder.read(QStringLiteral("Documenti_Allegati/tintura.pdf")), QByteArray("%PDF-1.4 colore"));
}

QTEST_MAIN(TestDailyBackup)
#include "tst_daily_backup.moc"

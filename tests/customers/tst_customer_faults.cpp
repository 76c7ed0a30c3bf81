#include "CustomerFixture.h"
#include "TestSupport.h"

#include "app/FileChooser.h"
#include "app/Widgets.h"
#include "customers/AllegaCartella.h"
#include "customers/AllegaExcel.h"
#include "customers/Clienti.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using T = TSchedaTrattamento;

// Faults of the customer windows under damaged state and hostile input: what the user typed or chose
// must end up where the card will find it again, or the failure must be reported.
class TestCustomerFaults : public QObject {
    Q_OBJECT
private slots:
    void historyOfDamagedPosition_data();
    void historyOfDamagedPosition();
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

} // namespace

void TestCustomerFaults::historyOfDamagedPosition_data()
{
    QTest::addColumn<QString>("position");
    QTest::newRow("letters") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("leading zero") << "07";
    QTest::newRow("two numbers") << "3 4";
    QTest::newRow("folder separator") << "1/2";
    QTest::newRow("too large") << "99999999999";
}

// A card whose position label is not a position names no customer's treatment file: the history
// shows nothing and a treatment saved there is refused with the access message, never "inserted"
// into a file no card will read again.
void TestCustomerFaults::historyOfDamagedPosition()
{
    QFETCH(QString, position);
    TempProgramFolder folder;
    CustomerFixture::writeArchive(folder, {CustomerFixture::customer("Rossi Maria")});
    MessageLog log;
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("Rossi Maria"));
    card.lblPosizione->setText(position);

    TfrmAllegaExcel dlg(&card, &card);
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
    {
        TfrmAllegaCartella dlg(&card, &card);
        dlg.fillFrom(&card);
        dlg.btnSfoglia01->click();
        dlg.btnApplica->click();
    }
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

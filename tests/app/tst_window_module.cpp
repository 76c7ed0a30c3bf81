// The main windows after the password window come from the program's window module: a module that is
// missing or damaged is told to the user, and the program ends without a crash.
#include "TestSupport.h"

#include "app/MainWindowsModule.h"
#include "app/Password.h"
#include "app/WindowSet.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestWindowModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // This test program is linked with the windows: each case takes their registration away, as in a
    // program whose module has not been loaded, and gives it back after.
    void init()
    {
        m_linked = MainWindowsModule::registeredBuilder();
        MainWindowsModule::registerBuilder(nullptr);
    }
    void cleanup() { MainWindowsModule::registerBuilder(m_linked); }

    void unusableModule_data();
    void unusableModule();
    void registeredBuilderNeedsNoModule();
    void passwordWithoutModuleTellsAndEnds();

private:
    MainWindowsModule::Builder m_linked = nullptr;
};

void TestWindowModule::unusableModule_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("said");

    const QString missing = QStringLiteral(
        "Attenzione: manca il file «%1» accanto al programma: senza di esso non si possono aprire le "
        "finestre di Tressaro. Si consiglia di reinstallare il software.");
    const QString damaged = QStringLiteral("Attenzione: il file «%1» accanto al programma è danneggiato o "
                                           "non è di questa versione di Tressaro (");
    QTest::newRow("missing") << QByteArray() << false << missing;
    QTest::newRow("a folder in its place") << QByteArray() << true << missing;
    QTest::newRow("empty") << QByteArray("") << false << damaged;
    QTest::newRow("not a library") << QByteArray("\x7f" "ELF garbage, cut short", 22) << false << damaged;
}

void TestWindowModule::unusableModule()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString path = dir.filePath(MainWindowsModule::fileName());
    if (folder)
        QVERIFY(QDir().mkdir(path));
    else if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QString error;
    QVERIFY(!MainWindowsModule::load(path, &error));
    QVERIFY2(error.startsWith(said.arg(MainWindowsModule::fileName())), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("Si consiglia di reinstallare il software.")), qPrintable(error));
}

void TestWindowModule::registeredBuilderNeedsNoModule()
{
    MainWindowsModule::registerBuilder(m_linked);
    QString error;
    QVERIFY(m_linked);
    QVERIFY(MainWindowsModule::load(QStringLiteral("/nonexistent/") + MainWindowsModule::fileName(), &error) ==
            m_linked);
    QVERIFY(error.isEmpty());
}

void TestWindowModule::passwordWithoutModuleTellsAndEnds()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=799BD9DD813924DD6B3B15970015\r\n");
    MessageLog messages;
    WindowSet set;
    QSignalSpy ended(&set, &WindowSet::terminated);
    set.start();

    TestInput::type(set.frmPassword()->txtPassword, QStringLiteral("benvenutissimo"));
    set.frmPassword()->cmdOK->click();

    // No module beside this test program: one error box says which file is missing, and the program ends.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
    QVERIFY(messages.last().text.contains(MainWindowsModule::fileName()));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!set.frmPassword()->isVisible());
    QCOMPARE(set.frmAvvio(), nullptr);
    QCOMPARE(set.mainWindows(), QList<TMainWindow *>{set.frmPassword()});
    // Asked again, the windows are not tried again and nothing more is said.
    set.frmPassword()->btnCambiaPassword->click();
    QCOMPARE(messages.count(), 1);
}

QTEST_MAIN(TestWindowModule)
#include "tst_window_module.moc"

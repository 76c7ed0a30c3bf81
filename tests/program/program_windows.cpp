// Linked as the program is: the window module the build lays beside the program loads, finds every
// name it uses in the program, and builds the main windows after the password window, in their order.
#include "app/MainWindowsModule.h"
#include "app/Password.h"
#include "app/WindowSet.h"
#include "storage/ProgramFolder.h"
#include "ui/WindowBase.h"

#include <QTemporaryDir>
#include <QTest>

class ProgramWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsComeFromTheModule();
};

void ProgramWindows::windowsComeFromTheModule()
{
    QTemporaryDir folder;
    ProgramFolder::setPathForTesting(folder.path());

    // The program itself holds no window after the password window: they come with the module.
    QVERIFY(!MainWindowsModule::registeredBuilder());
    QString error;
    QVERIFY2(MainWindowsModule::load(QStringLiteral(TRESSARO_WINDOW_MODULE_PATH), &error), qPrintable(error));
    QVERIFY(MainWindowsModule::registeredBuilder());

    WindowSet later;
    later.start();
    QStringList names;
    for (TMainWindow *w : later.mainWindows())
        names << w->objectName();
    QCOMPARE(names, (QStringList{"TfrmPassword", "TfrmAvvio", "TfrmCambiaPassword", "TfrmClienti",
                                 "TfrmAgenda", "TfrmArchivio_Scadenze"}));
    later.navigate(later.frmPassword(), later.mainWindows().at(1));
    QVERIFY(later.mainWindows().at(1)->isVisible());
    QVERIFY(!later.frmPassword()->isVisible());
}

QTEST_MAIN(ProgramWindows)
#include "program_windows.moc"

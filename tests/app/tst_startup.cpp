/*
 * Checks how a WindowSet runs the program: which main windows it owns and in what order, their
 * titles and kinds, that navigate keeps exactly one of them visible, where closing each one leads,
 * and that terminated is emitted only when the launcher closes. It also checks that Formats keeps
 * day-first dates and comma decimals under an English default locale, and that Messages boxes get
 * the expected icon, button labels and title-bar flags. init and cleanup give each test a fresh
 * TempProgramFolder, and each test builds its own WindowSet on the stack, so it is destroyed
 * before cleanup runs.
 */
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/Translations.h"
#include "app/WindowSet.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"
#include "ui/Formats.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every window set of these tests works in a program folder of its own: the agenda it shows reads
    // the appointment archive there and sounds no alert.
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }
    // Runs after the test's local WindowSet is already destroyed, so nothing still uses the folder
    // when it goes.
    void cleanup() { m_folder.reset(); }

    void windowSetInOrderWithCaptions();
    void onlyThePasswordWindowIsShownFirst();
    void navigationShowsOneMainWindowAtATime();
    void closingWorkWindowsReturnsToTheLauncher();
    void closingTheLauncherEndsTheProgram();
    void formatsHoldWhateverTheSystemLocale();
    void messageBoxKinds_data();
    void messageBoxKinds();

private:
    // Keeps the order of mainWindows(), so comparing against a one-element list checks both which
    // window is shown and that no other is.
    static QList<TMainWindow *> visibleMainWindows(const WindowSet &set)
    {
        QList<TMainWindow *> shown;
        for (TMainWindow *w : set.mainWindows())
            if (w->isVisible())
                shown << w;
        return shown;
    }

private:
    // Created in init and dropped in cleanup, so no two tests share a folder.
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestStartup::windowSetInOrderWithCaptions()
{
    WindowSet set;
    const QList<TMainWindow *> windows = set.mainWindows();
    // Names and captions run parallel to the order of mainWindows(); the size check keeps the
    // index loop inside both lists.
    const QStringList names{"TfrmPassword", "TfrmAvvio",  "TfrmCambiaPassword",
                            "TfrmClienti",  "TfrmAgenda", "TfrmArchivio_Scadenze"};
    // Each caption begins with a blank, and the comparison is exact.
    const QStringList captions{" Tressaro 3.0 - Autenticazione",
                               " Tressaro 3.0",
                               " Cambia password",
                               " Tressaro 3.0 - Clienti e Trattamenti",
                               " Tressaro 3.0 - Agenda Appuntamenti",
                               " Tressaro 3.0 - Schedario Appuntamenti"};
    QCOMPARE(windows.size(), names.size());
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows[i]->objectName(), names[i]);
        QCOMPARE(windows[i]->windowTitle(), captions[i]);
    }
    // The password windows are fixed, centred and have no title-bar buttons; the others open maximised.
    for (TMainWindow *w : {static_cast<TMainWindow *>(set.frmPassword()),
                           static_cast<TMainWindow *>(set.frmCambiaPassword())}) {
        QCOMPARE(w->kind(), TMainWindow::Kind::FixedCentred);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }
    for (TMainWindow *w :
         {static_cast<TMainWindow *>(set.frmAvvio()), static_cast<TMainWindow *>(set.frmClienti()),
          static_cast<TMainWindow *>(set.frmAgenda()),
          static_cast<TMainWindow *>(set.frmArchivio_Scadenze())})
        QCOMPARE(w->kind(), TMainWindow::Kind::Maximised);
}

void TestStartup::onlyThePasswordWindowIsShownFirst()
{
    WindowSet set;
    set.start();
    // Waiting until the window is active, not merely exposed, lets the focus check below see where
    // focus landed.
    QVERIFY(QTest::qWaitForWindowActive(set.frmPassword()));
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmPassword()});
    QCOMPARE(QApplication::focusWidget(), set.frmPassword()->txtPassword);
}

void TestStartup::navigationShowsOneMainWindowAtATime()
{
    WindowSet set;
    set.start();
    set.navigate(set.frmPassword(), set.frmAvvio());
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmAvvio()});
    // Navigating to the launcher shows it maximised, not only visible.
    QVERIFY(set.frmAvvio()->windowState() & Qt::WindowMaximized);
    set.navigate(set.frmAvvio(), set.frmAgenda());
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmAgenda()});
    set.navigate(set.frmAgenda(), set.frmArchivio_Scadenze());
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmArchivio_Scadenze()});
}

void TestStartup::closingWorkWindowsReturnsToTheLauncher()
{
    QStringList sound;
    // The handler records each sound command; it is static and outlives this test, so it is
    // removed again at the end.
    AlertSound::setHandlerForTesting([&](const QString &e) { sound << e; });
    WindowSet set;
    QSignalSpy ended(&set, &WindowSet::terminated);
    set.start();
    set.navigate(set.frmPassword(), set.frmAvvio());
    // Clienti is closed before the agenda, so the single stop recorded below comes from leaving
    // the agenda.
    for (TMainWindow *work :
         {static_cast<TMainWindow *>(set.frmClienti()), static_cast<TMainWindow *>(set.frmAgenda())}) {
        set.navigate(set.frmAvvio(), work);
        QVERIFY(work->close() == false); // closing hides through the window set
        QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmAvvio()});
    }
    // Leaving the agenda stops its alert sound first.
    QCOMPARE(sound, QStringList{QStringLiteral("stop")});
    // The appointment card, opened from the agenda, returns to the launcher and not to the agenda.
    set.navigate(set.frmAvvio(), set.frmAgenda());
    set.navigate(set.frmAgenda(), set.frmArchivio_Scadenze());
    set.frmArchivio_Scadenze()->close();
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmAvvio()});
    // The password change window returns to the password window.
    set.navigate(set.frmAvvio(), set.frmCambiaPassword());
    set.frmCambiaPassword()->close();
    QCOMPARE(visibleMainWindows(set), QList<TMainWindow *>{set.frmPassword()});
    // None of these closes ends the program.
    QCOMPARE(ended.count(), 0);
    AlertSound::setHandlerForTesting(nullptr);
}

void TestStartup::closingTheLauncherEndsTheProgram()
{
    WindowSet set;
    QSignalSpy ended(&set, &WindowSet::terminated);
    set.start();
    set.navigate(set.frmPassword(), set.frmAvvio());
    // Closing the launcher emits terminated once and leaves no main window visible.
    set.frmAvvio()->close();
    QCOMPARE(ended.count(), 1);
    QVERIFY(visibleMainWindows(set).isEmpty());
}

void TestStartup::formatsHoldWhateverTheSystemLocale()
{
    // English with a point decimal is made the default before the WindowSet is built; the next
    // check expects building it to bring back a comma decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    WindowSet set;
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // Day first and zero-padded: 7 March 2025 gives 07/03/2025.
    QCOMPARE(Formats::dateText(QDate(2025, 3, 7)), QStringLiteral("07/03/2025"));
    // Unpadded day and month are accepted, and a day that does not exist in the month gives an
    // invalid date instead of rolling over.
    QCOMPARE(Formats::parseDate(QStringLiteral("7/3/2025")), QDate(2025, 3, 7));
    QVERIFY(!Formats::parseDate(QStringLiteral("31/02/2025")).isValid());
    // Two decimals after a comma and no thousands separator: 1250.5 gives 1250,50.
    QCOMPARE(Formats::amountText(1250.5), QStringLiteral("1250,50"));
    bool ok = false;
    QCOMPARE(Formats::parseAmount(QStringLiteral("12,5"), &ok), 12.5);
    QVERIFY(ok);
    // ok is still true from the call above, so this check proves a point separator sets it back to
    // false.
    Formats::parseAmount(QStringLiteral("12.5"), &ok);
    QVERIFY(!ok);
}

void TestStartup::messageBoxKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    // Labels are in Italian, so the translations must be installed; the test sorts both lists
    // before comparing, so their order here does not matter.
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("warning") << int(Messages::Kind::Warning) << int(QMessageBox::Warning)
                             << QStringList{"OK", "Annulla"};
    QTest::newRow("error") << int(Messages::Kind::Error) << int(QMessageBox::Critical)
                           << QStringList{"OK", "Annulla"};
    QTest::newRow("information") << int(Messages::Kind::Information) << int(QMessageBox::Information)
                                 << QStringList{"OK", "Annulla"};
    QTest::newRow("question") << int(Messages::Kind::Question) << int(QMessageBox::Question)
                              << QStringList{"Sì", "No"};
    QTest::newRow("plain") << int(Messages::Kind::Plain) << int(QMessageBox::NoIcon) << QStringList{"OK"};
}

void TestStartup::messageBoxKinds()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    // The function runs once per data row, and the translations are installed only on the first
    // row.
    static bool translated = false;
    if (!translated) {
        Translations::install(*qApp);
        translated = true;
    }
    // A style that puts pictures on dialog buttons, as some desktops do: the boxes must still show none.
    class PicturesOnButtons : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *returnData) const override
        {
            if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };
    // The application takes ownership of the style; Fusion is the base the proxy wraps.
    QApplication::setStyle(new PicturesOnButtons(QStringLiteral("Fusion")));
    QWidget owner;
    int seenIcon = -1;
    QStringList seenButtons;
    QString seenText;
    bool buttonPictures = false;
    Qt::WindowFlags seenFlags;
    // Installed before the box opens; it records what the box shows and then closes it.
    TestInput::whenModal([&](QWidget *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        seenIcon = box->icon();
        seenText = box->text();
        seenFlags = box->windowFlags();
        for (QAbstractButton *b : box->buttons()) {
            // Mnemonic ampersands are removed so labels compare as plain words.
            seenButtons << b->text().remove(QLatin1Char('&'));
            buttonPictures = buttonPictures || !b->icon().isNull();
        }
        // Clicking the last button closes the box, so the Messages call below returns and the test
        // can go on.
        box->buttons().last()->click();
    });
    // The text mixes \n and \r line breaks, and the box is expected to show it unchanged.
    const QString text = QStringLiteral("Attenzione: prova.\n\r\n\rSeconda riga.");
    switch (Messages::Kind(kind)) {
    case Messages::Kind::Warning:
        Messages::warning(&owner, text);
        break;
    case Messages::Kind::Error:
        Messages::error(&owner, text);
        break;
    case Messages::Kind::Information:
        Messages::information(&owner, text);
        break;
    case Messages::Kind::Question:
        Messages::question(&owner, text);
        break;
    case Messages::Kind::Plain:
        Messages::plain(&owner, text);
        break;
    }
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenText, text);
    // Plain words on the buttons, and a title bar without buttons.
    QVERIFY(!buttonPictures);
    // Qt honours the removal of title-bar button hints only when CustomizeWindowHint is set, so
    // both checks are needed.
    QVERIFY(seenFlags & Qt::CustomizeWindowHint);
    QVERIFY(
        !(seenFlags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
    // Sorting both lists makes the comparison independent of the order in which the style lays out
    // the buttons.
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
}

// Runs the slots once per data row, under a QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// The launcher and the windows reached from it: the two apps, information, credits, help, the maker's
// web site and the exit; the shell-open targets they hand over.
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/Info.h"
#include "app/Password.h"
#include "app/Splash.h"
#include "app/WindowSet.h"
#include "customers/Clienti.h"
#include "ui/Guida.h"
#include "ui/Maker.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <QTimer>
#include <memory>

namespace {

// A program folder, the six main windows and the launcher shown, as after the password.
struct Launcher {
    // Calls start() first, then hands control from the password window to the launcher without any
    // password being typed.
    Launcher()
    {
        set.start();
        set.navigate(set.frmPassword(), set.frmAvvio());
    }
    TfrmAvvio *avvio() const { return set.frmAvvio(); }

    // Clicks the command of the launcher, runs `inDialog` on the modal window it opens, and tells
    // whether the dialog was gone once the command returned.
    void openDialog(QAbstractButton *command, std::function<void(QDialog *)> inDialog)
    {
        // Set by the handler, which runs inside the click below; a command that opened no modal
        // window leaves it false and fails the check.
        bool seen = false;
        TestInput::whenModal([&](QWidget *w) {
            seen = true;
            auto *dlg = qobject_cast<QDialog *>(w);
            QVERIFY(dlg);
            inDialog(dlg);
            // A dialog the handler left open is rejected, so the modal loop ends and click() can
            // return.
            if (dlg->isVisible())
                dlg->reject();
        });
        command->click();
        QVERIFY(seen);
    }

    // Members are built in declaration order and destroyed in reverse, so the folder and both logs
    // exist before the window set starts and outlive it.
    TempProgramFolder folder;
    MessageLog messages;
    OpenLog opened;
    WindowSet set;
};

// The link's colour lives in the WindowText role of its palette; presses switch it between dark
// blue and orange.
QColor linkColour(const QLabel *link) { return link->palette().color(QPalette::WindowText); }

// Looks a control up by type and object name; when none is found it warns with the name and
// returns null, which the callers check.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    // Every window set of these tests works in a program folder of its own: the agenda it shows reads
    // the appointment archive there and sounds no alert.
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }
    // Drops the folder after each test, so the next test starts with a fresh one from init.
    void cleanup() { m_folder.reset(); }

    void appsOpenTheirWindows_data();
    void appsOpenTheirWindows();
    void informationWindow();
    void creditsWindow();
    void helpWindow();
    void makerWebSite();
    void exitEndsProgram_data();
    void exitEndsProgram();
    void exitEndsEventLoop_data();
    void exitEndsEventLoop();
    void commandsShowHandPointer();
    void creationInstallsFormats();
    void makerDetailsComeFromTheBuild();
    void dialogLinksAndPointers_data();
    void dialogLinksAndPointers();
    void dialogsPlacement();
    void openTargets_data();
    void openTargets();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

// Each app opens from its picture and from its button; both must lead to the same main window.
void TestLauncher::appsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("customer picture") << "imgApp01"
                                      << "TfrmClienti";
    QTest::newRow("customer button") << "btnApp01"
                                     << "TfrmClienti";
    QTest::newRow("agenda picture") << "imgApp02"
                                    << "TfrmAgenda";
    QTest::newRow("agenda button") << "btnApp02"
                                   << "TfrmAgenda";
}

void TestLauncher::appsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Launcher l;
    QVERIFY(l.avvio()->isVisible());
    auto *c = l.avvio()->findChild<QAbstractButton *>(command);
    QVERIFY(c);
    c->click();
    // Opening an app hides the launcher, and among all main windows only the chosen one is
    // visible.
    QVERIFY(!l.avvio()->isVisible());
    for (TMainWindow *w : l.set.mainWindows())
        QCOMPARE(w->isVisible(), w->objectName() == window);

    // Closing the app's window brings the launcher back.
    for (TMainWindow *w : l.set.mainWindows())
        if (w->objectName() == window)
            w->close();
    QVERIFY(l.avvio()->isVisible());
    // Opening and closing an app hands nothing to the shell.
    QVERIFY(l.opened.targets.isEmpty());
}

void TestLauncher::informationWindow()
{
    Launcher l;
    // The expected target is the mailto text wrapped in double quotes; its spaces stay as they are
    // here and are encoded only when turned into a URL, as the openTargets rows show.
    const QString mail =
        QStringLiteral("\"mailto:") + Maker::email() +
        QStringLiteral("?subject=Software Tressaro 3.0&body=Salve, desidererei avere le seguenti "
                       "informazioni sul software in oggetto:\"");
    // QPointer turns null when the dialog is deleted, so the check after openDialog tells
    // destroyed from merely hidden.
    QPointer<QDialog> dialog;
    l.openDialog(l.avvio()->imgInfo, [&](QDialog *dlg) {
        dialog = dlg;
        QCOMPARE(dlg->objectName(), QStringLiteral("TfrmInfo"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Informazioni su Tressaro 3.0"));
        QCOMPARE(dlg->size(), QSize(473, 579));
        // The dialog is a child of the launcher, not a top-level window of its own.
        QCOMPARE(dlg->parentWidget(), l.avvio());
        auto *lnkWeb = child<TLink>(dlg, "lnkWeb");
        auto *imgEmail = child<QAbstractButton>(dlg, "imgEmail");
        QVERIFY(lnkWeb && imgEmail);
        QCOMPARE(lnkWeb->text(), Maker::email());
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());

        // A click hands over the mailto target once, and the colour is dark blue again after the
        // release.
        QTest::mouseClick(lnkWeb, Qt::LeftButton);
        QCOMPARE(l.opened.targets, QStringList{mail});
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());

        // The envelope does the same; pressing it turns the link orange until released.
        QTest::mousePress(imgEmail, Qt::LeftButton);
        QCOMPARE(linkColour(lnkWeb), WindowLook::orange());
        QTest::mouseRelease(imgEmail, Qt::LeftButton);
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());
        QCOMPARE(l.opened.targets, (QStringList{mail, mail}));

        child<QPushButton>(dlg, "btnChiudi")->click();
        QVERIFY(!dlg->isVisible());
    });
    // A new window each time, destroyed when it closes.
    QVERIFY(dialog.isNull());
    QVERIFY(l.avvio()->isVisible());
    // mailTarget is the same text without its quotes: mid(1, size - 2) drops the first and last
    // character.
    QCOMPARE(TfrmInfo::mailTarget(), mail.mid(1, mail.size() - 2));
}

void TestLauncher::creditsWindow()
{
    Launcher l;
    const QString site = QStringLiteral("https://") + Maker::webAddress();
    QPointer<QDialog> dialog;
    l.openDialog(l.avvio()->imgCopyright, [&](QDialog *dlg) {
        dialog = dlg;
        QCOMPARE(dlg->objectName(), QStringLiteral("TfrmSplash"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Tressaro 3.0 - ") + Maker::creditLine());
        QCOMPARE(dlg->size(), QSize(661, 467));
        auto *lnkWeb = child<TLink>(dlg, "lnkWeb");
        auto *imgWeb = child<QAbstractButton>(dlg, "imgWeb");
        QVERIFY(lnkWeb && imgWeb);
        QCOMPARE(lnkWeb->text(), Maker::webAddress());
        QVERIFY(!lnkWeb->text().contains(QLatin1String("://")));
        QTest::mouseClick(lnkWeb, Qt::LeftButton);
        QTest::mouseClick(imgWeb, Qt::LeftButton);
        QCOMPARE(l.opened.targets, (QStringList{site, site}));
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());
        child<QPushButton>(dlg, "btnChiudi")->click();
    });
    // Like the information window, the credits window is deleted once closed and the launcher
    // stays visible.
    QVERIFY(dialog.isNull());
    QVERIFY(l.avvio()->isVisible());
}

void TestLauncher::helpWindow()
{
    Launcher l;
    QString title;
    QString body;
    l.openDialog(l.avvio()->imgGuida, [&](QDialog *dlg) {
        QCOMPARE(dlg->objectName(), QStringLiteral("TfrmGuida"));
        title = child<QLabel>(dlg, "lblTitolo")->text();
        body = child<QPlainTextEdit>(dlg, "txtGuida")->toPlainText();
        // Its link opens the manual of the program folder.
        QTest::mouseClick(child<QLabel>(dlg, "lnkWeb"), Qt::LeftButton);
        child<QPushButton>(dlg, "btnChiudi")->click();
    });
    QCOMPARE(title, QStringLiteral("Uno sguardo a Tressaro 3.0"));
    // Only the link was clicked, so there is one target: the manual path in the test's folder, in
    // double quotes.
    QCOMPARE(l.opened.targets,
             QStringList{QLatin1Char('"') + l.folder.file(QStringLiteral("Guida.pdf")) + QLatin1Char('"')});

    // The overview: several paragraphs on both apps, the archives, spreadsheets, network and USB
    // use, and the initial password.
    const QStringList paragraphs = body.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    // SkipEmptyParts keeps extra blank lines from counting as paragraphs; the body is printed when
    // the count falls short.
    QVERIFY2(paragraphs.size() >= 5, qPrintable(body));
    for (const char *subject :
         {"Clienti e Trattamenti", "Agenda Appuntamenti", "Contatti.tsr", "Archivio_Appuntamenti.tsr",
          "fogli di calcolo", "rete locale", "chiavetta USB", "\"benvenutissimo\"", "Cambia password"})
        QVERIFY2(body.contains(QString::fromUtf8(subject)), subject);
}

void TestLauncher::makerWebSite()
{
    Launcher l;
    auto *imgSito = l.avvio()->imgSito;
    QCOMPARE(imgSito->text(), Maker::webAddress()); // the address shown across the band
    imgSito->click();
    QCOMPARE(l.opened.targets, QStringList{QStringLiteral("https://") + Maker::webAddress()});
    QVERIFY(l.avvio()->isVisible());
}

void TestLauncher::exitEndsProgram_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("exit picture") << false;
    QTest::newRow("close box") << true;
}

void TestLauncher::exitEndsProgram()
{
    QFETCH(bool, byCloseBox);
    Launcher l;
    // terminated must be emitted exactly once, whichever of the two exits is used.
    QSignalSpy ended(&l.set, &WindowSet::terminated);
    if (byCloseBox)
        l.avvio()->close();
    else
        l.avvio()->imgEsci->click();
    QCOMPARE(ended.count(), 1);
    for (TMainWindow *w : l.set.mainWindows())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(l.messages.count(), 0); // no question asked
}

// Reuses the same two rows: the exit picture and the close box.
void TestLauncher::exitEndsEventLoop_data() { exitEndsProgram_data(); }

void TestLauncher::exitEndsEventLoop()
{
    QFETCH(bool, byCloseBox);
    Launcher l;
    // The same two exits, now checked against a running event loop, which each of them must end.
    QVERIFY(endsEventLoop([&l, byCloseBox] {
        if (byCloseBox)
            l.avvio()->close();
        else
            l.avvio()->imgEsci->click();
    }));
}

void TestLauncher::commandsShowHandPointer()
{
    Launcher l;
    // All nine launcher commands must show a hand pointer and take up visible space on the
    // launcher.
    for (QAbstractButton *c : {l.avvio()->imgApp01, l.avvio()->btnApp01, l.avvio()->imgApp02,
                               l.avvio()->btnApp02, l.avvio()->imgInfo, l.avvio()->imgCopyright,
                               l.avvio()->imgGuida, l.avvio()->imgSito, l.avvio()->imgEsci}) {
        QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY2(c->isVisible() && c->width() > 0 && c->height() > 0, qPrintable(c->objectName()));
    }
    QCOMPARE(l.avvio()->btnApp01->text(), QStringLiteral("CLIENTI E TRATTAMENTI"));
    QCOMPARE(l.avvio()->btnApp02->text(), QStringLiteral("AGENDA APPUNTAMENTI"));
    QCOMPARE(l.avvio()->windowTitle(), QStringLiteral(" Tressaro 3.0"));
    // The launcher opens maximized; dialogsPlacement makes it a normal window before moving it.
    QVERIFY(l.avvio()->isMaximized());
}

// The maker's details shown by the program are the ones given to the build.
void TestLauncher::makerDetailsComeFromTheBuild()
{
    const QStringList options = QString::fromUtf8(TRESSARO_MAKER_OPTIONS).split(QLatin1Char('|'));
    QCOMPARE(options.size(), 3);
    QCOMPARE(Maker::name(), options.at(0));
    QCOMPARE(Maker::email(), options.at(1));
    QCOMPARE(Maker::webAddress(), options.at(2));
    QCOMPARE(Maker::webUrl(), QStringLiteral("https://") + options.at(2));
}

void TestLauncher::creationInstallsFormats()
{
    // Whatever the formats were before, the start-up that creates the launcher sets the program's own.
    QLocale::setDefault(QLocale::c());
    WindowSet set;
    QVERIFY(set.frmAvvio());
    // Both the comma and the language are read from a default-constructed QLocale, which takes the
    // default set by the start-up.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(QLocale().language(), QLocale::Italian);
}

void TestLauncher::dialogLinksAndPointers_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("target");
    // Same quoted mailto text as in informationWindow; each row pairs the command that opens a
    // dialog with that dialog's picture and the target both of its links hand over.
    const QString mail = QStringLiteral("\"mailto:") + Maker::email() +
                         QStringLiteral("?subject=Software Tressaro 3.0&body=Salve, desidererei avere le "
                                        "seguenti informazioni sul software in oggetto:\"");
    QTest::newRow("information") << QStringLiteral("imgInfo") << QStringLiteral("imgEmail") << mail;
    QTest::newRow("credits") << QStringLiteral("imgCopyright") << QStringLiteral("imgWeb")
                             << QStringLiteral("https://") + Maker::webAddress();
}

void TestLauncher::dialogLinksAndPointers()
{
    QFETCH(QString, opener);
    QFETCH(QString, picture);
    QFETCH(QString, target);
    Launcher l;
    l.openDialog(l.avvio()->findChild<QAbstractButton *>(opener), [&](QDialog *dlg) {
        auto *lnkWeb = child<TLink>(dlg, "lnkWeb");
        auto *image = dlg->findChild<QAbstractButton *>(picture);
        auto *btnChiudi = child<QPushButton>(dlg, "btnChiudi");
        QVERIFY(lnkWeb && image && btnChiudi);
        QCOMPARE(btnChiudi->text(), QStringLiteral("Chiudi"));
        for (QWidget *w : {static_cast<QWidget *>(lnkWeb), static_cast<QWidget *>(image),
                           static_cast<QWidget *>(btnChiudi)})
            QVERIFY2(w->cursor().shape() == Qt::PointingHandCursor, qPrintable(w->objectName()));
        // Underlined 14-point text marks the label as a link.
        QVERIFY(lnkWeb->font().underline());
        QCOMPARE(lnkWeb->font().pointSize(), 14);

        // Hovering does not recolour the link; pressing turns it orange until released.
        TestInput::hover(lnkWeb);
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());
        QTest::mousePress(lnkWeb, Qt::LeftButton);
        QCOMPARE(linkColour(lnkWeb), WindowLook::orange());
        // Nothing is handed over on the press; the target goes out only when the press is released
        // on the link.
        QVERIFY(l.opened.targets.isEmpty());
        QTest::mouseRelease(lnkWeb, Qt::LeftButton);
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());
        QCOMPARE(l.opened.targets, QStringList{target});

        // A press on the picture released away from it opens nothing and leaves the link blue.
        QTest::mousePress(image, Qt::LeftButton);
        QCOMPARE(linkColour(lnkWeb), WindowLook::orange());
        // The release point lies 40 pixels past the picture's bottom-right corner, outside it, so
        // the press does not count as a click.
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(image->width() + 40, image->height() + 40));
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());
        QCOMPARE(l.opened.targets, QStringList{target});
        btnChiudi->click();
    });
}

void TestLauncher::dialogsPlacement()
{
    Launcher l;
    // A launcher away from the middle of the screen tells the two placements apart.
    l.avvio()->showNormal();
    // At (40, 30) with size 700 by 500 the client centre is (390, 280) before the frame is added,
    // which the next check requires to be more than 50 pixels, counted as a Manhattan distance,
    // from the centre of the screen's available area.
    l.avvio()->setGeometry(40, 30, 700, 500);
    const QPoint launcherCentre = l.avvio()->frameGeometry().center();
    const QPoint screenCentre = l.avvio()->screen()->availableGeometry().center();
    QVERIFY((launcherCentre - screenCentre).manhattanLength() > 50);
    // Two pixels of slack absorb the rounding that comes from centring on an area of odd width or
    // height.
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

    // The credits window is centred on the launcher, the information window on the screen's
    // available area.
    const QList<std::pair<QAbstractButton *, QPoint>> cases = {{l.avvio()->imgCopyright, launcherCentre},
                                                               {l.avvio()->imgInfo, screenCentre}};
    for (const auto &[command, centre] : cases) {
        // centre is copied into the capture because structured bindings cannot be captured by a
        // lambda before C++20.
        l.openDialog(command, [&, centre = centre](QDialog *dlg) {
            QVERIFY2(near(dlg->frameGeometry().center(), centre), qPrintable(dlg->objectName()));
            // Fixed size, and no title-bar buttons: only its own button closes it.
            QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
            QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(dlg->windowFlags() & Qt::WindowMinMaxButtonsHint));
            QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
        });
    }
}

void TestLauncher::openTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url");
    QTest::newRow("quoted mail, spaces encoded for the shell")
        << "\"mailto:info@example.com?subject=Software Tressaro 3.0&body=Salve, ecco:\""
        << "mailto:info@example.com?subject=Software%20Tressaro%203.0&body=Salve,%20ecco:";
    QTest::newRow("bare web address") << "https://www.example.com"
                                      << "https://www.example.com";
    QTest::newRow("quoted file path") << "\"/programma/Guida.pdf\""
                                      << "file:///programma/Guida.pdf";
    QTest::newRow("path with blanks and hash") << "\"/salone/Documenti Allegati/n#1.pdf\""
                                               << "file:///salone/Documenti%20Allegati/n%231.pdf";
    QTest::newRow("quoted folder") << "\"/salone/Documenti_Allegati\""
                                   << "file:///salone/Documenti_Allegati";
    QTest::newRow("web address with query")
        << "https://api.whatsapp.com/send?phone=393331234567&text=Buongiorno, a domani"
        << "https://api.whatsapp.com/send?phone=393331234567&text=Buongiorno,%20a%20domani";
}

void TestLauncher::openTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    QCOMPARE(TMisc::urlFor(target), url);
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"

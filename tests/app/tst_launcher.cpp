// The launcher and the windows reached from it: the two apps, information, credits, help, the maker's
// web site and the exit; the shell-open targets they hand over.
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "app/Avvio.h"
#include "app/Guida.h"
#include "app/Info.h"
#include "app/Maker.h"
#include "app/OpenURL.h"
#include "app/Password.h"
#include "app/Splash.h"
#include "app/Widgets.h"
#include "app/WindowSet.h"
#include "customers/Clienti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A program folder, the six main windows and the launcher shown, as after the password.
struct Launcher {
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
        bool seen = false;
        TestInput::whenModal([&](QWidget *w) {
            seen = true;
            auto *dlg = qobject_cast<QDialog *>(w);
            QVERIFY(dlg);
            inDialog(dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        command->click();
        QVERIFY(seen);
    }

    TempProgramFolder folder;
    MessageLog messages;
    OpenLog opened;
    WindowSet set;
};

QColor linkColour(const QLabel *link) { return link->palette().color(QPalette::WindowText); }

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
    void appsOpenTheirWindows_data();
    void appsOpenTheirWindows();
    void informationWindow();
    void creditsWindow();
    void helpWindow();
    void makerWebSite();
    void exitEndsProgram_data();
    void exitEndsProgram();
    void commandsShowHandPointer();
    void openTargets_data();
    void openTargets();
};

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
    QVERIFY(!l.avvio()->isVisible());
    for (TMainWindow *w : l.set.mainWindows())
        QCOMPARE(w->isVisible(), w->objectName() == window);

    // Closing the app's window brings the launcher back.
    for (TMainWindow *w : l.set.mainWindows())
        if (w->objectName() == window)
            w->close();
    QVERIFY(l.avvio()->isVisible());
    QVERIFY(l.opened.targets.isEmpty());
}

void TestLauncher::informationWindow()
{
    Launcher l;
    const QString mail =
        QStringLiteral("\"mailto:") + Maker::email() +
        QStringLiteral("?subject=Software Tressaro 3.0&body=Salve, desidererei avere le seguenti "
                       "informazioni sul software in oggetto:\"");
    QPointer<QDialog> dialog;
    l.openDialog(l.avvio()->imgInfo, [&](QDialog *dlg) {
        dialog = dlg;
        QCOMPARE(dlg->objectName(), QStringLiteral("TfrmInfo"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral(" Informazioni su Tressaro 3.0"));
        QCOMPARE(dlg->size(), QSize(473, 579));
        QCOMPARE(dlg->parentWidget(), l.avvio());
        auto *lnkWeb = child<TLink>(dlg, "lnkWeb");
        auto *imgEmail = child<QAbstractButton>(dlg, "imgEmail");
        QVERIFY(lnkWeb && imgEmail);
        QCOMPARE(lnkWeb->text(), Maker::email());
        QCOMPARE(linkColour(lnkWeb), WindowLook::darkBlue());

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
    QCOMPARE(l.opened.targets,
             QStringList{QLatin1Char('"') + l.folder.file(QStringLiteral("Guida.pdf")) + QLatin1Char('"')});

    // The overview: several paragraphs on both apps, the archives, spreadsheets, network and USB
    // use, and the initial password.
    const QStringList paragraphs = body.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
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

void TestLauncher::commandsShowHandPointer()
{
    Launcher l;
    for (QAbstractButton *c : {l.avvio()->imgApp01, l.avvio()->btnApp01, l.avvio()->imgApp02,
                               l.avvio()->btnApp02, l.avvio()->imgInfo, l.avvio()->imgCopyright,
                               l.avvio()->imgGuida, l.avvio()->imgSito, l.avvio()->imgEsci}) {
        QCOMPARE(c->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY2(c->isVisible() && c->width() > 0 && c->height() > 0, qPrintable(c->objectName()));
    }
    QCOMPARE(l.avvio()->btnApp01->text(), QStringLiteral("CLIENTI E TRATTAMENTI"));
    QCOMPARE(l.avvio()->btnApp02->text(), QStringLiteral("AGENDA APPUNTAMENTI"));
    QCOMPARE(l.avvio()->windowTitle(), QStringLiteral(" Tressaro 3.0"));
    QVERIFY(l.avvio()->isMaximized());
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

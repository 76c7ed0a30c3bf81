/*
 * Checks the help window TfrmGuida: its fixed look, the modal showTopic call that fills the title
 * and body from HelpTexts, the PDF link and picture whose clicks hand the quoted manual path to
 * the open log, and the link colour while pressed. The modal case relies on TestInput::whenModal
 * to act inside the dialog while showTopic is still blocked, closing it with its own button so the
 * call comes back.
 */
#include "TestSupport.h"

#include "ui/Guida.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestGuida : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowLook();
    void showTopicFillsTitleAndBody();
    void pdfLinkOpensTheManualOfTheProgramFolder();
    void linkTurnsOrangeWhilePressed();
    void everyTopicHasARealBody_data();
    void everyTopicHasARealBody();
};

void TestGuida::windowLook()
{
    TfrmGuida g(nullptr);
    QCOMPARE(g.objectName(), QStringLiteral("TfrmGuida"));
    QCOMPARE(g.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(g.size(), QSize(670, 572));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(g.minimumSize(), g.maximumSize());
    QVERIFY(!(g.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(g.lblTitolo->text(), QStringLiteral("Argomento della guida."));
    QVERIFY(g.txtGuida->isReadOnly());
    QCOMPARE(g.txtGuida->size(), QSize(625, 350));
    QCOMPARE(g.lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
    QCOMPARE(g.btnChiudi->text(), QStringLiteral("Chiudi"));
    // Light blue behind the controls, top to bottom, not the gradient of the other dialogs.
    const QImage shown = g.grab().toImage();
    // Samples the left edge at three heights, near the top, middle and bottom, so a colour that
    // changed from top to bottom would fail at least one of them.
    for (int y : {100, 300, 560})
        QCOMPARE(shown.pixelColor(5, y), QColor(0xDD, 0xEB, 0xF7));
}

void TestGuida::showTopicFillsTitleAndBody()
{
    QWidget owner;
    QString title, body;
    bool modal = false;
    // The handler runs while showTopic waits on the modal window; it records what it sees, then
    // clicks Chiudi so that showTopic can return.
    TestInput::whenModal([&](QWidget *d) {
        auto *g = qobject_cast<TfrmGuida *>(d);
        QVERIFY(g);
        modal = g->isModal() && g->parentWidget() == &owner;
        title = g->lblTitolo->text();
        body = g->txtGuida->toPlainText();
        QTest::mouseClick(g->btnChiudi, Qt::LeftButton);
    });
    const QString topic = QStringLiteral("App Clienti e Trattamenti");
    TfrmGuida::showTopic(&owner, topic);
    QVERIFY(modal);
    QCOMPARE(title, topic);
    // Paragraphs are separated by one empty line.
    const QStringList paragraphs = body.split(QStringLiteral("\n\n"));
    QStringList expected;
    for (const HelpTexts::Topic &t : HelpTexts::topics())
        if (t.title == topic)
            expected = t.paragraphs;
    QVERIFY(expected.size() >= 3);
    QCOMPARE(paragraphs, expected);
}

void TestGuida::pdfLinkOpensTheManualOfTheProgramFolder()
{
    // TempProgramFolder supplies the folder where Guida.pdf is expected; OpenLog collects each
    // target handed to the shell open.
    TempProgramFolder folder;
    OpenLog opened;
    TfrmGuida g(nullptr);
    g.show();
    QTest::mouseClick(g.lnkWeb, Qt::LeftButton);
    QTest::mouseClick(g.imgPDF, Qt::LeftButton);
    // The text link and the picture hand over the same path wrapped in double quotes, so the log
    // holds it twice.
    const QString target = QLatin1Char('"') + folder.file(QStringLiteral("Guida.pdf")) + QLatin1Char('"');
    QCOMPARE(opened.targets, QStringList({target, target}));
}

void TestGuida::linkTurnsOrangeWhilePressed()
{
    OpenLog opened;
    TfrmGuida g(nullptr);
    g.show();
    const auto colour = [&] { return g.lnkWeb->palette().color(QPalette::WindowText); };
    QCOMPARE(colour(), WindowLook::darkBlue());
    QTest::mousePress(g.lnkWeb, Qt::LeftButton);
    QCOMPARE(colour(), WindowLook::orange());
    QTest::mouseRelease(g.lnkWeb, Qt::LeftButton);
    QCOMPARE(colour(), WindowLook::darkBlue());
    // Pressing the picture recolours the text link too, so the two behave as one link.
    QTest::mousePress(g.imgPDF, Qt::LeftButton);
    QCOMPARE(colour(), WindowLook::orange());
    QTest::mouseRelease(g.imgPDF, Qt::LeftButton);
    QCOMPARE(colour(), WindowLook::darkBlue());
}

void TestGuida::everyTopicHasARealBody_data()
{
    QTest::addColumn<QString>("title");
    for (const char *t : {"Uno sguardo a Tressaro 3.0", "App Clienti e Trattamenti",
                          "Esportazione archivio clienti in Excel"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestGuida::everyTopicHasARealBody()
{
    QFETCH(QString, title);
    const QString body = HelpTexts::body(title);
    // Two CR LF blank-line separators mean at least three paragraphs; more than 600 characters
    // rules out a one-line body.
    QVERIFY2(body.count(QStringLiteral("\r\n\r\n")) >= 2, "at least three paragraphs");
    QVERIFY(body.size() > 600);
}

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"

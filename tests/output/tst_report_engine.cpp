/*
 * Checks the report engine end to end: ReportBandLayout stacking bands on a small page and
 * splitting line bands, where text boxes land and how they are cut as read back from saved PDFs,
 * the preview dialog and print command with the printer check forced either way, and PdfExport's
 * metadata, stored streams and failure handling. Band tests build bands from short shape strings
 * and compare each page flattened to "text@top" strings. PDF tests write into the shared temporary
 * folder or a fresh one and inspect the file through PdfTools. Preview tests register a
 * modal-dialog callback before the call that opens the dialog, and check what it recorded once
 * that call returns.
 */
#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "output/ReportBands.h"
#include "output/ReportOutput.h"
#include "ui/Clock.h"
#include "ui/Maker.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>

// The report engine: bands over pages, text boxes on the page, the preview window, the printer
// check and the PDF file.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void bandsOverPages_data();
    void bandsOverPages();
    void textBoxPosition_data();
    void textBoxPosition();
    void textIsCutAtTheBoxEdge_data();
    void textIsCutAtTheBoxEdge();
    void previewWindow();
    void previewClosesByItsOwnCommand();
    void printNeedsAPrinter();
    void pdfSettings();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void linkedFileIsReplacedThroughTheLink();

private:
    // Shared by the tests that save into it; each uses its own file name, so results don't
    // collide. Tests that compare folder listings make a fresh folder instead.
    QTemporaryDir m_dir;
};

namespace {

// A small page whose printable area is 100 mm wide and 50 mm high.
ReportDocument smallPage()
{
    ReportDocument d;
    // 120 − 10 − 10 gives 100 mm across and 70 − 10 − 10 gives 50 mm down; every page break
    // expected in bandsOverPages rests on that 50 mm height.
    d.pageSize = QPageSize(QSizeF(120, 70), QPageSize::Millimeter);
    d.orientation = QPageLayout::Portrait;
    d.margins = QMarginsF(10, 10, 10, 10);
    return d;
}

// Builds a text item in 10 pt Arial; a test needing another font overwrites font afterwards, as
// the clipping test does with Courier New.
ReportText text(const QString &name, QRectF box, const QString &t,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportText r;
    r.name = name;
    r.box = box;
    r.text = t;
    r.font = {QStringLiteral("Arial"), 10, false};
    r.alignment = alignment;
    return r;
}

// "fixed:H" is a band of height H that cannot split, holding one box named after its position;
// "lines:N:P:T" a band of N lines of P mm starting T mm into it, that can split.
ReportBand band(const QString &shape, int index)
{
    // Shapes must carry all their fields: at() is called on parts with no size check, so data rows
    // have to be well formed.
    const QStringList parts = shape.split(QLatin1Char(':'));
    ReportBand b;
    // Every band, fixed or lines, holds a box with text B<index> at its top, so each band's own
    // position shows in pagesOf as B<index>@top.
    b.items = {
        text(QStringLiteral("box%1").arg(index), QRectF(0, 0, 50, 4), QStringLiteral("B%1").arg(index))};
    if (parts.first() == QLatin1String("fixed")) {
        b.height = parts.at(1).toDouble();
        return b;
    }
    const int n = parts.at(1).toInt();
    b.linePitch = parts.at(2).toDouble();
    // lineStyle is the template each line takes, and its top T puts the first line T mm below the
    // band top: lines:5:6:2 placed at 30 puts L1.1 at 32.
    b.lineStyle = text(QString(), QRectF(0, parts.at(3).toDouble(), 100, 0), QString());
    for (int i = 1; i <= n; ++i)
        b.lines << QStringLiteral("L%1.%2").arg(index).arg(i);
    // The height covers the offset plus all lines: lines:5:6:2 gives 2 + 5 × 6 = 32 mm.
    b.height = parts.at(3).toDouble() + n * b.linePitch;
    b.canSplit = true;
    return b;
}

// Each page as "text@top" for every text item, tops rounded to tenths of a millimetre.
QStringList pagesOf(const ReportDocument &d)
{
    QStringList pages;
    for (const ReportPage &p : d.pages) {
        QStringList items;
        // Only the ReportText alternative of the item variant is listed; items of any other kind
        // are skipped.
        for (const ReportItem &item : p.items)
            if (const auto *t = std::get_if<ReportText>(&item))
                items << QStringLiteral("%1@%2").arg(t->text).arg(std::round(t->box.top() * 10) / 10);
        pages << items.join(QLatin1Char(' '));
    }
    return pages;
}

} // namespace

void TestReportEngine::bandsOverPages_data()
{
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("bands stack") << QStringList{"fixed:10", "fixed:20", "fixed:20"}
                                 << QStringList{"B0@0 B1@10 B2@30"};
    // 30 + 21 = 51 passes the 50 mm height, so B1 starts page two at 0 and B2 follows at 21.
    QTest::newRow("a band that does not fit goes whole to the next page")
        << QStringList{"fixed:30", "fixed:21", "fixed:5"} << QStringList{"B0@0", "B1@0 B2@21"};
    QTest::newRow("lines split between whole lines, the rest at the next page's top")
        << QStringList{"fixed:30", "lines:5:6:2", "fixed:4"}
        << QStringList{"B0@0 B1@30 L1.1@32 L1.2@38 L1.3@44", "L1.4@0 L1.5@6 B2@12"};
    // Six-millimetre lines fit 8 to a page (48 of 50 mm), giving pages of 8, 8 and 2 lines; only
    // the first page holds the band's box.
    QTest::newRow("lines over three pages")
        << QStringList{"lines:18:6:0"}
        << QStringList{"B0@0 L0.1@0 L0.2@6 L0.3@12 L0.4@18 L0.5@24 L0.6@30 L0.7@36 L0.8@42",
                       "L0.9@0 L0.10@6 L0.11@12 L0.12@18 L0.13@24 L0.14@30 L0.15@36 L0.16@42",
                       "L0.17@0 L0.18@6"};
    // 20 + (0 + 5 × 6) = 50 equals the page height, so no break is taken.
    QTest::newRow("a band that fits exactly stays")
        << QStringList{"fixed:20", "lines:5:6:0"}
        << QStringList{"B0@0 B1@20 L1.1@20 L1.2@26 L1.3@32 L1.4@38 L1.5@44"};
    // 46 + 6 = 52 passes 50, so not even the first line fits, and the whole band, box included,
    // starts the second page.
    QTest::newRow("no line fits: the whole band moves, its boxes with it")
        << QStringList{"fixed:46", "lines:2:6:0"} << QStringList{"B0@0", "B1@0 L1.1@0 L1.2@6"};
}

void TestReportEngine::bandsOverPages()
{
    QFETCH(QStringList, bands);
    QFETCH(QStringList, pages);
    ReportDocument d = smallPage();
    ReportBandLayout layout(d);
    // Bands go in row order with their index, which names their box and lines; the layout fills
    // the pages of d, which are read back afterwards.
    for (int i = 0; i < bands.size(); ++i)
        layout.add(band(bands.at(i), i));
    QCOMPARE(pagesOf(d), pages);
}

void TestReportEngine::textBoxPosition_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("left, near the corner")
        << QRectF(3, 3, 60, 6) << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("left, low on the page")
        << QRectF(60, 264, 128, 6) << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("right") << QRectF(20, 100, 150, 9) << int(Qt::AlignRight | Qt::AlignVCenter) << false;
    QTest::newRow("centred") << QRectF(23, 3, 165, 9) << int(Qt::AlignCenter) << false;
    QTest::newRow("top, landscape") << QRectF(200, 150, 70, 20) << int(Qt::AlignLeft | Qt::AlignTop) << true;
}

void TestReportEngine::textBoxPosition()
{
    QFETCH(QRectF, box);
    QFETCH(int, alignment);
    QFETCH(bool, landscape);

    // Uses the document's default page and margins; the expected positions assume 10 mm margins,
    // as the translation below does.
    ReportDocument d;
    d.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    ReportText t =
        text(QStringLiteral("txtProva"), box, QStringLiteral("Posizione"), Qt::Alignment(alignment));
    t.fill = QColor(0x00, 0x80, 0x80);
    d.pages = {ReportPage{{t}}};
    const QString pdf = m_dir.filePath(QStringLiteral("posizione.pdf"));
    QVERIFY(PdfTools::save(d, pdf));

    const auto words = PdfTools::words(pdf);
    // One word, since Posizione has no space.
    QCOMPARE(words.size(), 1);
    const QRectF word = words.first().box;
    const QRectF paperBox = box.translated(10, 10); // the margins
    // Horizontal checks move the edge inward by the padding on the aligned side; the centred case
    // compares centres, so padding does not enter.
    const double pad = t.padding;
    // Tolerance is 1 unit either way: a box left of 13 with padding 1 accepts a word left between
    // 13 and 15.
    if (alignment & Qt::AlignRight)
        QVERIFY2(qAbs(word.right() - (paperBox.right() - pad)) < 1.0,
                 qPrintable(QString::number(word.right())));
    else if (alignment & Qt::AlignHCenter)
        QVERIFY2(qAbs(word.center().x() - paperBox.center().x()) < 1.0,
                 qPrintable(QString::number(word.center().x())));
    else
        QVERIFY2(qAbs(word.left() - (paperBox.left() + pad)) < 1.0, qPrintable(QString::number(word.left())));
    // Only top alignment is checked against an edge, with no padding; every other row is compared
    // by vertical centres.
    if (alignment & Qt::AlignTop)
        QVERIFY2(qAbs(word.top() - paperBox.top()) < 1.0, qPrintable(QString::number(word.top())));
    else
        QVERIFY2(qAbs(word.center().y() - paperBox.center().y()) < 1.0,
                 qPrintable(QString::number(word.center().y())));
}

void TestReportEngine::textIsCutAtTheBoxEdge_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("keepsStart");
    QTest::addColumn<bool>("keepsEnd");

    QTest::newRow("left: the end is cut") << int(Qt::AlignLeft | Qt::AlignVCenter) << true << false;
    QTest::newRow("right: the start is cut") << int(Qt::AlignRight | Qt::AlignVCenter) << false << true;
    QTest::newRow("centred: both ends are cut") << int(Qt::AlignCenter) << false << false;
}

void TestReportEngine::textIsCutAtTheBoxEdge()
{
    QFETCH(int, alignment);
    QFETCH(bool, keepsStart);
    QFETCH(bool, keepsEnd);

    // With no spaces the text cannot break at a word, so it comes out as one word; INIZIO and FINE
    // show which end survived the cut.
    const QString longText =
        QStringLiteral("INIZIO-abcdefghijklmnopqrstuvwxyz-0123456789-abcdefghijklmnopqrstuvwxyz-FINE");
    ReportDocument d;
    // The box runs from 70 to 110 mm on paper after the margins, while the 76 characters need
    // about 161 mm.
    ReportText t = text(QStringLiteral("txtNote"), QRectF(60, 20, 40, 6), longText, Qt::Alignment(alignment));
    t.font = {QStringLiteral("Courier New"), 10, false};
    d.pages = {
        ReportPage{{t, text(QStringLiteral("txtSotto"), QRectF(60, 26, 40, 6), QStringLiteral("sotto"))}}};
    const QString pdf = m_dir.filePath(QStringLiteral("taglio.pdf"));
    QVERIFY(PdfTools::save(d, pdf));

    const auto words = PdfTools::words(pdf);
    QCOMPARE(words.size(), 2); // one line of the long text, no second line
    const PdfTools::Word shown = words.first();
    QVERIFY2(longText.contains(shown.text), qPrintable(shown.text));
    QCOMPARE(shown.text.startsWith(QLatin1String("INIZIO")), keepsStart);
    QCOMPARE(shown.text.endsWith(QLatin1String("FINE")), keepsEnd);
    // What is drawn does not reach past the box by more than a character.
    const double charWidth = 0.6 * 10 * 25.4 / 72;
    QVERIFY2(shown.box.left() > 70 - charWidth && shown.box.right() < 110 + charWidth,
             qPrintable(QStringLiteral("%1 %2").arg(shown.box.left()).arg(shown.box.right())));
    // The box holds 40 / 2.12 ≈ 18.9 characters; at least 16.9, so 17, must be shown, so the text
    // is not cut well short of the edge.
    QVERIFY(shown.text.size() >= 40 / charWidth - 2);
}

void TestReportEngine::previewWindow()
{
    // The real preview window, with no printer behind it.
    ReportDocument d;
    d.name = QStringLiteral("Prova");
    d.pages = {ReportPage{{text(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Pagina uno"))}},
               ReportPage{{text(QStringLiteral("b"), QRectF(0, 0, 50, 5), QStringLiteral("Pagina due"))}}};

    // Stays −1 if the callback never finds the preview widget.
    int pages = -1;
    QStringList visibleTexts;
    bool fullScreen = false;
    bool hasFullScreenCommand = false;
    // Runs on the modal dialog that preview opens; everything it records is checked after preview
    // returns.
    TestInput::whenModal([&](QWidget *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        if (preview) {
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                pages = widget->pageCount();
            for (QAction *a : preview->findChildren<QAction *>())
                if (a->isVisible())
                    visibleTexts << a->text();
            // Its print command goes through the same printer check as the print command.
            for (QAction *a : preview->findChildren<QAction *>())
                if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                    a->trigger();
            // Full screen is read between the two triggers.
            if (auto *full = preview->findChild<QAction *>(QStringLiteral("actSchermoIntero"))) {
                hasFullScreenCommand = true;
                full->trigger();
                fullScreen = preview->windowState() & Qt::WindowFullScreen;
                full->trigger();
            }
        }
        // Closed in every case, so preview returns even when the dialog is not a
        // QPrintPreviewDialog.
        dialog->close();
    });
    MessageLog messages;
    // Forces the printer check to find no printer for this call; nullopt afterwards clears the
    // forced value so later tests are not affected.
    ReportOutput::setPrinterPresentForTesting(false);
    ReportOutput::preview(nullptr, d);
    ReportOutput::setPrinterPresentForTesting(std::nullopt);

    // A single warning, raised by the print action inside the preview; opening the preview itself
    // added none.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Warning);
    QCOMPARE(messages.last().text, ReportOutput::noPrinterText());
    QCOMPARE(pages, 2);
    QVERIFY(hasFullScreenCommand);
    QVERIFY(fullScreen);
    // Print and zoom stay; the commands that would change the layout are gone.
    for (const char *kept : {"Print", "Zoom in", "Zoom out"})
        QVERIFY2(visibleTexts.contains(QCoreApplication::translate("QPrintPreviewDialog", kept)), kept);
    for (const char *gone : {"Portrait", "Landscape", "Page setup"})
        QVERIFY2(!visibleTexts.contains(QCoreApplication::translate("QPrintPreviewDialog", gone)), gone);
}

// The tool bar's "Chiudi" closes the preview; the preview opens large and centred over its owner.
void TestReportEngine::previewClosesByItsOwnCommand()
{
    ReportDocument d;
    d.pages = {ReportPage{{text(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Pagina"))}}};
    // An owner a little off the middle of the screen, so that the large preview fits centred on it.
    QWidget owner;
    // The owner gets half the available size, its centre shifted a twentieth of the width right
    // and a fortieth of the height down: on 1920 × 1040 that is 960 × 520, moved 96 right and 26
    // down.
    const QRect area = owner.screen()->availableGeometry();
    QRect ownerPlace(QPoint(), area.size() / 2);
    ownerPlace.moveCenter(area.center() + QPoint(area.width() / 20, area.height() / 40));
    owner.setGeometry(ownerPlace);
    owner.show();
    bool onToolBar = false, closedByCommand = false;
    QString caption;
    QPoint previewCentre;
    QSize previewSize;
    TestInput::whenModal([&](QWidget *dialog) {
        QAction *close = dialog->findChild<QAction *>(QStringLiteral("actChiudi"));
        QToolBar *toolbar = dialog->findChild<QToolBar *>();
        if (close && toolbar) {
            onToolBar = toolbar->actions().contains(close) && close->isVisible();
            caption = close->text();
            previewCentre = dialog->frameGeometry().center();
            previewSize = dialog->size();
            close->trigger();
            // Read right after the trigger, so it shows the command closed the dialog itself, not
            // the fallback close below.
            closedByCommand = !dialog->isVisible();
        }
        if (dialog->isVisible())
            dialog->close();
    });
    ReportOutput::preview(&owner, d);
    QVERIFY(onToolBar);
    QCOMPARE(caption, QStringLiteral("Chiudi"));
    QVERIFY(closedByCommand);
    // Large means at least three quarters of the available width: 1440 px on a screen 1920 wide.
    QVERIFY(previewSize.width() >= area.width() * 3 / 4);
    // Frame centres may differ by at most 4 px counted as x plus y.
    QVERIFY2((previewCentre - owner.frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("preview centred at %1,%2, owner at %3,%4")
                            .arg(previewCentre.x())
                            .arg(previewCentre.y())
                            .arg(owner.frameGeometry().center().x())
                            .arg(owner.frameGeometry().center().y())));
}

void TestReportEngine::printNeedsAPrinter()
{
    ReportDocument d;
    d.pages = {ReportPage{{text(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Pagina"))}}};
    {
        MessageLog messages;
        // With false, print records no output and raises one warning starting with Attenzione:.
        OutputLog output(false);
        ReportOutput::print(nullptr, d);
        QVERIFY(output.entries.isEmpty());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().kind, Messages::Kind::Warning);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Attenzione:")));
        // The preview still opens: it needs no printer.
        ReportOutput::preview(nullptr, d);
        // The one entry is the preview's; the refused print added none.
        QCOMPARE(output.entries.size(), 1);
        QCOMPARE(output.entries.first().action, ReportOutput::Action::Preview);
    }
    {
        MessageLog messages;
        // With true, print goes through with no message, and its entry carries the one-page
        // document.
        OutputLog output(true);
        ReportOutput::print(nullptr, d);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(output.entries.size(), 1);
        QCOMPARE(output.entries.first().action, ReportOutput::Action::Print);
        QCOMPARE(output.entries.first().document.pages.size(), 1);
    }
}

void TestReportEngine::pdfSettings()
{
    ReportDocument d;
    // Accented letters and the euro sign check that non-ASCII text reaches the PDF and comes back
    // out through text extraction.
    d.pages = {ReportPage{
        {text(QStringLiteral("a"), QRectF(0, 0, 100, 5), QStringLiteral("Città di Forlì: € 12,50"))}}};
    const PdfSettings settings{QStringLiteral("Scheda informativa"), QStringLiteral("Oggetto è prova"),
                               QStringLiteral("Autore"), Maker::name()};
    const QString path = m_dir.filePath(QStringLiteral("impostazioni.pdf"));
    QString error;
    QVERIFY2(PdfExport::write(d, path, settings, &error), qPrintable(error));

    // info gives the document's information fields by name; the expected page size shows the
    // default page is A4, 595 × 842 points.
    const auto info = PdfTools::info(path);
    QCOMPARE(info.value(QStringLiteral("Title")), settings.title);
    QCOMPARE(info.value(QStringLiteral("Subject")), settings.subject);
    QCOMPARE(info.value(QStringLiteral("Author")), settings.author);
    QCOMPARE(info.value(QStringLiteral("Creator")), settings.creator);
    QCOMPARE(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
    QCOMPARE(info.value(QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    QVERIFY(PdfTools::text(path).contains(QStringLiteral("Città di Forlì: € 12,50")));

    // Streams are stored as they are: no compression filter, no object streams, no encryption;
    // the page's drawing operators can be read in the file.
    const QByteArray raw = PdfTools::bytes(path);
    QVERIFY(!raw.contains("/FlateDecode"));
    QVERIFY(!raw.contains("/Filter"));
    QVERIFY(!raw.contains("/ObjStm"));
    QVERIFY(!raw.contains("/Encrypt"));
    // Tf sets a font, and BT and ET open and close a text object; they can be found as plain bytes
    // only because no filter compresses the stream.
    QVERIFY(raw.contains(" Tf") && raw.contains("BT") && raw.contains("ET"));
}

void TestReportEngine::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("folder under a regular file") << QStringLiteral("file");
    QTest::newRow("disk full") << QStringLiteral("full");
    QTest::newRow("a folder in the file's place") << QStringLiteral("folder");
}

void TestReportEngine::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, setup);
    // A fresh folder per row, so the listings before and after see only this row's entries.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Contatto.pdf"));
    if (setup == QLatin1String("file")) {
        // A regular file named cartella, with the PDF aimed inside it, so the write needs a folder
        // where a file stands.
        PdfTools::save(ReportDocument(), dir.filePath(QStringLiteral("cartella")));
        path = dir.filePath(QStringLiteral("cartella/Contatto.pdf"));
    } else if (setup == QLatin1String("full")) {
        // On Linux, every write to /dev/full fails with no space left on the device.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    } else {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Contatto.pdf")));
    }
    // System is in the filter so the link to /dev/full, which resolves to a device, shows in both
    // listings.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    ReportDocument d;
    d.pages = {ReportPage{{text(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Pagina"))}}};
    QString error;
    // The write must fail and say why through error.
    QVERIFY(!PdfExport::write(
        d, path, {QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("c")},
        &error));
    QVERIFY(!error.isEmpty());

    // Nothing left behind, nothing replaced.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    // The link still points at /dev/full, and /dev/full is still a character device, so nothing
    // was written over it as a regular file.
    if (setup == QLatin1String("full")) {
        QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/full"));
        struct stat st {};
        QVERIFY(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode));
    }
    // The folder standing in the file's place is still a folder.
    if (setup == QLatin1String("folder"))
        QVERIFY(QFileInfo(path).isDir());
}

void TestReportEngine::linkedFileIsReplacedThroughTheLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("altrove")));
    const QString target = dir.filePath(QStringLiteral("altrove/vero.pdf"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    const QString link = dir.filePath(QStringLiteral("Contatto.pdf"));
    // Contatto.pdf links to altrove/vero.pdf, which holds a few bytes that are not a PDF.
    QVERIFY(QFile::link(target, link));

    ReportDocument d;
    d.pages = {ReportPage{{text(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Nuovo"))}}};
    QVERIFY(PdfExport::write(
        d, link, {QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("c")}));
    // The write goes through the link: the link stays a link, and the new text lands in its
    // target.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(PdfTools::text(target).contains(QStringLiteral("Nuovo")));
    // altrove still holds only vero.pdf, so no work file is left beside the target.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("altrove"))).entryList(QDir::Files),
             QStringList{QStringLiteral("vero.pdf")});
}

// QTEST_MAIN supplies main(), which builds the application object and runs each private slot, each
// _data slot feeding the test of the same name.
QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"

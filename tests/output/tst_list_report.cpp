#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "output/ListReport.h"
#include "output/ReportPainter.h"
#include "ui/Clock.h"

#include <QImage>
#include <QPainter>

#include <QtTest>

// The list report as the printer receives it, read back from a PDF with the poppler tools.
class TestListReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyListGivesTitleGapAndClosingStrip();
    void linesRunOverPages_data();
    void linesRunOverPages();
    void continuationPagesStartUnderTheTopMargin();
    void longLineIsCutNotWrapped();
    void euroSignAndAccentedLetters();
    void linesKeepTheirBlanksInFixedPitch();
    void noPrinterPrintsNothing();
    void stripsAndFonts();

private:
    // Prints through the list report's entry point and returns the PDF the printer would get.
    QString printed(const QString &title, const QStringList &lines);
    QTemporaryDir m_dir;
    int m_files = 0;
};

namespace {
const QString Title = QStringLiteral("Riepilogo appuntamenti imminenti");
const QString Closing = QStringLiteral("Stampa eseguita in data 09/12/2026");
constexpr double Pitch = 12.822 * 25.4 / 96.0;

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("riga%1  09/12/2026  10:30  Sig.ra Bianchi  Taglio e piega")
                     .arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

// The words of a page that belong to line `n` of numberedLines (its first word).
const PdfTools::Word *wordAt(const QList<PdfTools::Word> &words, const QString &text)
{
    for (const PdfTools::Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}
} // namespace

void TestListReport::init() { Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42, 7))); }

void TestListReport::cleanup() { Clock::setNowForTesting(QDateTime()); }

QString TestListReport::printed(const QString &title, const QStringList &lines)
{
    OutputLog output;
    ListReport::print(nullptr, title, lines);
    if (output.entries.size() != 1 || output.entries.first().action != ReportOutput::Action::Print)
        return {};
    const QString path = m_dir.filePath(QStringLiteral("lista%1.pdf").arg(++m_files));
    return PdfTools::save(output.entries.first().document, path) ? path : QString();
}

void TestListReport::emptyListGivesTitleGapAndClosingStrip()
{
    const QString pdf = printed(Title, {});
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));

    const QString text = PdfTools::text(pdf);
    QVERIFY2(text.contains(Title), qPrintable(text));
    QVERIFY2(text.contains(Closing), qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("[DATE]")));

    // The title strip is 1 mm into the 8 mm title band; the closing strip sits 2 mm into the footer
    // band, which follows the empty body band of 10 units. Both are 5 mm high, text centred.
    const auto words = PdfTools::words(pdf);
    const auto *title = wordAt(words, QStringLiteral("Riepilogo"));
    const auto *closing = wordAt(words, QStringLiteral("Stampa"));
    QVERIFY(title && closing);
    QVERIFY2(qAbs(title->box.center().y() - (10 + 1 + 2.5)) < 1.0,
             qPrintable(QString::number(title->box.center().y())));
    const double closingCentre = 10 + 8 + 10 * 25.4 / 96 + 2 + 2.5;
    QVERIFY2(qAbs(closing->box.center().y() - closingCentre) < 1.0,
             qPrintable(QString::number(closing->box.center().y())));
    // Both strips are centred across the landscape page.
    QVERIFY(qAbs((title->box.left() + wordAt(words, QStringLiteral("imminenti"))->box.right()) / 2 - 148.5) <
            1.0);
}

void TestListReport::linesRunOverPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("onFirstPage");

    // The first page holds the 8 mm title strip and 53 lines; later pages hold 56 lines each.
    QTest::newRow("one line") << 1 << 1 << 1;
    QTest::newRow("closing strip still fits") << 50 << 1 << 50;
    QTest::newRow("closing strip goes to the next page") << 51 << 2 << 51;
    QTest::newRow("first page full") << 53 << 2 << 53;
    QTest::newRow("one line over") << 54 << 2 << 53;
    QTest::newRow("200 agenda lines") << 200 << 4 << 53;
}

void TestListReport::linesRunOverPages()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(int, onFirstPage);

    const QString pdf = printed(Title, numberedLines(count));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Pages")).toInt(), pages);

    const QStringList pageTexts = PdfTools::pages(pdf);
    QCOMPARE(pageTexts.size(), pages);
    // The title only on the first page, the closing strip once, on the last page, after the last line.
    QCOMPARE(pageTexts.join(QString()).count(Title), 1);
    QVERIFY(pageTexts.first().contains(Title));
    QCOMPARE(pageTexts.join(QString()).count(Closing), 1);
    QVERIFY(pageTexts.last().contains(Closing));
    const QString lastLine = QStringLiteral("riga%1").arg(count, 3, 10, QLatin1Char('0'));
    QVERIFY(pageTexts.last().indexOf(Closing) > pageTexts.last().indexOf(lastLine));

    // Every line once, whole and in order (pdftotext rebuilds the blanks between words only roughly).
    const QString all = pageTexts.join(QString()).simplified();
    int previous = -1;
    for (int i = 1; i <= count; ++i) {
        const QString line = numberedLines(count).at(i - 1).simplified();
        QCOMPARE(all.count(QStringLiteral("riga%1 ").arg(i, 3, 10, QLatin1Char('0'))), 1);
        const int at = int(all.indexOf(line));
        QVERIFY2(at > previous, qPrintable(line));
        previous = at;
    }
    QCOMPARE(pageTexts.first().count(QLatin1String("riga")), onFirstPage);
}

void TestListReport::continuationPagesStartUnderTheTopMargin()
{
    const QString pdf = printed(Title, numberedLines(120));
    QVERIFY(!pdf.isEmpty());

    // First line directly under the title band, the next one a pitch lower.
    const auto first = PdfTools::words(pdf, 1);
    const auto *l1 = wordAt(first, QStringLiteral("riga001"));
    const auto *l2 = wordAt(first, QStringLiteral("riga002"));
    QVERIFY(l1 && l2);
    QVERIFY2(l1->box.top() > 18 - 0.5 && l1->box.bottom() < 18 + Pitch + 0.5,
             qPrintable(QString::number(l1->box.top())));
    QVERIFY(qAbs(l2->box.top() - l1->box.top() - Pitch) < 0.1);
    // The body is 3 mm into the band, inside the 10 mm margin (plus the box's inner padding).
    QVERIFY2(qAbs(l1->box.left() - 13.5) < 1.0, qPrintable(QString::number(l1->box.left())));

    // The second page starts at the top margin with line 54 and no title strip.
    const auto second = PdfTools::words(pdf, 2);
    const auto *l54 = wordAt(second, QStringLiteral("riga054"));
    QVERIFY(l54);
    QVERIFY2(l54->box.top() > 10 - 0.5 && l54->box.bottom() < 10 + Pitch + 0.5,
             qPrintable(QString::number(l54->box.top())));
    QVERIFY(!wordAt(second, QStringLiteral("Riepilogo")));
}

void TestListReport::longLineIsCutNotWrapped()
{
    // Courier New 8 pt is 1.69 mm a character: the 273 mm box shows about 161 of them.
    QString longLine;
    for (int i = 0; i < 30; ++i)
        longLine += QStringLiteral("P%1----").arg(i, 2, 10, QLatin1Char('0'));
    const QString pdf = printed(Title, {longLine, QStringLiteral("dopo")});
    QVERIFY(!pdf.isEmpty());

    const auto words = PdfTools::words(pdf);
    const auto *first = wordAt(words, QStringLiteral("dopo"));
    QVERIFY(first);
    QString shown;
    double right = 0;
    for (const PdfTools::Word &w : words) {
        if (w.text.startsWith(QLatin1Char('P')) && w.text.contains(QLatin1String("----"))) {
            // Nothing of the long line is on another line: not wrapped.
            QVERIFY(qAbs(w.box.top() - (first->box.top() - Pitch)) < 0.2);
            shown += w.text;
            right = std::max(right, w.box.right());
        }
    }
    QVERIFY2(longLine.startsWith(shown), qPrintable(shown));
    QVERIFY2(shown.size() >= 150 && shown.size() < longLine.size(),
             qPrintable(QString::number(shown.size())));
    QVERIFY(!shown.contains(QLatin1String("P29")));
    // Cut at the box's right edge (10 mm margin + 3 mm + 273 mm), at most one character beyond it.
    QVERIFY2(right < 286 + 1.7 && right > 286 - 1.7, qPrintable(QString::number(right)));
}

void TestListReport::euroSignAndAccentedLetters()
{
    const QString line = QStringLiteral("Totale € 1.250,50 - Città di Forlì: è così, perché ÀÈÌ");
    const QString pdf = printed(QStringLiteral("Riepilogo trattamenti di NICOLÒ D'AMICO"), {line});
    QVERIFY(!pdf.isEmpty());
    const QString text = PdfTools::text(pdf);
    QVERIFY2(text.contains(line), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Riepilogo trattamenti di NICOLÒ D'AMICO")), qPrintable(text));
}

void TestListReport::linesKeepTheirBlanksInFixedPitch()
{
    // Lines are printed unchanged: leading blanks stay, columns of fixed-width lines line up.
    const QString pdf = printed(Title, {QStringLiteral("AAAA BBBB"), QStringLiteral("    CCCC DDDD")});
    QVERIFY(!pdf.isEmpty());
    const auto words = PdfTools::words(pdf);
    const auto *a = wordAt(words, QStringLiteral("AAAA"));
    const auto *b = wordAt(words, QStringLiteral("BBBB"));
    const auto *c = wordAt(words, QStringLiteral("CCCC"));
    const auto *d = wordAt(words, QStringLiteral("DDDD"));
    QVERIFY(a && b && c && d);
    const double charWidth = (b->box.left() - a->box.left()) / 5;
    QVERIFY2(qAbs(charWidth - 0.6 * 8 * 25.4 / 72) < 0.05, qPrintable(QString::number(charWidth)));
    QVERIFY(qAbs(c->box.left() - a->box.left() - 4 * charWidth) < 0.1);
    QVERIFY(qAbs(d->box.left() - b->box.left() - 4 * charWidth) < 0.1);
}

void TestListReport::noPrinterPrintsNothing()
{
    MessageLog messages;
    OutputLog output(false);
    ListReport::print(nullptr, Title, numberedLines(3));
    QVERIFY(output.entries.isEmpty());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Warning);
    QCOMPARE(messages.last().text, ReportOutput::noPrinterText());
}

void TestListReport::stripsAndFonts()
{
    // Both strips are slate grey (#708090), drawn at 5 pixels to the millimetre and sampled where
    // no text reaches: the title strip 2 mm into the printable area and 1 mm down, the closing strip
    // 3 mm in, below the title band, one line and the gap of 10 units.
    const ReportDocument report = ListReport::layout(Title, {QStringLiteral("AAAA BBBB")});
    QImage image(297 * 5, 210 * 5, QImage::Format_RGB32);
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::paintPage(painter, report, 0);
    }
    auto at = [&](double x, double y) { return image.pixelColor(int(x * 5), int(y * 5)); };
    const QColor slateGrey(0x70, 0x80, 0x90);
    QCOMPARE(at(10 + 2 + 1, 10 + 1 + 1), slateGrey);
    QCOMPARE(at(10 + 2 + 272, 10 + 1 + 4), slateGrey);
    const double closingTop = 10 + 8 + Pitch + 10 * 25.4 / 96 + 2;
    QCOMPARE(at(10 + 3 + 1, closingTop + 1), slateGrey);
    QCOMPARE(at(10 + 3 + 271, closingTop + 4), slateGrey);
    QCOMPARE(at(10 + 3 + 1, closingTop - 1), QColor(Qt::white));

    // Title 9 points and closing strip 8 points, in one bold face; the body in a regular fixed-pitch
    // face (Courier New or its stand-in). A word's box height is proportional to its font size.
    const QString pdf = printed(Title, {QStringLiteral("AAAA BBBB")});
    QVERIFY(!pdf.isEmpty());
    const auto words = PdfTools::words(pdf);
    const auto *title = wordAt(words, QStringLiteral("Riepilogo"));
    const auto *closing = wordAt(words, QStringLiteral("Stampa"));
    QVERIFY(title && closing);
    QVERIFY2(qAbs(title->box.height() / closing->box.height() - 9.0 / 8.0) < 0.03,
             qPrintable(QString::number(title->box.height() / closing->box.height())));
    QStringList fonts;
    for (const QString &line :
         PdfTools::run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2))
        if (!line.trimmed().isEmpty())
            fonts << line.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(fonts.size(), 2);
    const bool firstBold = fonts.at(0).contains(QLatin1String("Bold"));
    const QString bold = fonts.at(firstBold ? 0 : 1);
    const QString body = fonts.at(firstBold ? 1 : 0);
    QVERIFY2(bold.contains(QLatin1String("Bold")), qPrintable(fonts.join(QLatin1Char(' '))));
    QVERIFY2(!body.contains(QLatin1String("Bold")) &&
                 (body.contains(QLatin1String("Courier")) || body.contains(QLatin1String("Mono"))),
             qPrintable(fonts.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestListReport)
#include "tst_list_report.moc"

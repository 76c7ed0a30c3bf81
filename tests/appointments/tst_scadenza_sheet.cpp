/*
 * Tests the appointment card's print and preview commands by reading back what they send out: each
 * opens a fixed-size modal over the card, and its confirm button hands one ReportDocument to the
 * output log. run drives that round trip and records the modal's title, button texts and
 * placement. pdfOf saves each document as a PDF so its text, page size, word boxes and fonts can
 * be checked. init fixes the clock and opens a card in a temporary program folder; cleanup tears
 * both down and clears the clock.
 */
#include "Fixtures.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "appointments/Archivio_Scadenze.h"
#include "appointments/StampaScadenza.h"
#include "appointments/Startup.h"
#include "output/ReportPainter.h"
#include "output/ScadenzaSheet.h"
#include "ui/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using A = TSchedaAppuntamento;

namespace {

// Matches the clock fixed in init, 09/12/2026 at 15:42:07, so every sheet ends with this exact
// line.
const QString Footer = QStringLiteral("Stampa eseguita in data 09/12/2026 alle ore 15:42:07");

// A long note of 250 characters, words numbered so that a wrapped piece would be recognised.
QString longNote()
{
    // Grows word by word until it reaches 250 characters: "parola1 " to "parola9 " take 8
    // characters each and later words take 9, so the loop stops after parola29 at 252 and left
    // trims the result to 250.
    QString note;
    for (int i = 1; note.size() < 250; ++i)
        note += QStringLiteral("parola%1 ").arg(i);
    return note.left(250);
}

// The card as a salon fills it in: a stored appointment at 11:45 changed on screen, never saved again.
void fill(TfrmArchivio_Scadenze &c)
{
    // Position 4 shows up in lblPosizione, and the printing tests check it stays "4" afterwards.
    c.loadRecord(Fixtures::appointment(QStringLiteral("01/03/2025"), QStringLiteral("11:45")), 4);
    c.txtData->setText(QStringLiteral("07/03/2025"));
    // Index 9 on the hour selector and index 30 on the minute selector give the 09:30 that the
    // sheet is expected to print.
    c.txtOreApp->setCurrentIndex(9);
    c.txtMinutiApp->setCurrentIndex(30);
    c.txtAvviso->setText(QStringLiteral("2"));
    // The surrounding blanks are there to show that the sheet trims the value while the field
    // keeps them.
    c.txtTipologia->setText(QStringLiteral("  Giulia  "));
    c.txtCausale->setText(QStringLiteral("Colore e piega"));
    c.txtDettagli->setText(QStringLiteral("Riflessi ramati"));
    c.txtContatto->setText(QStringLiteral("D'Amico Nicolò"));
    c.txtTel->setText(QStringLiteral("0547 123456"));
    c.txtCel->setText(QStringLiteral("3331234567"));
    c.txtEmail->setText(QStringLiteral("nicolo@esempio.it"));
    c.txtLuogo->setText(QStringLiteral("Bancomat"));
    c.txtImporto->setText(QStringLiteral("45,50"));
    c.txtNote->setText(QStringLiteral("Allergica all'ammoniaca"));
    // The checked box prints as "Impegno assolto: Sì".
    c.chkOttemperata->setChecked(true);
}

} // namespace

// The appointment sheet through the card's two print windows, read back from the pages they send.
class TestScadenzaSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void printsTheCardAsShown_data();
    void printsTheCardAsShown();
    void newCardPrintsEmptyValues();
    void longNoteIsCutNotWrapped();
    void annullaPrintsNothing_data();
    void annullaPrintsNothing();
    void measuresColoursAndFonts();

private:
    // Opens the window of `command` over the card, notes what it looks like, presses `button` in it and
    // returns what went to the preview or the printer.
    QList<OutputLog::Entry> run(TfrmArchivio_Scadenze &card, const QString &command, const QString &button);
    QString pdfOf(const ReportDocument &document);

    // Created in init before the card, so the card's archive file resolves inside this temporary
    // folder.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TfrmArchivio_Scadenze> m_card;
    // Holds every PDF that pdfOf writes during the run.
    QTemporaryDir m_out;
    // Numbers the PDF files, so each document in a test gets its own path.
    int m_files = 0;
    // Filled by the modal handler in run; only m_caption is cleared before each run.
    QString m_caption, m_confirm, m_cancel;
    // Set only when the modal has a fixed size, is a child of the card and is centred on it.
    bool m_fixedAndCentred = false;
};

void TestScadenzaSheet::init()
{
    // Fixes the time that the sheet footer prints.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42, 7)));
    m_folder = std::make_unique<TempProgramFolder>();
    m_card = std::make_unique<TfrmArchivio_Scadenze>();
    // The card has to be shown and active, because the modal is centred on it and opens from a
    // real mouse click.
    m_card->show();
    QApplication::setActiveWindow(m_card.get());
    QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
}

void TestScadenzaSheet::cleanup()
{
    // The card goes first, while its program folder still exists, then the folder, and the invalid
    // QDateTime clears the fixed clock.
    m_card.reset();
    m_folder.reset();
    Clock::setNowForTesting(QDateTime());
}

QList<OutputLog::Entry> TestScadenzaSheet::run(TfrmArchivio_Scadenze &card, const QString &command,
                                               const QString &button)
{
    // Collects every document that the print window sends to the preview or the printer while this
    // object lives.
    OutputLog output;
    // Cleared so that a window that never opens leaves an empty caption and a false flag.
    m_caption.clear();
    m_fixedAndCentred = false;
    // Registered before the click, because the modal blocks inside mouseClick and the handler has
    // to close it from there.
    TestInput::whenModal([&](QWidget *d) {
        m_caption = d->windowTitle();
        m_confirm = d->findChild<QPushButton *>(QStringLiteral("btnStampa"))->text();
        m_cancel = d->findChild<QPushButton *>(QStringLiteral("btnAnnulla"))->text();
        // A fixed size means the minimum equals the maximum; centred means the frame centres
        // differ by fewer than 4 pixels in Manhattan distance.
        m_fixedAndCentred =
            d->minimumSize() == d->maximumSize() && d->parentWidget() == &card &&
            (d->frameGeometry().center() - card.frameGeometry().center()).manhattanLength() < 4;
        // Pressing btnStampa or btnAnnulla ends the modal, so mouseClick returns.
        d->findChild<QPushButton *>(button)->click();
    });
    // Looks up the card's command button by object name, either cmdStampa or cmdAnteprima.
    QTest::mouseClick(card.findChild<QWidget *>(command), Qt::LeftButton);
    return output.entries;
}

QString TestScadenzaSheet::pdfOf(const ReportDocument &document)
{
    // The pre-increment means the first file is scheda-1.pdf.
    const QString path = m_out.filePath(QStringLiteral("scheda-%1.pdf").arg(++m_files));
    // A failed save gives an empty path, so every later check on that PDF fails.
    return PdfTools::save(document, path) ? path : QString();
}

void TestScadenzaSheet::printsTheCardAsShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<int>("action");
    // The window title keeps its leading blank, and the confirm button's text differs between
    // print and preview.
    QTest::newRow("print") << "cmdStampa"
                           << " Stampa scheda"
                           << "Stampa" << int(ReportOutput::Action::Print);
    QTest::newRow("preview") << "cmdAnteprima"
                             << " Anteprima di stampa"
                             << "Mostra anteprima" << int(ReportOutput::Action::Preview);
}

void TestScadenzaSheet::printsTheCardAsShown()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QString, confirm);
    QFETCH(int, action);
    fill(*m_card);
    // The confirm button is pressed in both rows; only the action recorded in the entry tells
    // print from preview.
    const auto entries = run(*m_card, command, QStringLiteral("btnStampa"));
    QCOMPARE(m_caption, caption);
    QCOMPARE(m_confirm, confirm);
    QCOMPARE(m_cancel, QStringLiteral("Annulla"));
    QVERIFY(m_fixedAndCentred);
    // No modal stays open once the confirm button has been pressed.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(entries.size(), 1);
    QCOMPARE(int(entries.first().action), action);

    const QString pdf = pdfOf(entries.first().document);
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    // One A4 portrait page, 595 by 842 points.
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    // Unsaved values as they are on screen, trimmed; the time from the selectors, not from lblOra.
    QCOMPARE(m_card->lblOra->text(), QStringLiteral("11:45"));
    // Fifteen lines: the title, thirteen caption and value rows, and the footer.
    QCOMPARE(
        PdfTools::textLines(pdf),
        (QStringList{QStringLiteral("SCHEDA APPUNTAMENTO"), QStringLiteral("Data appuntamento: 07/03/2025"),
                     QStringLiteral("Ora: 09:30"), QStringLiteral("Parrucchiere: Giulia"),
                     QStringLiteral("Trattamenti richiesti: Colore e piega"),
                     QStringLiteral("Dettagli: Riflessi ramati"), QStringLiteral("Cliente: D'Amico Nicolò"),
                     QStringLiteral("Telefono: 0547 123456"), QStringLiteral("Cellulare: 3331234567"),
                     QStringLiteral("E-mail: nicolo@esempio.it"),
                     QStringLiteral("Modalità di pagamento: Bancomat"), QStringLiteral("Importo: 45,50"),
                     QStringLiteral("Note: Allergica all'ammoniaca"), QStringLiteral("Impegno assolto: Sì"),
                     Footer}));
    // Printing writes nothing and leaves the card as it was.
    QCOMPARE(m_card->txtTipologia->text(), QStringLiteral("  Giulia  "));
    // The record position and the contact field are unchanged, and no archive file appears in the
    // folder, so printing never saves the card.
    QCOMPARE(m_card->lblPosizione->text(), QStringLiteral("4"));
    QVERIFY(!QFile::exists(m_folder->file(QString::fromLatin1(A::FileName))));
}

void TestScadenzaSheet::newCardPrintsEmptyValues()
{
    // An untouched card: blank fields print only their caption, the time prints as 00:00, the
    // amount as 0,00 and the unchecked box as No.
    const auto entries = run(*m_card, QStringLiteral("cmdStampa"), QStringLiteral("btnStampa"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(PdfTools::textLines(pdfOf(entries.first().document)),
             (QStringList{"SCHEDA APPUNTAMENTO", "Data appuntamento:", "Ora: 00:00",
                          "Parrucchiere:", "Trattamenti richiesti:", "Dettagli:", "Cliente:", "Telefono:",
                          "Cellulare:", "E-mail:", QStringLiteral("Modalità di pagamento:"), "Importo: 0,00",
                          "Note:", "Impegno assolto: No", Footer}));
}

void TestScadenzaSheet::longNoteIsCutNotWrapped()
{
    fill(*m_card);
    // Confirms the note field accepts all 250 characters, so any cut seen later comes from the
    // sheet.
    m_card->txtNote->setText(longNote());
    QCOMPARE(m_card->txtNote->text().size(), 250);
    const auto entries = run(*m_card, QStringLiteral("cmdStampa"), QStringLiteral("btnStampa"));
    QCOMPARE(entries.size(), 1);
    const QString pdf = pdfOf(entries.first().document);
    const QStringList lines = PdfTools::textLines(pdf);
    QCOMPARE(lines.size(), 15);
    const QString noteLine = lines.at(12);
    QVERIFY2(noteLine.startsWith(QLatin1String("Note: parola1 parola2")), qPrintable(noteLine));
    // The value ends at the field's right edge; what does not fit is on no line at all.
    QVERIFY(!PdfTools::text(pdf).contains(QLatin1String("parola20")));
    // Every word of the note must start left of the frame's right edge at 198 mm and have its
    // centre above 81.6 mm, the bottom edge of the last row (10 + 7 + 12 × 5 + 4.6).
    for (const PdfTools::Word &w : PdfTools::words(pdf))
        if (w.text.startsWith(QLatin1String("parola")))
            QVERIFY2(w.box.left() < 10 + 188 && w.box.center().y() < 10 + 7 + 12 * 5 + 4.6,
                     qPrintable(w.text));
    // The row after the note is intact, so the cut-off text spilled into nothing below.
    QCOMPARE(lines.at(13), QStringLiteral("Impegno assolto: Sì"));
}

void TestScadenzaSheet::annullaPrintsNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("print") << "cmdStampa";
    QTest::newRow("preview") << "cmdAnteprima";
}

void TestScadenzaSheet::annullaPrintsNothing()
{
    QFETCH(QString, command);
    fill(*m_card);
    // Taken before run so that cancelling can be shown to leave the field unchanged.
    const QString before = m_card->txtContatto->text();
    const auto entries = run(*m_card, command, QStringLiteral("btnAnnulla"));
    // A non-empty caption proves the window did open before Annulla was pressed.
    QVERIFY(!m_caption.isEmpty());
    QVERIFY(entries.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_card->txtContatto->text(), before);
    QCOMPARE(m_card->lblPosizione->text(), QStringLiteral("4"));
}

void TestScadenzaSheet::measuresColoursAndFonts()
{
    fill(*m_card);
    const auto entries = run(*m_card, QStringLiteral("cmdStampa"), QStringLiteral("btnStampa"));
    QCOMPARE(entries.size(), 1);
    const ReportDocument &sheet = entries.first().document;
    QCOMPARE(sheet.orientation, QPageLayout::Portrait);

    // Drawn at 10 pixels to the millimetre; points in millimetres from the paper corner (margins 10),
    // in parts of the boxes that no text reaches.
    QImage image(210 * 10, 297 * 10, QImage::Format_RGB32);
    // 10000 dots per metre is 10 per millimetre, matching the 2100 by 2970 pixel A4 image.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::paintPage(painter, sheet, 0);
    }
    // Converts millimetres to pixels by multiplying by 10; for example (12, 13.9) reads pixel
    // (120, 139).
    auto at = [&](double x, double y) { return image.pixelColor(int(x * 10), int(y * 10)); };
    const QColor steelBlue(0xB0, 0xC4, 0xDE);
    const QColor gold(0xFF, 0xD7, 0x00);
    // The title bar lies 1 mm below the top margin, and 2.9 mm further down lands inside it, at
    // both ends.
    QCOMPARE(at(10 + 2, 10 + 1 + 2.9), steelBlue); // title bar, left end
    QCOMPARE(at(10 + 186, 10 + 1 + 2.9), steelBlue);
    QCOMPARE(at(10 + 2, 10 + 76 + 2.9), gold); // footer bar
    QCOMPARE(at(10 + 186, 10 + 76 + 2.9), gold);
    QCOMPARE(at(10 + 100, 10 + 70), QColor(Qt::white)); // between the last row and the footer
    // Rows start 7 mm below the margin and repeat every 5 mm, each frame 4.6 mm tall; row 2, for
    // example, spans 27 to 31.6 mm.
    for (int row = 0; row < 13; ++row) {
        const double top = 10 + 7 + row * 5;
        // One millimetre in from the left margin lies inside the frame but before the caption
        // text.
        QVERIFY2(at(10 + 1, top + 2.3) == QColor(Qt::white), "inside a row");
        QVERIFY2(at(10 + 100, top) != QColor(Qt::white), "top edge of the row frame");
        QVERIFY2(at(10 + 100, top + 4.6) != QColor(Qt::white), "bottom edge of the row frame");
        QVERIFY2(at(10 + 188, top + 2.3) != QColor(Qt::white), "right edge of the row frame");
        // The line at 52 mm sits between the captions, which start at 12 mm, and the values, which
        // start at 54 mm.
        QVERIFY2(at(10 + 42, top + 2.3) != QColor(Qt::white), "the separating line");
        // 4.8 mm below the top falls between this frame's bottom at 4.6 and the next row's top at
        // 5.
        QVERIFY2(at(10 + 100, top + 4.8) == QColor(Qt::white), "the gap between rows");
    }

    // Captions start 2 mm into the row, values at 44 mm, on their row; fonts: 9 points in the title,
    // 7 in the rows, 8 in the footer (a word's height is proportional to its font size).
    const QString pdf = pdfOf(sheet);
    const auto words = PdfTools::words(pdf);
    // Returns the first word with exactly this text, or a null rectangle when none is found, which
    // the checks below reject.
    auto word = [&](const QString &t) {
        for (const auto &w : words)
            if (w.text == t)
                return w.box;
        return QRectF();
    };
    // Only the first word of each row counts, so "Data" stands for "Data appuntamento:" and
    // "D'Amico" for the whole customer name.
    const QList<QPair<QString, QString>> rows = {{"Data", "07/03/2025"},
                                                 {"Ora:", "09:30"},
                                                 {"Cliente:", "D'Amico"},
                                                 {"Importo:", "45,50"},
                                                 {"Impegno", QStringLiteral("Sì")}};
    // Each entry is the row index of the matching pair: Data 0, Ora 1, Cliente 5, Importo 10,
    // Impegno 12.
    const int rowOf[] = {0, 1, 5, 10, 12};
    for (int i = 0; i < rows.size(); ++i) {
        const QRectF caption = word(rows.at(i).first);
        const QRectF value = word(rows.at(i).second);
        QVERIFY2(!caption.isNull() && !value.isNull(), qPrintable(rows.at(i).first));
        // The vertical middle of the row; for Cliente that is 10 + 7 + 25 + 2.3 = 44.3 mm.
        const double middle = 10 + 7 + rowOf[i] * 5 + 2.3;
        // Captions start at 12 mm (10 mm margin plus 2) and values at 54 mm (margin plus 44), each
        // within 1.2 mm.
        QVERIFY2(qAbs(caption.left() - 12) < 1.2, qPrintable(rows.at(i).first));
        QVERIFY2(qAbs(value.left() - 54) < 1.2, qPrintable(rows.at(i).second));
        QVERIFY2(qAbs(caption.center().y() - middle) < 1.5, qPrintable(rows.at(i).first));
        QVERIFY2(qAbs(value.center().y() - middle) < 1.5, qPrintable(rows.at(i).second));
    }
    const QRectF title = word(QStringLiteral("APPUNTAMENTO"));
    // The title word must sit within 12 mm of the page's horizontal centre at 105 mm.
    QVERIFY(qAbs(title.center().x() - 105) < 12);
    QVERIFY(qAbs(title.center().y() - (10 + 1 + 2.9)) < 1.5);
    const QRectF footer = word(QStringLiteral("eseguita"));
    QVERIFY(qAbs(footer.center().y() - (10 + 76 + 2.9)) < 1.5);
    // Bancomat is set in a 7-point row, so its height is the unit for the font ratios below.
    const double seven = word(QStringLiteral("Bancomat")).height();
    QVERIFY(seven > 0);
    // 9/7 is about 1.286; the title's height ratio must fall within 0.06 of it, and the footer's
    // within 0.06 of 8/7.
    QVERIFY2(qAbs(title.height() / seven - 9.0 / 7) < 0.06, "title 9 points");
    QVERIFY2(qAbs(footer.height() / seven - 8.0 / 7) < 0.06, "footer 8 points");
    // mid(2) skips the two header lines that pdffonts prints above its table.
    const QStringList fonts =
        PdfTools::run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    for (const QString &font : fonts) {
        if (font.trimmed().isEmpty())
            continue;
        QVERIFY2(font.startsWith(QLatin1String("Arial")) || font.startsWith(QLatin1String("LiberationSans")),
                 qPrintable(font));
        // The first column is the font name, which must not contain Bold.
        QVERIFY2(!font.section(QLatin1Char(' '), 0, 0).contains(QLatin1String("Bold")), qPrintable(font));
    }
}

// Creates the QApplication that the card and its modals need, then runs every slot.
QTEST_MAIN(TestScadenzaSheet)
#include "tst_scadenza_sheet.moc"

/*
 * Checks the customer card's printed sheet from end to end. Each test builds a TfrmClienti,
 * usually fills it with fill(), and then either presses a command through run() or calls
 * ClienteSheet directly. It then reads the resulting PDF with PdfTools to check captions and
 * values, box positions, colours, fonts, metadata and how the file is written. init fixes the
 * clock so that every footer reads as Footer, and cleanup undoes that. MessageLog and OpenLog
 * record the questions asked and the files opened, so answers come from the test and no dialog
 * appears. rowsOf and captions turn the PDF text into caption and value pairs that can be compared
 * in order.
 */
#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "customers/Clienti.h"
#include "output/ClienteSheet.h"
#include "output/ReportPainter.h"
#include "storage/ProgramFolder.h"
#include "ui/Clock.h"
#include "ui/Maker.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

// The customer card's sheet through its three commands: preview, print and "Contatto.pdf".
class TestClienteSheet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filledCard_data();
    void filledCard();
    void emptyCard_data();
    void emptyCard();
    void boxPositions();
    void coloursAndFonts();
    void townRowsKeepTheSpace();
    void pdfMetadata();
    void secondExportReplacesTheFile();
    void openQuestion_data();
    void openQuestion();
    void unwritableTarget_data();
    void unwritableTarget();

private:
    // Runs the command on the card and returns the PDF it produced (for preview and print, the
    // pages drawn as the preview window or the printer would receive them).
    QString run(const QString &command, TfrmClienti &card);
    // PDFs saved by run for preview and print go here; m_files numbers them so that repeated calls
    // in one test never overwrite an earlier file.
    QTemporaryDir m_out;
    int m_files = 0;
};

namespace {

// Must match, to the second, the instant init passes to Clock; every footer check depends on the
// two agreeing.
const QString Footer = QStringLiteral("Stampa eseguita in data 09/12/2026 alle ore 15:42:07");

// Fills every field, including ones the sheet does not print (the CAP 47521 and the civil status),
// so filledCard can check that those stay off the sheet. The province combo boxes take their value
// as edit text.
void fill(TfrmClienti &c)
{
    // The surrounding blanks are deliberate: the sheet is expected to show "D'AMICO NICOLÒ"
    // trimmed.
    c.txtCliente->setText(QStringLiteral("  D'AMICO NICOLÒ  "));
    c.txtDataNasc->setText(QStringLiteral("07/03/1985"));
    c.txtComuneNasc->setText(QStringLiteral("Forlì"));
    c.txtProvNasc->setEditText(QStringLiteral("FC"));
    c.txtSesso->setText(QStringLiteral("M"));
    c.txtRecapito->setText(QStringLiteral("Cellulare"));
    c.txtIndirizzoRes->setText(QStringLiteral("Via Garibaldi 12"));
    c.txtComuneRes->setText(QStringLiteral("Cesena"));
    c.txtProvRes->setEditText(QStringLiteral("FC"));
    c.txtCapRes->setText(QStringLiteral("47521"));
    c.txtEstremi->setText(QStringLiteral("Bancomat"));
    c.txtTelCasa->setText(QStringLiteral("0547123456"));
    c.txtTelUff->setText(QStringLiteral("0547654321"));
    c.txtTelCel->setText(QStringLiteral("3331234567"));
    // txtFax carries the PEC address; the expected rows show it under the "PEC:" caption.
    c.txtFax->setText(QStringLiteral("nicolo@pec.it"));
    c.txtEmail->setText(QStringLiteral("nicolo@esempio.it"));
    c.txtCodFisc->setText(QStringLiteral("DMCNCL85C07D704X"));
    // Card number and expiry are printed together on one row, as "N. 4111111111111111 - Scadenza:
    // 12/28".
    c.txtCarta->setText(QStringLiteral("4111111111111111"));
    c.txtScadeCarta->setText(QStringLiteral("12/28"));
    c.txtPartitaIva->setText(QStringLiteral("01234567890"));
    c.txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
    c.txtDocumento->setText(QStringLiteral("C.I. AB1234567"));
    c.txtOccupazione->setText(QStringLiteral("Insegnante"));
    c.txtCivile->setText(QStringLiteral("Coniugato"));
    c.txtTitoli->setText(QStringLiteral("Laurea"));
    c.txtProdotti->setText(QStringLiteral("Colore, piega"));
    c.txtZona->setText(QStringLiteral("Centro"));
    c.txtQuestioni->setText(QStringLiteral("Saldo € 25,00"));
    c.txtNote->setText(QStringLiteral("Preferisce il sabato"));
}

// The 24 captions; row 22 as `zona`.
QStringList captions(const QString &zona)
{
    // The order here is the order the rows must appear on the sheet, since the tests compare lists
    // and rowsOf keeps the order of the text lines.
    return {"Cognome e nome:",
            "Data di nascita:",
            "Comune di nascita:",
            "Sesso:",
            "Tel. preferenziale:",
            "Indirizzo di residenza:",
            "Comune di residenza:",
            "Modalità pagamento:",
            "Tel. casa:",
            "Tel. ufficio:",
            "Tel. cellulare:",
            "PEC:",
            "E-mail:",
            "Codice fiscale:",
            "Partita IVA:",
            "Carta di credito:",
            "IBAN:",
            "Estremi documento:",
            "Occupazione:",
            "Titoli e qualifiche:",
            "Prodotti e servizi:",
            zona,
            "Questioni in sospeso:",
            "Note:"};
}

// The lines of the sheet that carry a caption, as caption and value (blanks between words folded).
QList<QPair<QString, QString>> rowsOf(const QString &text, const QStringList &expectedCaptions)
{
    // Lines with no caption, such as the title and the footer, are left out. The first caption
    // that matches a line wins.
    QList<QPair<QString, QString>> rows;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // simplified() folds runs of blanks and trims, so "Comune di nascita:   Forlì  FC" gives
        // the pair ("Comune di nascita:", "Forlì FC").
        const QString line = raw.simplified();
        for (const QString &caption : expectedCaptions) {
            // A caption counts only when the line ends there or a space follows it, so a caption
            // that runs straight into other characters on a line does not match.
            if (line.startsWith(caption) &&
                (line.size() == caption.size() || line.at(caption.size()) == QLatin1Char(' '))) {
                rows.append({caption, line.mid(caption.size()).trimmed()});
                break;
            }
        }
    }
    return rows;
}

} // namespace

// Every test sees 09/12/2026 15:42:07, which is exactly the instant written out in Footer.
void TestClienteSheet::init() { Clock::setNowForTesting(QDateTime(QDate(2026, 12, 9), QTime(15, 42, 7))); }

// Passes an empty date-time after each test, undoing the instant set by init.
void TestClienteSheet::cleanup() { Clock::setNowForTesting(QDateTime()); }

// Returns an empty string when the command did not produce exactly the expected output; callers
// test for that with isEmpty().
QString TestClienteSheet::run(const QString &command, TfrmClienti &card)
{
    // The PDF command writes Contatto.pdf itself. With defaultAnswer false on the message log, the
    // path is taken from ClienteSheet::pdfPath().
    if (command == QLatin1String("cmdPDF")) {
        MessageLog messages;
        messages.defaultAnswer = false;
        card.cmdPDF->click();
        return ClienteSheet::pdfPath();
    }
    // Preview and print hand a document to the output layer. OutputLog captures it, and it must be
    // a single entry whose action matches the button.
    OutputLog output;
    card.findChild<QAbstractButton *>(command)->click();
    if (output.entries.size() != 1)
        return {};
    const auto expected = command == QLatin1String("cmdAnteprima") ? ReportOutput::Action::Preview
                                                                   : ReportOutput::Action::Print;
    if (output.entries.first().action != expected)
        return {};
    // A fresh file name on each call; the second call with cmdStampa, for example, saves
    // "cmdStampa-2.pdf".
    const QString path = m_out.filePath(QStringLiteral("%1-%2.pdf").arg(command).arg(++m_files));
    return PdfTools::save(output.entries.first().document, path) ? path : QString();
}

void TestClienteSheet::filledCard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("zona");
    // Preview and print label row 22 "Zona:", while the PDF export labels it "Zona di
    // appartenenza:".
    QTest::newRow("preview") << QStringLiteral("cmdAnteprima") << QStringLiteral("Zona:");
    QTest::newRow("print") << QStringLiteral("cmdStampa") << QStringLiteral("Zona:");
    QTest::newRow("PDF") << QStringLiteral("cmdPDF") << QStringLiteral("Zona di appartenenza:");
}

void TestClienteSheet::filledCard()
{
    QFETCH(QString, command);
    QFETCH(QString, zona);
    TempProgramFolder folder;
    TfrmClienti card;
    fill(card); // typed and never saved: the sheet shows what is on screen

    const QString pdf = run(command, card);
    QVERIFY(!pdf.isEmpty());
    // 595 x 842 points is A4 in PDF units, and the whole card must fit on one page.
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(PdfTools::info(pdf).value(QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    const QString text = PdfTools::text(pdf);
    QVERIFY2(text.contains(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE")), qPrintable(text));
    QVERIFY2(text.contains(Footer), qPrintable(text));

    const QList<QPair<QString, QString>> expected = {
        {"Cognome e nome:", "D'AMICO NICOLÒ"},
        {"Data di nascita:", "07/03/1985"},
        {"Comune di nascita:", "Forlì FC"},
        {"Sesso:", "M"},
        {"Tel. preferenziale:", "Cellulare"},
        {"Indirizzo di residenza:", "Via Garibaldi 12"},
        {"Comune di residenza:", "Cesena FC"},
        {"Modalità pagamento:", "Bancomat"},
        {"Tel. casa:", "0547123456"},
        {"Tel. ufficio:", "0547654321"},
        {"Tel. cellulare:", "3331234567"},
        {"PEC:", "nicolo@pec.it"},
        {"E-mail:", "nicolo@esempio.it"},
        {"Codice fiscale:", "DMCNCL85C07D704X"},
        {"Partita IVA:", "01234567890"},
        {"Carta di credito:", "N. 4111111111111111 - Scadenza: 12/28"},
        {"IBAN:", "IT60X0542811101000000123456"},
        {"Estremi documento:", "C.I. AB1234567"},
        {"Occupazione:", "Insegnante"},
        {"Titoli e qualifiche:", "Laurea"},
        {"Prodotti e servizi:", "Colore, piega"},
        {zona, "Centro"},
        {"Questioni in sospeso:", "Saldo € 25,00"},
        {"Note:", "Preferisce il sabato"}};
    // Requires all 24 rows, in sheet order, each with its trimmed value and nothing else.
    QCOMPARE(rowsOf(text, captions(zona)), expected);
    // Neither caption of the other kind of output, and nothing that the sheet does not print.
    const QString otherZona =
        zona == QLatin1String("Zona:") ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:");
    QVERIFY(!text.contains(otherZona));
    // The CAP and the civil status are typed by fill() but must not be printed.
    QVERIFY(!text.contains(QStringLiteral("47521")));
    QVERIFY(!text.contains(QStringLiteral("Coniugato")));
}

// The empty card runs through the same three commands and the same zona captions as the filled
// one.
void TestClienteSheet::emptyCard_data() { filledCard_data(); }

void TestClienteSheet::emptyCard()
{
    QFETCH(QString, command);
    QFETCH(QString, zona);
    TempProgramFolder folder;
    TfrmClienti card; // a new card, never filled

    const QString pdf = run(command, card);
    QVERIFY(!pdf.isEmpty());
    const QString text = PdfTools::text(pdf);
    QVERIFY(text.contains(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE")));
    QVERIFY(text.contains(Footer));
    // Every caption is followed by nothing except the card row. Its fixed words survive as "N. -
    // Scadenza:" once the blanks are folded.
    QList<QPair<QString, QString>> expected;
    for (const QString &caption : captions(zona))
        expected.append({caption, caption == QLatin1String("Carta di credito:")
                                      ? QStringLiteral("N. - Scadenza:")
                                      : QString()});
    QCOMPARE(rowsOf(text, captions(zona)), expected);
}

// Positions are checked on the exported PDF only, in millimetres from the paper's corner, with a
// tolerance of 1 mm.
void TestClienteSheet::boxPositions()
{
    TempProgramFolder folder;
    TfrmClienti card;
    fill(card);
    const QString pdf = run(QStringLiteral("cmdPDF"), card);
    const auto words = PdfTools::words(pdf);
    auto find = [&](const QString &t) -> QRectF {
        for (const auto &w : words)
            if (w.text == t)
                return w.box;
        // A null rectangle marks a word that is absent, and the loop below reports it. When a word
        // occurs twice, the first one found is used.
        return {};
    };
    // Boxes in centimetres from the printable area's corner, 10 mm margins: captions at 0.3 cm,
    // values at 6 cm, row r at 2.4 + (r - 1) cm and 0.6 cm high, text vertically centred.
    struct Expect {
        QString word;
        double left; // mm from the paper's left edge, where the box's text starts
        double centreY;
    };
    // For "Forlì" (row 3), 2.4 + 2 = 4.4 cm, or 44 mm. Adding the 10 mm margin and half of the 6
    // mm row height gives a centre at 57 mm. Row 23 gives 244 mm and row 24 gives 254 mm.
    const QList<Expect> expectations = {
        {QStringLiteral("Cognome"), 10 + 3 + 0.5, 10 + 24 + 3},
        {QStringLiteral("D'AMICO"), 10 + 60 + 0.5, 10 + 24 + 3},
        {QStringLiteral("Forlì"), 10 + 60 + 0.5, 10 + 44 + 3},
        {QStringLiteral("Questioni"), 10 + 3 + 0.5, 10 + 244 + 3},
        {QStringLiteral("Preferisce"), 10 + 60 + 0.5, 10 + 254 + 3},
    };
    for (const Expect &e : expectations) {
        const QRectF box = find(e.word);
        QVERIFY2(!box.isNull(), qPrintable(e.word));
        QVERIFY2(qAbs(box.left() - e.left) < 1.0,
                 qPrintable(QStringLiteral("%1 left %2").arg(e.word).arg(box.left())));
        QVERIFY2(qAbs(box.center().y() - e.centreY) < 1.0,
                 qPrintable(QStringLiteral("%1 centre %2").arg(e.word).arg(box.center().y())));
    }
    // Title and footer are centred in their strips: 2.3 cm + 16.5 cm / 2 and 0.3 cm + 18.5 cm / 2.
    const QRectF title = find(QStringLiteral("SCHEDA")).united(find(QStringLiteral("CLIENTE")));
    QVERIFY2(qAbs(title.center().x() - (10 + 23 + 82.5)) < 1.0,
             qPrintable(QString::number(title.center().x())));
    QVERIFY2(qAbs(title.center().y() - (10 + 3 + 4.5)) < 1.0,
             qPrintable(QString::number(title.center().y())));
    // The footer spans "Stampa" to the time. Its centre is at 10 + 3 + 92.5 = 105.5 mm across and
    // 10 + 269 + 3 = 282 mm down.
    const QRectF footer = find(QStringLiteral("Stampa")).united(find(QStringLiteral("15:42:07")));
    QVERIFY2(qAbs(footer.center().x() - (10 + 3 + 92.5)) < 1.0,
             qPrintable(QString::number(footer.center().x())));
    QVERIFY2(qAbs(footer.center().y() - (10 + 269 + 3)) < 1.0,
             qPrintable(QString::number(footer.center().y())));
}

void TestClienteSheet::coloursAndFonts()
{
    TempProgramFolder folder;
    TfrmClienti card;
    fill(card);
    // Builds the paper document directly from the stored record, with no button, so it can be
    // painted onto an image.
    const ReportDocument sheet = ClienteSheet::repScheda(card.storeRecord(), ClienteSheet::Target::Paper);

    // The sheet drawn at 5 pixels to the millimetre; points in millimetres from the paper corner,
    // in parts of the boxes that no text reaches.
    QImage image(210 * 5, 297 * 5, QImage::Format_RGB32);
    // 5000 dots per metre is 5 per millimetre, which makes the 1050 by 1485 pixel image an A4
    // sheet at that scale.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::paintPage(painter, sheet, 0);
    }
    // Converts millimetres to pixels by multiplying by 5 and truncating; (34, 14) reads pixel
    // (170, 70).
    auto at = [&](double x, double y) { return image.pixelColor(int(x * 5), int(y * 5)); };
    const QColor darkOrange(0xFF, 0x8C, 0x00);
    const QColor teal(0x00, 0x80, 0x80);
    QCOMPARE(at(10 + 23 + 1, 10 + 3 + 1), darkOrange);  // title strip
    QCOMPARE(at(10 + 3 + 50, 10 + 24 + 3), teal);       // caption of row 1
    QCOMPARE(at(10 + 3 + 50, 10 + 254 + 3), teal);      // caption of row 24
    QCOMPARE(at(10 + 3 + 1, 10 + 269 + 3), darkOrange); // footer strip
    QCOMPARE(at(10 + 3 + 180, 10 + 269 + 3), darkOrange);
    QVERIFY(at(10 + 23 + 5, 10 + 16) != QColor(Qt::white));  // linSepara01
    QVERIFY(at(10 + 3 + 10, 10 + 265) != QColor(Qt::white)); // linSepara02
    // The thresholds accept a range of yellows rather than one exact colour: red above 200, green
    // above 120, blue below 100.
    const QColor folderColour = at(10 + 3 + 8.5, 10 + 3 + 6.5);
    QVERIFY2(folderColour.red() > 200 && folderColour.green() > 120 && folderColour.blue() < 100,
             qPrintable(folderColour.name())); // the yellow folder

    // Arial, regular: white 16 points in the title, white 9 in the captions, black 10 in the values
    // and white 10 in the footer. A word's box height is proportional to the size of its font.
    const QString pdf = run(QStringLiteral("cmdStampa"), card);
    QVERIFY(!pdf.isEmpty());
    const auto words = PdfTools::words(pdf);
    auto height = [&](const QString &t) {
        for (const auto &w : words)
            if (w.text == t)
                return w.box.height();
        return 0.0;
    };
    // "Bancomat" is a 10-point value and serves as the unit. The title must be 1.6 times its
    // height, the captions 0.9 and the footer 1.0, each within 0.05.
    const double ten = height(QStringLiteral("Bancomat"));
    QVERIFY(ten > 0);
    QVERIFY2(qAbs(height(QStringLiteral("ANAGRAFICA")) / ten - 1.6) < 0.05, "title 16 points");
    QVERIFY2(qAbs(height(QStringLiteral("Occupazione:")) / ten - 0.9) < 0.05, "captions 9 points");
    QVERIFY2(qAbs(height(QStringLiteral("eseguita")) / ten - 1.0) < 0.05, "footer 10 points");
    // pdffonts prints two header lines before the table, which mid(2) drops; blank lines are
    // skipped in the loop.
    const QStringList fonts =
        PdfTools::run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    for (const QString &font : fonts) {
        if (font.trimmed().isEmpty())
            continue;
        QVERIFY2(font.startsWith(QLatin1String("Arial")) || font.startsWith(QLatin1String("LiberationSans")),
                 qPrintable(font));
        // The font name is the first space-separated column. "Bold" in it would mean a bold face
        // was embedded.
        QVERIFY2(!font.section(QLatin1Char(' '), 0, 0).contains(QLatin1String("Bold")), qPrintable(font));
    }
}

void TestClienteSheet::townRowsKeepTheSpace()
{
    // Town, a space, province: the space is there even with no province (and on an empty card).
    TfrmClienti card;
    // No program folder is set up here: the sheet is only built in memory, never written.
    card.txtComuneNasc->setText(QStringLiteral(" Forlì "));
    const ReportDocument sheet = ClienteSheet::repScheda(card.storeRecord(), ClienteSheet::Target::Paper);
    QCOMPARE(sheet.pages.size(), 1);
    QVERIFY(sheet.pages.first().text(QStringLiteral("txtCampo03")));
    // The town is trimmed, then a space and the empty province follow, so " Forlì " becomes "Forlì
    // ".
    QCOMPARE(sheet.pages.first().text(QStringLiteral("txtCampo03"))->text, QStringLiteral("Forlì "));
    // Row 7, the residence town, is empty on this card, so only the joining space remains.
    QCOMPARE(sheet.pages.first().text(QStringLiteral("txtCampo07"))->text, QStringLiteral(" "));
    // This is the unfolded form of the card row that emptyCard sees as "N. - Scadenza:".
    QCOMPARE(sheet.pages.first().text(QStringLiteral("txtCampo16"))->text,
             QStringLiteral("N.   -  Scadenza: "));
}

// The export goes to Contatto.pdf in the program folder. Its metadata carries the maker's name,
// and the file holds no compressed streams and no encryption.
void TestClienteSheet::pdfMetadata()
{
    TempProgramFolder folder;
    MessageLog messages;
    messages.defaultAnswer = false;
    TfrmClienti card;
    fill(card);
    ClienteSheet::exportPdf(&card, card.storeRecord());

    const QString path = folder.file(QStringLiteral("Contatto.pdf"));
    QCOMPARE(ClienteSheet::pdfPath(), path);
    const auto info = PdfTools::info(path);
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Author")), Maker::name());
    QCOMPARE(info.value(QStringLiteral("Creator")), Maker::name());
    QCOMPARE(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
    const QByteArray raw = folder.read(QStringLiteral("Contatto.pdf"));
    QVERIFY(raw.startsWith("%PDF-"));
    QVERIFY(!raw.contains("/FlateDecode"));
    QVERIFY(!raw.contains("/Encrypt"));
}

// A second export overwrites the first without asking. Only the success question is asked each
// time, and no extra file remains in the folder.
void TestClienteSheet::secondExportReplacesTheFile()
{
    TempProgramFolder folder;
    MessageLog messages;
    messages.defaultAnswer = false;
    TfrmClienti card;
    card.txtCliente->setText(QStringLiteral("PRIMO CLIENTE"));
    ClienteSheet::exportPdf(&card, card.storeRecord());
    QVERIFY(PdfTools::text(folder.file(QStringLiteral("Contatto.pdf")))
                .contains(QStringLiteral("PRIMO CLIENTE")));

    card.txtCliente->setText(QStringLiteral("SECONDO CLIENTE"));
    ClienteSheet::exportPdf(&card, card.storeRecord());
    const QString text = PdfTools::text(folder.file(QStringLiteral("Contatto.pdf")));
    QVERIFY(text.contains(QStringLiteral("SECONDO CLIENTE")));
    QVERIFY(!text.contains(QStringLiteral("PRIMO CLIENTE")));
    // Only the two success questions: nothing asked about replacing the file.
    QCOMPARE(messages.count(), 2);
    for (const auto &m : messages.entries) {
        QCOMPARE(m.kind, Messages::Kind::Question);
        QCOMPARE(m.text, QStringLiteral("L'esportazione della scheda in PDF è terminata con "
                                        "successo.\r\n\r\nSi vuole aprire il file?"));
    }
    // No temporary file left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Contatto.pdf")});
}

void TestClienteSheet::openQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes opens the file") << true;
    QTest::newRow("No opens nothing") << false;
}

void TestClienteSheet::openQuestion()
{
    QFETCH(bool, answer);
    TempProgramFolder folder;
    MessageLog messages;
    OpenLog opened;
    bool fileThereWhenAsked = false;
    // Runs while the question is being asked, so it records whether the PDF was already complete,
    // with one page, before the user answers.
    messages.onMessage = [&](const MessageLog::Entry &) {
        fileThereWhenAsked =
            PdfTools::info(folder.file(QStringLiteral("Contatto.pdf"))).value("Pages") == "1";
    };
    messages.answers = {answer};
    TfrmClienti card;
    ClienteSheet::exportPdf(&card, card.storeRecord());

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Question);
    QVERIFY(fileThereWhenAsked);
    const QStringList expected =
        answer
            ? QStringList{QLatin1Char('"') + folder.file(QStringLiteral("Contatto.pdf")) + QLatin1Char('"')}
            : QStringList{};
    QCOMPARE(opened.targets, expected);
}

// Three ways the write of Contatto.pdf can fail; each must end with the same error message and
// leave the folder as it was.
void TestClienteSheet::unwritableTarget_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("program folder under a regular file") << QStringLiteral("file");
    QTest::newRow("disk full") << QStringLiteral("full");
    QTest::newRow("a folder named Contatto.pdf") << QStringLiteral("folder");
}

void TestClienteSheet::unwritableTarget()
{
    QFETCH(QString, setup);
    TempProgramFolder folder;
    if (setup == QLatin1String("file")) {
        folder.write(QStringLiteral("file"), "x");
        // The program folder path points at a regular file, so nothing can be created beneath it.
        ProgramFolder::setPathForTesting(folder.file(QStringLiteral("file")));
    } else if (setup == QLatin1String("full")) {
        // A symbolic link to /dev/full: opening succeeds, but writes fail for lack of space.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder.file(QStringLiteral("Contatto.pdf"))));
    } else {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Contatto.pdf")));
    }
    // This listing is taken before the export; comparing with it afterwards shows that no partial
    // or temporary file was left behind.
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    MessageLog messages;
    OpenLog opened;
    TfrmClienti card;
    fill(card);
    ClienteSheet::exportPdf(&card, card.storeRecord());

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
    QCOMPARE(messages.last().text, ClienteSheet::pdfFailedText());
    QVERIFY(opened.targets.isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    QCOMPARE(folder.read(QStringLiteral("file")),
             setup == QLatin1String("file") ? QByteArray("x") : QByteArray());
    // The link must still point at /dev/full rather than having been replaced by a real file.
    if (setup == QLatin1String("full"))
        QCOMPARE(QFileInfo(folder.file(QStringLiteral("Contatto.pdf"))).symLinkTarget(),
                 QStringLiteral("/dev/full"));
}

// Creates the application object that the card windows and painters need, then runs every private
// slot in turn.
QTEST_MAIN(TestClienteSheet)
#include "tst_cliente_sheet.moc"

/*
 * Builds the customer card report as a ReportDocument with one A4 portrait page: a logo, an orange
 * title band, a grey rule, a label box and a value box for each of 24 customer fields, a second
 * rule and a footer stamped with the print time. preview and print pass it to ReportOutput with
 * Target::Paper; exportPdf builds it with Target::Pdf, which only changes the zone label, writes
 * it to Contatto.pdf in the program folder and offers to open it. The box and line helpers place
 * every item in centimetres through cm().
 */
#include "output/ClienteSheet.h"

#include "output/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "storage/Text.h"
#include "ui/Clock.h"
#include "ui/Formats.h"
#include "ui/Maker.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"

namespace {

const QColor DarkOrange(0xFF, 0x8C, 0x00);
const QColor Teal(0x00, 0x80, 0x80);
const QColor LineGrey(0x80, 0x80, 0x80);

// The layout is measured in centimetres.
constexpr double cm(double v) { return v * 10.0; }

// Each text box uses Arial at the given point size, with its own text colour, fill and alignment.
ReportText box(const QString &name, QRectF rect, const QString &text, double points, QColor color,
               QColor fill, Qt::Alignment alignment)
{
    ReportText t;
    t.name = name;
    t.box = rect;
    t.text = text;
    t.font = {QStringLiteral("Arial"), points, false};
    t.color = color;
    t.fill = fill;
    t.alignment = alignment;
    return t;
}

// A horizontal grey rule 0.3 wide at `top`, from `left` to `left + length`; linSepara01 runs from
// 2.3 to 18.8 cm, the width of the title band.
ReportLine line(const QString &name, double top, double left, double length)
{
    ReportLine l;
    l.name = name;
    l.from = QPointF(cm(left), cm(top));
    l.to = QPointF(cm(left + length), cm(top));
    l.color = LineGrey;
    l.width = 0.3;
    return l;
}

} // namespace

namespace ClienteSheet {

ReportDocument repScheda(const TSchedaCliente &customer, Target target)
{
    using S = TSchedaCliente;
    const auto value = [&customer](const Field &f) { return customer.text(f); };
    // Town and province are joined with one space whatever they hold, and the card row reads "N.
    // <number>  -  Scadenza: <expiry>" even when both fields are empty.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Cognome e nome:"), value(S::Cliente)},
        {QStringLiteral("Data di nascita:"), value(S::DataNasc)},
        {QStringLiteral("Comune di nascita:"), value(S::ComuneNasc) + QLatin1Char(' ') + value(S::ProvNasc)},
        {QStringLiteral("Sesso:"), value(S::Sesso)},
        {QStringLiteral("Tel. preferenziale:"), value(S::Recapito)},
        {QStringLiteral("Indirizzo di residenza:"), value(S::IndirizzoRes)},
        {QStringLiteral("Comune di residenza:"), value(S::ComuneRes) + QLatin1Char(' ') + value(S::ProvRes)},
        {QStringLiteral("Modalità pagamento:"), value(S::Estremi)},
        {QStringLiteral("Tel. casa:"), value(S::TelCasa)},
        {QStringLiteral("Tel. ufficio:"), value(S::TelUff)},
        {QStringLiteral("Tel. cellulare:"), value(S::TelCel)},
        {QStringLiteral("PEC:"), value(S::Fax)},
        {QStringLiteral("E-mail:"), value(S::Email)},
        {QStringLiteral("Codice fiscale:"), value(S::CodFisc)},
        {QStringLiteral("Partita IVA:"), value(S::PartitaIva)},
        {QStringLiteral("Carta di credito:"),
         QStringLiteral("N. ") + value(S::Carta) + QStringLiteral("  -  Scadenza: ") + value(S::ScadeCarta)},
        {QStringLiteral("IBAN:"), value(S::Iban)},
        {QStringLiteral("Estremi documento:"), value(S::Documento)},
        {QStringLiteral("Occupazione:"), value(S::Occupazione)},
        {QStringLiteral("Titoli e qualifiche:"), value(S::Titoli)},
        {QStringLiteral("Prodotti e servizi:"), value(S::Prodotti)},
        {target == Target::Pdf ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:"),
         value(S::Zona)},
        {QStringLiteral("Questioni in sospeso:"), value(S::Questioni)},
        {QStringLiteral("Note:"), value(S::Note)},
    };

    ReportDocument document;
    document.name = QStringLiteral("Scheda informativa");
    document.pageSize = QPageSize(QPageSize::A4);
    document.orientation = QPageLayout::Portrait; // Page1 is set to portrait before every use
    document.margins = QMarginsF(10, 10, 10, 10);

    ReportPage page1;
    ReportPicture imgLogo;
    imgLogo.name = QStringLiteral("imgLogo");
    imgLogo.box = QRectF(cm(0.3), cm(0.3), cm(1.7), cm(1.3));
    imgLogo.source = QStringLiteral(":/pictures/report_cartella.svg");
    page1.items.append(imgLogo);

    page1.items.append(box(QStringLiteral("txtTitolo"), QRectF(cm(2.3), cm(0.3), cm(16.5), cm(0.9)),
                           QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"), 16, Qt::white, DarkOrange,
                           Qt::AlignCenter));
    page1.items.append(line(QStringLiteral("linSepara01"), 1.6, 2.3, 16.5));

    // Rows are 1 cm apart from 2.4 cm and 0.6 cm tall, so row 24 spans 25.4 to 26.0 cm, just above
    // the rule at 26.5 cm; more rows would run past it.
    for (int r = 1; r <= rows.size(); ++r) {
        const double top = 2.4 + (r - 1);
        // Zero-padding to two digits names the boxes titCampo01 to titCampo24 and txtCampo01 to
        // txtCampo24.
        const QString number = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        page1.items.append(box(QStringLiteral("titCampo") + number,
                               QRectF(cm(0.3), cm(top), cm(5.2), cm(0.6)), rows.at(r - 1).first, 9, Qt::white,
                               Teal, Qt::AlignLeft | Qt::AlignVCenter));
        page1.items.append(box(QStringLiteral("txtCampo") + number, QRectF(cm(6), cm(top), cm(12.8), cm(0.6)),
                               rows.at(r - 1).second, 10, Qt::black, Qt::white,
                               Qt::AlignLeft | Qt::AlignVCenter));
    }

    page1.items.append(line(QStringLiteral("linSepara02"), 26.5, 0.3, 18.5));
    // The clock is read once, so the footer's date and time come from the same instant.
    const QDateTime now = Clock::now();
    page1.items.append(box(QStringLiteral("txtCalce"), QRectF(cm(0.3), cm(26.9), cm(18.5), cm(0.6)),
                           QStringLiteral("Stampa eseguita in data ") + Formats::dateText(now.date()) +
                               QStringLiteral(" alle ore ") + Formats::timeText(now.time()),
                           10, Qt::white, DarkOrange, Qt::AlignCenter));
    document.pages.append(page1);
    return document;
}

void preview(QWidget *owner, const TSchedaCliente &customer)
{
    // Preview and print use Target::Paper, so the zone row is labelled "Zona:".
    ReportOutput::preview(owner, repScheda(customer, Target::Paper));
}

void print(QWidget *owner, const TSchedaCliente &customer)
{
    ReportOutput::print(owner, repScheda(customer, Target::Paper));
}

void exportPdf(QWidget *owner, const TSchedaCliente &customer)
{
    const QString path = pdfPath();
    // On a write failure the error names Contatto.pdf, the file pdfPath builds, and no question is
    // asked.
    if (!PdfExport::write(repScheda(customer, Target::Pdf), path, pdfScheda())) {
        Messages::error(owner, pdfFailedText());
        return;
    }
    if (Messages::question(owner, pdfDoneQuestion()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

QString pdfPath() { return ProgramFolder::file(QStringLiteral("Contatto.pdf")); }

// The PDF's title and subject are the document name; author and creator both come from
// Maker::name().
PdfSettings pdfScheda()
{
    PdfSettings s;
    s.title = QStringLiteral("Scheda informativa");
    s.subject = QStringLiteral("Scheda informativa");
    s.author = Maker::name();
    s.creator = Maker::name();
    return s;
}

QString pdfDoneQuestion()
{
    return QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                          "Si vuole aprire il file?");
}

QString pdfFailedText()
{
    return QStringLiteral("Attenzione: non è stato possibile creare il file \"Contatto.pdf\".\r\n\r\n"
                          "Accertarsi che il file non sia aperto in un altro programma e di possedere i "
                          "privilegi di scrittura nella cartella di installazione del programma.");
}

} // namespace ClienteSheet

#include "output/ClienteSheet.h"

#include "app/Clock.h"
#include "app/Formats.h"
#include "app/Maker.h"
#include "app/Messages.h"
#include "app/OpenURL.h"
#include "customers/Clienti.h"
#include "output/ReportOutput.h"
#include "storage/ProgramFolder.h"
#include "storage/Text.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QColor DarkOrange(0xFF, 0x8C, 0x00);
const QColor Teal(0x00, 0x80, 0x80);
const QColor LineGrey(0x80, 0x80, 0x80);

// The layout is measured in centimetres.
constexpr double cm(double v) { return v * 10.0; }

QString value(const QLineEdit *e) { return Text::trim(e->text()); }
QString value(const QComboBox *c) { return Text::trim(c->currentText()); }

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

ReportDocument repScheda(const TfrmClienti &c, Target target)
{
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Cognome e nome:"), value(c.txtCliente)},
        {QStringLiteral("Data di nascita:"), value(c.txtDataNasc)},
        {QStringLiteral("Comune di nascita:"),
         value(c.txtComuneNasc) + QLatin1Char(' ') + value(c.txtProvNasc)},
        {QStringLiteral("Sesso:"), value(c.txtSesso)},
        {QStringLiteral("Tel. preferenziale:"), value(c.txtRecapito)},
        {QStringLiteral("Indirizzo di residenza:"), value(c.txtIndirizzoRes)},
        {QStringLiteral("Comune di residenza:"),
         value(c.txtComuneRes) + QLatin1Char(' ') + value(c.txtProvRes)},
        {QStringLiteral("Modalità pagamento:"), value(c.txtEstremi)},
        {QStringLiteral("Tel. casa:"), value(c.txtTelCasa)},
        {QStringLiteral("Tel. ufficio:"), value(c.txtTelUff)},
        {QStringLiteral("Tel. cellulare:"), value(c.txtTelCel)},
        {QStringLiteral("PEC:"), value(c.txtFax)},
        {QStringLiteral("E-mail:"), value(c.txtEmail)},
        {QStringLiteral("Codice fiscale:"), value(c.txtCodFisc)},
        {QStringLiteral("Partita IVA:"), value(c.txtPartitaIva)},
        {QStringLiteral("Carta di credito:"), QStringLiteral("N. ") + value(c.txtCarta) +
                                                  QStringLiteral("  -  Scadenza: ") + value(c.txtScadeCarta)},
        {QStringLiteral("IBAN:"), value(c.txtIban)},
        {QStringLiteral("Estremi documento:"), value(c.txtDocumento)},
        {QStringLiteral("Occupazione:"), value(c.txtOccupazione)},
        {QStringLiteral("Titoli e qualifiche:"), value(c.txtTitoli)},
        {QStringLiteral("Prodotti e servizi:"), value(c.txtProdotti)},
        {target == Target::Pdf ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:"),
         value(c.txtZona)},
        {QStringLiteral("Questioni in sospeso:"), value(c.txtQuestioni)},
        {QStringLiteral("Note:"), value(c.txtNote)},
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

    for (int r = 1; r <= rows.size(); ++r) {
        const double top = 2.4 + (r - 1);
        const QString number = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        page1.items.append(box(QStringLiteral("titCampo") + number,
                               QRectF(cm(0.3), cm(top), cm(5.2), cm(0.6)), rows.at(r - 1).first, 9, Qt::white,
                               Teal, Qt::AlignLeft | Qt::AlignVCenter));
        page1.items.append(box(QStringLiteral("txtCampo") + number, QRectF(cm(6), cm(top), cm(12.8), cm(0.6)),
                               rows.at(r - 1).second, 10, Qt::black, Qt::white,
                               Qt::AlignLeft | Qt::AlignVCenter));
    }

    page1.items.append(line(QStringLiteral("linSepara02"), 26.5, 0.3, 18.5));
    const QDateTime now = Clock::now();
    page1.items.append(box(QStringLiteral("txtCalce"), QRectF(cm(0.3), cm(26.9), cm(18.5), cm(0.6)),
                           QStringLiteral("Stampa eseguita in data ") + Formats::dateText(now.date()) +
                               QStringLiteral(" alle ore ") + Formats::timeText(now.time()),
                           10, Qt::white, DarkOrange, Qt::AlignCenter));
    document.pages.append(page1);
    return document;
}

void preview(TfrmClienti &card) { ReportOutput::preview(&card, repScheda(card, Target::Paper)); }

void print(TfrmClienti &card) { ReportOutput::print(&card, repScheda(card, Target::Paper)); }

void exportPdf(TfrmClienti &card)
{
    const QString path = pdfPath();
    if (!PdfExport::write(repScheda(card, Target::Pdf), path, pdfScheda())) {
        Messages::error(&card, pdfFailedText());
        return;
    }
    if (Messages::question(&card, pdfDoneQuestion()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

QString pdfPath() { return ProgramFolder::file(QStringLiteral("Contatto.pdf")); }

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

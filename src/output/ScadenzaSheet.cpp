/*
 * Builds the one-page A4 appointment sheet as a ReportDocument and hands it to ReportOutput for
 * preview or printing. repDocumento trims each card value and places a coloured title band. It
 * then adds one framed row per caption and value, with a vertical line between the captions and
 * the values. A footer band at the end is stamped with the current time from Clock. The small text
 * and frame helpers fill in the defaults that every item shares.
 */
#include "output/ScadenzaSheet.h"

#include "output/ReportOutput.h"
#include "storage/Text.h"
#include "ui/Clock.h"
#include "ui/Formats.h"

namespace {

const QColor LightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor Gold(0xFF, 0xD7, 0x00);

// 188 mm fits inside the 190 mm printable width of A4 portrait with 10 mm margins.
constexpr double Width = 188.0;
constexpr double RowTop = 7.0;
constexpr double RowPitch = 5.0;
// Each row starts 5 mm below the previous one and is 4.6 mm tall, which leaves a 0.4 mm gap
// between frames.
constexpr double RowHeight = 4.6;

ReportText text(const QString &name, QRectF rect, const QString &value, double points,
                Qt::Alignment alignment)
{
    ReportText t;
    t.name = name;
    t.box = rect;
    t.text = value;
    // Every text on the sheet is plain Arial. Only the size and the alignment vary.
    t.font = {QStringLiteral("Arial"), points, false};
    t.color = Qt::black;
    t.alignment = alignment;
    return t;
}

ReportFrame frame(const QString &name, QRectF rect, QColor fill, QColor border)
{
    ReportFrame f;
    f.name = name;
    f.box = rect;
    f.fill = fill;
    f.border = border;
    return f;
}

} // namespace

namespace ScadenzaSheet {

ReportDocument repDocumento(const Values &v)
{
    const auto t = [](const QString &s) { return Text::trim(s); };
    // Each entry holds a caption, then the value box's name and its text. The list order is the
    // row order on the sheet.
    const QList<QPair<QString, QPair<QString, QString>>> rows = {
        {QStringLiteral("Data appuntamento:"), {QStringLiteral("txtData"), t(v.data)}},
        {QStringLiteral("Ora:"), {QStringLiteral("txtOra"), t(v.ore) + QLatin1Char(':') + t(v.minuti)}},
        {QStringLiteral("Parrucchiere:"), {QStringLiteral("txtTipologia"), t(v.tipologia)}},
        {QStringLiteral("Trattamenti richiesti:"), {QStringLiteral("txtCausale"), t(v.causale)}},
        {QStringLiteral("Dettagli:"), {QStringLiteral("txtDettagli"), t(v.dettagli)}},
        {QStringLiteral("Cliente:"), {QStringLiteral("txtContatto"), t(v.contatto)}},
        {QStringLiteral("Telefono:"), {QStringLiteral("txtTel"), t(v.tel)}},
        {QStringLiteral("Cellulare:"), {QStringLiteral("txtCel"), t(v.cel)}},
        {QStringLiteral("E-mail:"), {QStringLiteral("txtEmail"), t(v.email)}},
        {QStringLiteral("Modalità di pagamento:"), {QStringLiteral("txtLuogo"), t(v.luogo)}},
        {QStringLiteral("Importo:"), {QStringLiteral("txtImporto"), t(v.importo)}},
        {QStringLiteral("Note:"), {QStringLiteral("txtNote"), t(v.note)}},
        {QStringLiteral("Impegno assolto:"),
         {QStringLiteral("txtOttemperata"), v.ottemperata ? QStringLiteral("Sì") : QStringLiteral("No")}},
    };

    ReportDocument document;
    document.name = QStringLiteral("Scheda Appuntamento");
    document.pageSize = QPageSize(QPageSize::A4);
    document.orientation = QPageLayout::Portrait; // the page is set to portrait before every use
    document.margins = QMarginsF(10, 10, 10, 10);

    ReportPage page;
    page.items.append(
        frame(QStringLiteral("shpTitolo"), QRectF(0, 1.0, Width, 5.8), LightSteelBlue, QColor()));
    page.items.append(text(QStringLiteral("txtTitolo"), QRectF(0, 1.0, Width, 5.8),
                           QStringLiteral("SCHEDA APPUNTAMENTO"), 9, Qt::AlignCenter));

    for (int r = 0; r < rows.size(); ++r) {
        const double top = RowTop + r * RowPitch;
        // Two-digit row number: index 0 gives 01 and index 12 gives 13, as in shpRiga01.
        const QString number = QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0'));
        page.items.append(
            frame(QStringLiteral("shpRiga") + number, QRectF(0, top, Width, RowHeight), QColor(), Qt::black));
        // Captions run from 2 to 39.8 mm and values start at 44 mm, so the separator at 42 mm
        // falls between them.
        page.items.append(text(QStringLiteral("titCampo") + number, QRectF(2.0, top, 37.8, RowHeight),
                               rows.at(r).first, 7, Qt::AlignLeft | Qt::AlignVCenter));
        page.items.append(text(rows.at(r).second.first, QRectF(44.0, top, 144.0, RowHeight),
                               rows.at(r).second.second, 7, Qt::AlignLeft | Qt::AlignVCenter));
    }

    // The line between captions and values, over all rows.
    ReportLine separator;
    separator.name = QStringLiteral("linSepara");
    separator.from = QPointF(42.0, RowTop);
    // Ends at the bottom of the last row: with 13 rows, 7 + 12 * 5 + 4.6 = 71.6 mm.
    separator.to = QPointF(42.0, RowTop + (rows.size() - 1) * RowPitch + RowHeight);
    separator.color = Qt::black;
    page.items.append(separator);

    // The time is read once, so the date and the time printed in the footer agree.
    const QDateTime now = Clock::now();
    // At 76 mm, the footer sits below the last row's bottom edge at 71.6 mm.
    page.items.append(frame(QStringLiteral("shpCalce"), QRectF(0, 76.0, Width, 5.8), Gold, QColor()));
    page.items.append(text(QStringLiteral("txtCalce"), QRectF(0, 76.0, Width, 5.8),
                           QStringLiteral("Stampa eseguita in data ") + Formats::dateText(now.date()) +
                               QStringLiteral(" alle ore ") + Formats::timeText(now.time()),
                           8, Qt::AlignCenter));
    document.pages.append(page);
    return document;
}

void preview(QWidget *owner, const Values &values) { ReportOutput::preview(owner, repDocumento(values)); }

void print(QWidget *owner, const Values &values) { ReportOutput::print(owner, repDocumento(values)); }

} // namespace ScadenzaSheet

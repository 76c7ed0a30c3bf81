/*
 * Lays out the list report as three bands stacked by ReportBandLayout on a landscape A4 page with
 * 10 mm margins: a grey title strip, a body band that carries the lines, and a grey footer strip.
 * The order of the add calls is the order on paper, so the footer comes right after the last line.
 * The body band may split between pages. print hands the finished document to ReportOutput.
 */
#include "output/ListReport.h"

#include "output/ReportBands.h"
#include "output/ReportOutput.h"

namespace {

// The layout is designed in units of 1/96 inch.
constexpr double unit(double units) { return units * 25.4 / 96.0; }

// The fill of both strips, which carry white text.
const QColor SlateGrey(0x70, 0x80, 0x90);
// 12.822 units is 12.822 × 25.4 / 96 ≈ 3.39 mm between lines.
constexpr double LinePitch = unit(12.822);

ReportBand titleBand(const QString &title)
{
    ReportText txtTitolo;
    txtTitolo.name = QStringLiteral("txtTitolo");
    // The box is 273 mm wide, inside the 277 mm left between the margins of landscape A4.
    txtTitolo.box = QRectF(2, 1, 273, 5);
    txtTitolo.text = title;
    txtTitolo.font = {QStringLiteral("Verdana"), 9, true};
    txtTitolo.color = Qt::white;
    txtTitolo.fill = SlateGrey;
    txtTitolo.alignment = Qt::AlignCenter;

    ReportBand band;
    band.name = QStringLiteral("ReportTitle");
    band.height = 8;
    band.items = {txtTitolo};
    return band;
}

ReportBand masterDataBand(const QStringList &lines)
{
    ReportText txtRiepilogo;
    txtRiepilogo.name = QStringLiteral("txtRiepilogo");
    // The height is 0 because placeLines gives each line a box one pitch high; a top of 0 starts
    // the first line at the band's top.
    txtRiepilogo.box = QRectF(3, 0, 273, 0);
    txtRiepilogo.font = {QStringLiteral("Courier New"), 8, false};
    txtRiepilogo.color = Qt::black;
    txtRiepilogo.alignment = Qt::AlignLeft | Qt::AlignVCenter;

    ReportBand band;
    band.name = QStringLiteral("MasterData");
    band.lines = lines;
    band.lineStyle = txtRiepilogo;
    band.linePitch = LinePitch;
    // Letting the band split makes the layout break it between whole lines when it runs past the
    // page end.
    band.canSplit = true;
    // The text's height is one pitch per line; the band keeps 10 units below it.
    band.height = lines.size() * LinePitch + unit(10);
    return band;
}

ReportBand footerBand()
{
    ReportText txtPagina;
    txtPagina.name = QStringLiteral("txtPagina");
    txtPagina.box = QRectF(3, 2, 272, 5);
    // "[DATE]" is replaced with today's date by reportFields when the layout places the item.
    txtPagina.text = QStringLiteral("Stampa eseguita in data [DATE]");
    txtPagina.font = {QStringLiteral("Verdana"), 8, true};
    txtPagina.color = Qt::white;
    txtPagina.fill = SlateGrey;
    txtPagina.alignment = Qt::AlignCenter;

    ReportBand band;
    band.name = QStringLiteral("Footer");
    band.height = 8;
    band.items = {txtPagina};
    return band;
}

} // namespace

namespace ListReport {

ReportDocument layout(const QString &title, const QStringList &lines)
{
    ReportDocument document;
    document.name = QStringLiteral("Riepilogo dati");
    document.pageSize = QPageSize(QPageSize::A4);
    document.orientation = QPageLayout::Landscape;
    document.margins = QMarginsF(10, 10, 10, 10);

    // The layout empties the document's pages and opens the first one; it writes into document
    // through a reference, so the document must outlive it.
    ReportBandLayout bands(document);
    bands.add(titleBand(title));
    bands.add(masterDataBand(lines));
    bands.add(footerBand());
    return document;
}

void print(QWidget *parent, const QString &title, const QStringList &lines)
{
    ReportOutput::print(parent, layout(title, lines));
}

} // namespace ListReport

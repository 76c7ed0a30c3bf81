#include "output/ReportBands.h"

#include "ui/Clock.h"
#include "ui/Formats.h"

#include <cmath>

namespace {
// Lengths are sums of millimetre fractions: compare with a small tolerance so that a band that
// fits exactly is not pushed to the next page.
constexpr double Tolerance = 1e-6;
} // namespace

QString reportFields(const QString &text)
{
    static const QString dateField = QStringLiteral("[DATE]");
    if (!text.contains(dateField))
        return text;
    QString t = text;
    return t.replace(dateField, Formats::dateText(Clock::today()));
}

ReportBandLayout::ReportBandLayout(ReportDocument &document) : m_document(document)
{
    m_document.pages.clear();
    m_document.pages.append(ReportPage());
}

void ReportBandLayout::newPage()
{
    m_document.pages.append(ReportPage());
    m_y = 0;
}

double ReportBandLayout::room() const { return m_document.printableSize().height() - m_y; }

void ReportBandLayout::place(const ReportItem &item, double top)
{
    ReportItem placed = translated(item, QPointF(0, top));
    if (auto *t = std::get_if<ReportText>(&placed))
        t->text = reportFields(t->text);
    m_document.pages.last().items.append(placed);
}

void ReportBandLayout::placeLines(const ReportBand &band, int first, int count, double top)
{
    for (int i = 0; i < count; ++i) {
        ReportText line = band.lineStyle;
        line.text = band.lines.at(first + i);
        line.box = QRectF(line.box.left(), top + i * band.linePitch, line.box.width(), band.linePitch);
        m_document.pages.last().items.append(line);
    }
}

void ReportBandLayout::add(const ReportBand &band)
{
    if (band.height > room() + Tolerance && m_y > 0 && (!band.canSplit || band.lines.isEmpty()))
        newPage();

    if (band.height <= room() + Tolerance || !band.canSplit || band.lines.isEmpty()) {
        for (const ReportItem &item : band.items)
            place(item, m_y);
        placeLines(band, 0, int(band.lines.size()), m_y + band.lineStyle.box.top());
        m_y += band.height;
        return;
    }

    // The band runs over the page end: split it between whole lines.
    const double pitch = band.linePitch > 0 ? band.linePitch : 1;
    int next = 0;
    double linesTop = band.lineStyle.box.top();
    bool first = true;
    // What the band holds below its last line (a gap before the next band).
    const double tail = std::max(0.0, band.height - band.lineStyle.box.top() - band.lines.size() * pitch);
    while (true) {
        const int left = int(band.lines.size()) - next;
        const double needed = linesTop + left * pitch + tail;
        if (needed <= room() + Tolerance) {
            if (first)
                for (const ReportItem &item : band.items)
                    place(item, m_y);
            placeLines(band, next, left, m_y + linesTop);
            m_y += needed;
            return;
        }
        int fit = int(std::floor((room() - linesTop) / pitch + Tolerance));
        if (fit <= 0 && m_y <= 0)
            fit = 1; // a line taller than the page still goes somewhere, one per page
        fit = std::min(fit, left);
        if (fit > 0) {
            if (first)
                for (const ReportItem &item : band.items)
                    place(item, m_y);
            first = false;
            placeLines(band, next, fit, m_y + linesTop);
            next += fit;
            linesTop = 0;
        }
        if (next == band.lines.size()) {
            // Every line is placed; the gap below them does not fit and ends with this page.
            m_y = m_document.printableSize().height();
            return;
        }
        newPage();
    }
}

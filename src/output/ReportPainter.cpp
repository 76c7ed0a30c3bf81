#include "output/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

struct Mapping {
    double scale;   // device units per millimetre
    QPointF origin; // the printable area's corner, in millimetres from the paper corner

    QPointF point(QPointF mm) const { return (mm + origin) * scale; }
    QRectF rect(const QRectF &mm) const { return {point(mm.topLeft()), mm.size() * scale}; }
    double length(double mm) const { return mm * scale; }
};

QFont fontFor(const ReportFont &f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    font.setBold(f.bold);
    // Courier New, Arial and Verdana fall back to a font of the same kind where they are missing.
    const QString family = f.family.toLower();
    if (family.startsWith(QLatin1String("courier")))
        font.setStyleHint(QFont::TypeWriter);
    else
        font.setStyleHint(QFont::SansSerif);
    font.setKerning(false);
    return font;
}

// The part of `text` that shows when it starts at `x` and is cut at `left` and `right`: characters
// lying wholly outside are dropped, so a cut text is cut in the PDF's text too and not only hidden.
// `x` is moved to where the kept part starts.
QString visiblePart(const QString &text, const QFont &font, QPaintDevice *device, double &x, double left,
                    double right)
{
    if (text.isEmpty() || x >= right)
        return {};
    const QFontMetricsF metrics(font, device);
    if (x >= left && x + metrics.horizontalAdvance(text) <= right)
        return text; // the usual case: it fits

    // One layout of the whole line gives the position of every character boundary.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();

    // Character boundaries (a letter with its accents is one character).
    QList<int> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int b = 0; b >= 0; b = int(finder.toNextBoundary()))
        bounds.append(b);
    if (bounds.isEmpty() || bounds.last() != text.size())
        bounds.append(int(text.size()));

    auto advance = [&](int b) { return line.cursorToX(b); };
    // Positions grow along the line, so both cuts are found by bisection.
    // The kept text ends at the first boundary lying at or beyond the right edge.
    const auto end = std::partition_point(bounds.begin(), bounds.end(),
                                          [&](int b) { return b == 0 || x + advance(b) < right; });
    const int stop = end == bounds.end() ? int(text.size()) : *end;
    // It starts with the first character that ends after the left edge.
    const auto begin = std::partition_point(bounds.begin(), bounds.end(),
                                            [&](int b) { return b < stop && x + advance(b) <= left; });
    const int start = begin == bounds.begin() ? 0 : *(begin - 1);
    if (start >= stop || x + advance(stop) <= left)
        return {};
    x += advance(start);
    return text.mid(start, stop - start);
}

void drawText(QPainter &p, const Mapping &m, const ReportText &t)
{
    const QRectF box = m.rect(t.box);
    if (t.fill.isValid())
        p.fillRect(box, t.fill);
    if (t.text.isEmpty())
        return;

    const QFont font = fontFor(t.font);
    p.setFont(font);
    const QFontMetricsF metrics(font, p.device());
    const double pad = m.length(t.padding);
    const QRectF inner = box.adjusted(pad, 0, -pad, 0);

    const double width = metrics.horizontalAdvance(t.text);
    double x = inner.left();
    if (t.alignment & Qt::AlignRight)
        x = inner.right() - width;
    else if (t.alignment & Qt::AlignHCenter)
        x = inner.center().x() - width / 2;

    double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (t.alignment & Qt::AlignTop)
        baseline = box.top() + metrics.ascent();
    else if (t.alignment & Qt::AlignBottom)
        baseline = box.bottom() - metrics.descent();

    const QString shown = visiblePart(t.text, font, p.device(), x, box.left(), box.right());
    if (shown.isEmpty())
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setPen(t.color);
    p.drawText(QPointF(x, baseline), shown);
    p.restore();
}

void drawLine(QPainter &p, const Mapping &m, const ReportLine &l)
{
    QPen pen(l.color);
    pen.setWidthF(m.length(l.width));
    pen.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(pen);
    p.drawLine(m.point(l.from), m.point(l.to));
    p.restore();
}

void drawFrame(QPainter &p, const Mapping &m, const ReportFrame &f)
{
    const QRectF box = m.rect(f.box);
    if (f.fill.isValid())
        p.fillRect(box, f.fill);
    if (f.border.isValid()) {
        QPen pen(f.border);
        pen.setWidthF(m.length(f.borderWidth));
        pen.setJoinStyle(Qt::MiterJoin);
        p.save();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.restore();
    }
}

void drawPicture(QPainter &p, const Mapping &m, const ReportPicture &pic)
{
    const QRectF box = m.rect(pic.box);
    if (pic.source.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(pic.source);
        if (svg.isValid()) {
            svg.setAspectRatioMode(Qt::KeepAspectRatio);
            svg.render(&p, box);
        }
        return;
    }
    const QImage image(pic.source);
    if (!image.isNull())
        p.drawImage(box, image);
}

} // namespace

namespace ReportPainter {

void paintPage(QPainter &painter, const ReportDocument &document, int page)
{
    if (page < 0 || page >= document.pages.size())
        return;
    const Mapping m{painter.device()->logicalDpiX() / 25.4,
                    QPointF(document.margins.left(), document.margins.top())};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ReportItem &item : document.pages.at(page).items) {
        if (const auto *t = std::get_if<ReportText>(&item))
            drawText(painter, m, *t);
        else if (const auto *l = std::get_if<ReportLine>(&item))
            drawLine(painter, m, *l);
        else if (const auto *f = std::get_if<ReportFrame>(&item))
            drawFrame(painter, m, *f);
        else if (const auto *pic = std::get_if<ReportPicture>(&item))
            drawPicture(painter, m, *pic);
    }
    painter.restore();
}

bool render(QPagedPaintDevice &device, const ReportDocument &document, int first, int last)
{
    if (last < 0 || last >= document.pages.size())
        last = int(document.pages.size()) - 1;
    first = std::max(first, 0);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            return false;
        paintPage(painter, document, page);
    }
    return painter.end();
}

} // namespace ReportPainter

/*
 * Moves report items by an offset, finds a named text box on a page, and works out paper,
 * printable and device sizes from the document's page size, orientation and margins.
 */
#include "output/ReportLayout.h"

ReportItem translated(const ReportItem &item, QPointF offset)
{
    return std::visit(
        [offset](auto copy) -> ReportItem {
            using T = std::decay_t<decltype(copy)>;
            // Lines hold two points and every other alternative holds a box, so only a line needs
            // both ends moved.
            if constexpr (std::is_same_v<T, ReportLine>) {
                copy.from += offset;
                copy.to += offset;
            } else {
                copy.box.translate(offset);
            }
            return copy;
        },
        item);
}

const ReportText *ReportPage::text(const QString &name) const
{
    // When names repeat, the first match wins.
    for (const ReportItem &item : items)
        if (const auto *t = std::get_if<ReportText>(&item); t && t->name == name)
            return t;
    return nullptr;
}

QSizeF ReportDocument::paperSize() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    // Example: A4 is 210 x 297 mm, and landscape turns it into 297 x 210.
    if (orientation == QPageLayout::Landscape)
        return s.transposed();
    return s;
}

QSizeF ReportDocument::printableSize() const
{
    const QSizeF s = paperSize();
    // With the default 10 mm margins, A4 portrait gives 190 x 277 mm.
    return {s.width() - margins.left() - margins.right(), s.height() - margins.top() - margins.bottom()};
}

QPageLayout ReportDocument::deviceLayout() const
{
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

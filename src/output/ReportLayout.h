#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>

// A laid-out report: pages of positioned boxes, lines and pictures. Every length is in millimetres
// and every position is measured from the top-left corner of the printable area (inside the margins),
// so a layout reads like the measures it was designed with. The painter draws the same pages on
// paper, in the preview and into a PDF.
//
// A one-page sheet (a card) is a document with one page whose items are set directly; a report that
// runs over pages (a list) is stacked band by band with ReportBandLayout. Either goes to
// ReportOutput::preview / print or PdfExport::write.

struct ReportFont {
    QString family;
    double pointSize = 10;
    bool bold = false;
};

// A text box: one line of text, never wrapped, cut at the box edge.
struct ReportText {
    QString name;
    QRectF box;
    QString text;
    ReportFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double padding = 0.5; // left and right, inside the box
};

struct ReportLine {
    QString name;
    QPointF from;
    QPointF to;
    QColor color = Qt::black;
    double width = 0.2;
};

// A rectangle, filled and/or framed.
struct ReportFrame {
    QString name;
    QRectF box;
    QColor fill;   // invalid: transparent
    QColor border; // invalid: no frame
    double borderWidth = 0.2;
};

// A picture scaled into its box; `source` is a file or resource path (SVG is drawn as vectors).
struct ReportPicture {
    QString name;
    QRectF box;
    QString source;
};

using ReportItem = std::variant<ReportText, ReportLine, ReportFrame, ReportPicture>;

// Moves an item by `offset` millimetres.
ReportItem translated(const ReportItem &item, QPointF offset);

struct ReportPage {
    QList<ReportItem> items;
    // The text box named `name`, or nullptr.
    const ReportText *text(const QString &name) const;
};

struct ReportDocument {
    QString name;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QList<ReportPage> pages;

    // Paper size in millimetres, turned by the orientation.
    QSizeF paperSize() const;
    QSizeF printableSize() const;
    // The page layout a printer or PDF writer is given: the document's paper and orientation with no
    // margins of its own, so that the painter's origin is the paper corner on every device.
    QPageLayout deviceLayout() const;
};

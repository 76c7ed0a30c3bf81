#pragma once

#include "output/ReportLayout.h"

#include <QStringList>

// A band: a horizontal strip of the printable width, stacked under the previous one. Its items are
// placed relative to the band's top. A band may also carry body lines, drawn one under the other at
// a fixed pitch; such a band may split across pages, always between whole lines.
struct ReportBand {
    QString name;
    double height = 0;
    QList<ReportItem> items;

    // Body lines: each drawn in `lineStyle` (its box gives left, top of the first line and width;
    // its height is ignored), `linePitch` millimetres apart.
    QStringList lines;
    ReportText lineStyle;
    double linePitch = 0;
    bool canSplit = false;
};

// Stacks bands on the pages of a document, opening a new page when a band does not fit. A band that
// cannot split goes whole to the next page; a band that can split keeps on this page the lines that
// fit and continues at the top of the next page. Its fixed items stay with its first part.
// Texts may carry "[DATE]", replaced by today's date.
class ReportBandLayout {
public:
    // Empties the document's pages and starts the first one.
    explicit ReportBandLayout(ReportDocument &document);

    void add(const ReportBand &band);
    void newPage();
    // Millimetres used on the current page.
    double position() const { return m_y; }

private:
    void place(const ReportItem &item, double top);
    void placeLines(const ReportBand &band, int first, int count, double top);
    double room() const;

    ReportDocument &m_document;
    double m_y = 0;
};

// Replaces the fields a text may hold ("[DATE]": today's date as dd/mm/yyyy).
QString reportFields(const QString &text);

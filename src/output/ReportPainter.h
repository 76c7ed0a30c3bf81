#pragma once

#include "output/ReportLayout.h"

class QPagedPaintDevice;
class QPainter;

// Draws report pages. The same code draws on a printer, in the preview and into a PDF: the device
// is set to the document's paper with no margins of its own (the painter's origin is the paper
// corner) and the painter maps millimetres to the device's resolution.
namespace ReportPainter {

// Draws page `page` (0-based) on a painter whose origin is the paper's top-left corner.
void paintPage(QPainter &painter, const ReportDocument &document, int page);

// Draws pages first..last (0-based, last -1 for all) on a device already set to
// document.deviceLayout(), one device page each. False if the device cannot be painted on.
bool render(QPagedPaintDevice &device, const ReportDocument &document, int first = 0, int last = -1);

} // namespace ReportPainter

#pragma once

#include "output/ReportLayout.h"

#include <QString>
#include <QStringList>

class QWidget;

// The list report every list window prints: landscape A4, the title strip, the lines in Courier New
// cut at the right edge, over as many pages as needed, and the closing strip with the date.
namespace ListReport {

// Lays out the report and prints it through the print dialog on the default printer.
void print(QWidget *parent, const QString &title, const QStringList &lines);

// The laid-out report: the title strip once at the top of the first page, the lines one under the
// other (unchanged, never wrapped) split between whole lines over the pages, then the closing strip
// "Stampa eseguita in data dd/mm/yyyy" right after the last line.
ReportDocument layout(const QString &title, const QStringList &lines);

} // namespace ListReport

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The list report every list window prints: landscape A4, the title strip, the lines in Courier New
// cut at the right edge, over as many pages as needed, and the closing strip with the date.
namespace ListReport {

void print(QWidget *parent, const QString &title, const QStringList &lines);

} // namespace ListReport

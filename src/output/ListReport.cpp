#include "output/ListReport.h"

namespace ListReport {

void print(QWidget *, const QString &, const QStringList &)
{
    // Laid out by the report engine (to be written).
}

} // namespace ListReport

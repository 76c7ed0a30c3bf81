#include "ui/Clock.h"

namespace {
QDateTime &fixed()
{
    static QDateTime d;
    return d;
}
} // namespace

namespace Clock {
QDateTime now() { return fixed().isValid() ? fixed() : QDateTime::currentDateTime(); }
void setNowForTesting(const QDateTime &moment) { fixed() = moment; }
} // namespace Clock

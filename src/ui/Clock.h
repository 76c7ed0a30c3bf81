#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Today and now. Tests fix them.
namespace Clock {

QDateTime now();
inline QDate today() { return now().date(); }
inline QTime time() { return now().time(); }

// For tests: a fixed moment; an invalid QDateTime goes back to the real clock.
void setNowForTesting(const QDateTime &moment);

} // namespace Clock

#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The process-wide formats: dates "dd/mm/yyyy" and amounts with "," as decimal separator, whatever
// the system locale. Every conversion between a date or an amount and text goes through here.
namespace Formats {

// Sets the process default locale to Italian so that Qt's own widgets (calendars, spin boxes)
// agree with the formats below. Called at start-up and by every window that converts dates or
// amounts; it always sets the same values.
void install();

QString dateText(const QDate &d);                   // "07/03/2025"
QDate parseDate(const QString &text);               // "7/3/2025" and "07/03/2025"; invalid otherwise
QString timeText(const QTime &t);                   // "09:05:07"
QString amountText(double value, int decimals = 2); // "1250,50", no thousands separator
// "12,5" and "12" are read; a "." is not a decimal separator. ok is false for anything else.
double parseAmount(const QString &text, bool *ok);

} // namespace Formats

#pragma once

#include <QString>

// Amounts as the archives hold them: digits, a comma and exactly two decimals ("25,75"), no
// thousands separator and no currency sign.
namespace Amount {

// What an amount field becomes when it is left: blank gives "0,00"; otherwise the text is read
// with "," as decimal separator, rounded to two decimals halves away from zero in double precision
// (|x| * 100 + 0.5, fraction dropped, / 100, sign kept), written in its shortest form and completed
// to two decimals. A text that cannot be read ("1,2,3"), or an amount of more than 13 integer digits
// (a double holds 15 significant digits, so not such an amount to the cent), gives "0,00".
// Normalising its own result changes nothing.
// 7 -> 7,00; 7,5 -> 7,50; 12,125 -> 12,13; ,5 -> 0,50; 12,345 -> 12,34 (binary rounding);
// -5 -> -5,00; -12,125 -> -12,13.
QString normalise(const QString &text);

// A number in its shortest form with up to 15 significant digits and "," as decimal separator
// ("12,5", "7", "25,75"): the form a running total is shown in before it is normalised.
QString shortText(double value);

// Reads an amount text ("12,5", "7", ",5"); ok is false for anything else.
double parse(const QString &text, bool *ok);

// "€ " followed by the normalised amount: the form of a total ("€ 25,75").
QString euro(double total);

} // namespace Amount

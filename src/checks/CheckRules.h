#pragma once

#include <QString>

// The rules of the four check tools, without any window: the fiscal code check character, the VAT
// number check digit and office, the credit-card Luhn digit and type, the IBAN modulo 97.
namespace CheckRules {

enum class Verdict { WrongLength, Valid, Wrong };

// Fiscal code (codice fiscale): 16 characters whose 16th is the check character of the first 15.
// Letters a-z count as capitals. A character that has no value in the odd and even tables (an
// accented letter, an inner blank, punctuation other than ":" to "@") makes the code wrong.
Verdict codFisc(const QString &code);
// The check character of the first 15 characters of a code, or a null QChar when one of them has
// no value in the tables.
QChar codFiscCheckChar(const QString &first15);

// VAT number (partita IVA): 11 characters, all digits, the 11th the check digit of the first ten.
Verdict partitaIva(const QString &number);
// The town of the VAT office of a three-character office code, or an empty text if not known.
QString vatOffice(const QString &code);

// Credit card: the card class of a number, as the check tool reports it. Digits are taken from
// the first 20 characters in the file code page, where any character counts one (blanks and
// hyphens dropped). 0 when the Luhn digit does not match, else
// the first digit minus 2 (so 1 for 3, 2 for 4, 3 for 5, 4 for 6; other values for other digits).
int cardClass(const QString &number);
// The type named for a card class; class 1 is told apart by the first two characters of the
// trimmed number. Empty when no type matches (for example 32 or 39).
QString cardType(int cardClass, const QString &trimmedNumber);

// IBAN: 27 characters after trimming (inner blanks count), and the modulo-97 remainder is 1.
Verdict iban(const QString &text);
// The remainder modulo 97 of the IBAN rearranged as the rule says; 0 when it holds a character
// that is neither a digit nor a letter A-Z.
int ibanRemainder(const QString &text);

} // namespace CheckRules

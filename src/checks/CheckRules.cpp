/*
 * Holds the check rules as plain functions of text. The fiscal code sums table values of its first
 * 15 characters into a letter. The VAT number sums ten digits, with every other one doubled. A
 * card number gets the Luhn sum over the digits of its first 20 characters, and its first digit is
 * mapped to a class. An IBAN is rearranged, its letters turned into numbers, and its remainder by
 * 97 taken in pieces. Every verdict tests the length first.
 */
#include "checks/CheckRules.h"

#include "storage/Text.h"
#include "storage/Win1252.h"

#include <array>

namespace CheckRules {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// Values of the characters from "0" to "Z" in the odd positions of a fiscal code; the seven
// characters between "9" and "A" are worth 0.
constexpr std::array<int, 43> OddValues{1, 0,  5,  7,  9,  13, 15, 17, 19, 21, // 0-9
                                        0, 0,  0,  0,  0,  0,  0,              // : ; < = > ? @
                                        1, 0,  5,  7,  9,  13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, // A-Q
                                        8, 12, 14, 16, 10, 22, 25, 24, 23};                            // R-Z

// Value of a character of the fiscal code in an odd (1st, 3rd, ...) or even position, -1 when it
// has none.
int codFiscValue(QChar c, bool odd)
{
    // Characters outside "0" to "Z" have no value; that range of 43 characters is exactly what
    // OddValues covers.
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'Z')
        return -1;
    const int index = u - u'0';
    if (odd)
        return OddValues[index];
    if (isDigit(c))
        return index;
    if (isCapital(c))
        return u - u'A';
    return 0;
}

} // namespace

QChar codFiscCheckChar(const QString &first15)
{
    // Fewer than 15 characters give a null QChar, which codFisc counts as wrong; characters past
    // the 15th are ignored.
    if (first15.size() < 15)
        return {};
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        // The index counts from 0, so an even index is an odd (1st, 3rd, ...) position.
        const int v = codFiscValue(first15.at(i), i % 2 == 0);
        if (v < 0)
            return {};
        sum += v;
    }
    // The sum is folded onto the 26 letters: a sum of 53 gives 53 % 26 = 1, that is "B".
    return QChar(u'A' + sum % 26);
}

Verdict codFisc(const QString &code)
{
    const QString text = Text::upper(code);
    if (text.size() != 16)
        return Verdict::WrongLength;
    const QChar expected = codFiscCheckChar(text.left(15));
    // A null expected character, coming from a character with no value, never matches, so such a
    // code is wrong.
    return !expected.isNull() && text.at(15) == expected ? Verdict::Valid : Verdict::Wrong;
}

Verdict partitaIva(const QString &number)
{
    const QString text = Text::upper(number);
    if (text.size() != 11)
        return Verdict::WrongLength;
    for (const QChar c : text)
        if (!isDigit(c))
            return Verdict::Wrong;
    int sum = 0;
    // Only the first ten digits enter the sum; the eleventh is the one checked. For 1234567890 the
    // even indexes give 1+3+5+7+9 = 25, the doubled odd ones give 4+8+(1+2)+(1+6)+0 = 22, and the
    // total is 47, so the check digit must be 10 - 7 = 3.
    for (int i = 0; i < 10; ++i) {
        const int d = text.at(i).unicode() - u'0';
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int doubled = 2 * d;
            // A doubled digit of two figures counts as the sum of its figures: 7 doubled is 14,
            // worth 1 + 4 = 5.
            sum += doubled / 10 + doubled % 10;
        }
    }
    const int r = sum % 10;
    // A remainder of 0 keeps the check digit 0 instead of 10, so it stays one figure.
    const int expected = r == 0 ? 0 : 10 - r;
    return text.at(10).unicode() - u'0' == expected ? Verdict::Valid : Verdict::Wrong;
}

QString vatOffice(const QString &code)
{
    // Offices 001 to 102, in code order.
    // clang-format off
    static const char *const Names[] = {
        "Torino", "Vercelli", "Novara", "Cuneo", "Asti", "Alessandria", "Aosta", "Imperia", "Savona",
        "Genova 1", "La Spezia", "Varese", "Como", "Sondrio", "Milano 1", "Bergamo", "Brescia 1", "Pavia",
        "Cremona", "Mantova", "Bolzano", "Trento", "Verona", "Vicenza", "Belluno", "Treviso", "Venezia",
        "Padova", "Rovigo", "Udine", "Gorizia", "Trieste", "Piacenza", "Parma", "Reggio Emilia", "Modena",
        "Bologna 1", "Ferrara", "Ravenna", "Forlì", "Pesaro", "Ancona", "Macerata", "Ascoli Piceno",
        "Massa Carrara", "Lucca", "Pistoia", "Firenze 1", "Livorno", "Pisa", "Arezzo", "Siena", "Grosseto",
        "Perugia", "Terni", "Viterbo", "Rieti", "Roma 1", "Latina", "Frosinone", "Caserta", "Benevento",
        "Napoli 1", "Avellino", "Salerno", "Aquila", "Teramo", "Pescara", "Chieti", "Campobasso", "Foggia",
        "Bari", "Taranto", "Brindisi", "Lecce", "Potenza", "Matera", "Cosenza", "Catanzaro",
        "Reggio Calabria", "Trapani", "Palermo", "Messina", "Agrigento", "Caltanissetta", "Enna",
        "Catania", "Ragusa", "Siracusa", "Sassari", "Nuoro", "Cagliari", "Pordenone", "Isernia",
        "Oristano", "Monza (Milano 2)", "Prato (Firenze 2)", "Brescia 2", "Chiavari (Genova 2)", "Roma 2",
        "Bologna 2", "Napoli 2"};
    // clang-format on
    static_assert(std::size(Names) == 102);
    // Looked up by exact text: "1" or " 01" are no office codes.
    if (code.size() != 3 || !isDigit(code.at(0)) || !isDigit(code.at(1)) || !isDigit(code.at(2)))
        return {};
    // Leading zeros are read as written, since the text is known to be three digits: "007" is
    // office 7.
    const int n = code.toInt();
    if (n >= 1 && n <= 102)
        return QString::fromUtf8(Names[n - 1]);
    if (n == 120)
        return vatOffice(QStringLiteral("101"));
    if (n == 121)
        return vatOffice(QStringLiteral("102"));
    return {};
}

int cardClass(const QString &number)
{
    QString digits;
    // Cut as the stored fields are: after conversion to the file code page, where a character
    // outside the basic plane is one character, not two UTF-16 units.
    const QString head = Win1252::decode(Win1252::encode(number).left(20));
    // Blanks, hyphens and any other non-digit in the head are dropped; digits beyond the
    // 20-character head are never read.
    for (const QChar c : head)
        if (isDigit(c))
            digits += c;
    // No digits at all gives class 0, the same answer as a failed check digit.
    if (digits.isEmpty())
        return 0;
    int sum = 0;
    bool doubleIt = true; // the second-to-last digit is doubled, then every other one
    // The last digit stays out of the sum and is compared with it at the end. For "42" the 4 is
    // doubled to 8, the expected digit is (10 - 8) % 10 = 2, and it matches.
    for (qsizetype i = digits.size() - 2; i >= 0; --i) {
        int v = digits.at(i).unicode() - u'0';
        if (doubleIt) {
            v *= 2;
            if (v >= 10)
                v -= 9;
        }
        sum += v;
        doubleIt = !doubleIt;
    }
    const int expected = (10 - sum % 10) % 10;
    if (digits.back().unicode() - u'0' != expected)
        return 0;
    // A leading 0 or 1 gives a negative class, which the check tool treats like a failed check.
    return digits.front().unicode() - u'0' - 2;
}

QString cardType(int cardClass, const QString &trimmedNumber)
{
    switch (cardClass) {
    case 1: {
        const QString two = trimmedNumber.left(2);
        if (two == QLatin1String("30") || two == QLatin1String("36") || two == QLatin1String("38"))
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (two == QLatin1String("34") || two == QLatin1String("37"))
            return QStringLiteral("American Express");
        if (two == QLatin1String("31") || two == QLatin1String("33") || two == QLatin1String("35"))
            return QStringLiteral("JCB");
        return {};
    }
    case 2:
        return QStringLiteral("Visa");
    case 3:
        return QStringLiteral("MasterCard");
    case 4:
        return QStringLiteral("Discover");
    default:
        return {};
    }
}

int ibanRemainder(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (!Text::isBlank(c))
            s += c;
    s = Text::upper(s);
    // The first "IBAN" found anywhere in the text is cut out, once.
    const qsizetype at = s.indexOf(QLatin1String("IBAN"));
    if (at >= 0)
        s.remove(at, 4);
    // The first four characters move to the end, as the modulo-97 rule requires.
    s = s.mid(4) + s.left(4);
    QString digits;
    for (const QChar c : s) {
        if (isDigit(c))
            digits += c;
        else if (isCapital(c))
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            return 0; // a piece holding it could not be read as a number
    }
    if (digits.isEmpty())
        return 0;
    // Nine digits at a time, so that no value outgrows 32 bits.
    qsizetype pos = 0;
    QString piece = digits.left(9);
    pos = piece.size();
    int remainder = piece.toInt() % 97;
    while (pos < digits.size()) {
        // The remainder so far goes in front of the next digits, so each piece has at most nine
        // figures: a remainder of 22 takes seven new digits, and a remainder of 5 takes eight.
        piece = QString::number(remainder);
        const qsizetype take = 9 - piece.size();
        piece += digits.mid(pos, take);
        pos += take;
        remainder = piece.toInt() % 97;
    }
    return remainder;
}

Verdict iban(const QString &text)
{
    if (Text::trim(text).size() != 27)
        return Verdict::WrongLength;
    // The trimmed text is checked, so outer blanks are ignored. Inner blanks count toward the 27
    // characters and are then removed by ibanRemainder.
    return ibanRemainder(Text::trim(text)) == 1 ? Verdict::Valid : Verdict::Wrong;
}

} // namespace CheckRules

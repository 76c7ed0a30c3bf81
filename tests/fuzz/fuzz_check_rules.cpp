// The four check rules on any text: no rule fails on it, and each verdict agrees with the plain
// reading of its rule (the check character, the Luhn digit over the cut number, the remainder 97).
#include "FuzzInput.h"

#include "checks/CheckRules.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

using CheckRules::Verdict;

namespace {

// The Luhn check of the digits among the first 20 code-page characters, digit by digit.
int luhnClass(const QString &number)
{
    const QByteArray head = Win1252::encode(number).left(20);
    QByteArray digits;
    for (const char c : head)
        if (c >= '0' && c <= '9')
            digits += c;
    if (digits.isEmpty())
        return 0;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int v = digits[digits.size() - 1 - i] - '0';
        if (i % 2 == 1)
            v = v * 2 > 9 ? v * 2 - 9 : v * 2;
        sum += v;
    }
    return sum % 10 == 0 ? digits[0] - '0' - 2 : 0;
}

// The IBAN remainder digit by digit, or 0 for a character that is neither digit nor letter.
int remainder97(const QString &text)
{
    QString s;
    for (const QChar c : text)
        if (!Text::isBlank(c))
            s += c;
    s = Text::upper(s);
    const qsizetype at = s.indexOf(QLatin1String("IBAN"));
    if (at >= 0)
        s.remove(at, 4);
    s = s.mid(4) + s.left(4);
    if (s.isEmpty())
        return 0;
    int r = 0;
    for (const QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r = (r * 10 + (c.unicode() - u'0')) % 97;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            r = (r * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return 0;
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const QString text = in.text();

    const Verdict cf = CheckRules::codFisc(text);
    const QString code = Text::upper(text);
    if (cf == Verdict::Valid) {
        FUZZ_CHECK(code.size() == 16, text);
        FUZZ_CHECK(CheckRules::codFiscCheckChar(code.left(15)) == code.at(15), text);
    }
    if (code.size() == 16 && cf == Verdict::Wrong) {
        // Wrong: a character without value (no check character at all), or another one.
        const QChar expected = CheckRules::codFiscCheckChar(code.left(15));
        FUZZ_CHECK(expected.isNull() || expected != code.at(15), text);
    }
    CheckRules::codFiscCheckChar(text);

    const Verdict vat = CheckRules::partitaIva(text);
    if (vat == Verdict::Valid)
        FUZZ_CHECK(text.size() == 11, text);
    CheckRules::vatOffice(text);
    CheckRules::vatOffice(text.left(3));

    const int cls = CheckRules::cardClass(text);
    FUZZ_CHECK(cls == luhnClass(text), text);
    CheckRules::cardType(cls, Text::trim(text));

    const int r = CheckRules::ibanRemainder(text);
    FUZZ_CHECK(r == remainder97(text), text);
    if (CheckRules::iban(text) == Verdict::Valid)
        FUZZ_CHECK(r == 1 && Text::trim(text).size() == 27, text);
    return 0;
}

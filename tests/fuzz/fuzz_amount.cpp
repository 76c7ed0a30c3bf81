// The amount normalisation on any text: the result is always an amount with exactly two decimals,
// normalising it again changes nothing, and it is the text's value to the cent.
#include "FuzzInput.h"

#include "ui/Amount.h"

#include <QRegularExpression>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const QString typed = in.text();
    const QString once = Amount::normalise(typed);
    static const QRegularExpression form(QStringLiteral("^-?(0|[1-9][0-9]*),[0-9][0-9]$"));
    FUZZ_CHECK(form.match(once).hasMatch(), typed, once);
    FUZZ_CHECK(once != QLatin1String("-0,00"), typed, once);
    const QString twice = Amount::normalise(once);
    FUZZ_CHECK(twice == once, typed, once, twice);

    bool readable = false;
    const double value = Amount::parse(typed, &readable);
    bool ok = false;
    const double result = Amount::parse(once, &ok);
    FUZZ_CHECK(ok, typed, once);
    if (readable && std::isfinite(value) && once != QLatin1String("0,00")) {
        // Within half a cent, give or take the binary form of the decimals.
        FUZZ_CHECK(std::fabs(result - value) <= 0.005 + std::fabs(value) * 1e-15 + 1e-12, typed, once);
    }
    if (!readable)
        FUZZ_CHECK(once == QLatin1String("0,00"), typed, once);
    return 0;
}

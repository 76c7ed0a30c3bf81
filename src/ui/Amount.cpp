#include "ui/Amount.h"

#include "storage/Text.h"
#include "ui/Formats.h"

#include <cmath>

namespace Amount {

namespace {
constexpr double MaxAmount = 1e13;
}

double parse(const QString &text, bool *ok) { return Formats::parseAmount(text, ok); }

QString shortText(double value)
{
    QString t = QString::number(value, 'g', 15);
    // Beyond 15 integer digits the general form turns to an exponent, which is no amount text:
    // such values are written out in full.
    if (t.contains(QLatin1Char('e')))
        t = QString::number(value, 'f', 2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString normalise(const QString &text)
{
    const QString zero = QStringLiteral("0,00");
    if (Text::trim(text).isEmpty())
        return zero;
    bool ok = false;
    const double value = parse(text, &ok);
    if (!ok || !std::isfinite(value))
        return zero;
    // The magnitude is rounded, so that a negative amount rounds as its positive twin does and the
    // rule gives the same text again on its own output.
    const double rounded = std::copysign(std::trunc(std::fabs(value) * 100.0 + 0.5) / 100.0, value);
    // A double holds 15 significant digits: an amount of more than 13 integer digits cannot be held
    // to the cent (nor one so large that its cents overflow), so it is no amount.
    if (!(std::fabs(rounded) < MaxAmount))
        return zero;
    QString t = shortText(rounded);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma < 0)
        t += QStringLiteral(",00");
    else if (t.size() - comma == 2)
        t += QLatin1Char('0');
    return t;
}

QString euro(double total) { return QStringLiteral("€ ") + normalise(shortText(total)); }

} // namespace Amount

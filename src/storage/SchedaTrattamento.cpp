#include "storage/SchedaTrattamento.h"

#include "storage/Text.h"

namespace {

// A position as a card shows it: decimal digits without sign or leading zero, within int range.
bool isPosition(const QString &text)
{
    if (text.isEmpty() || text.at(0) == QLatin1Char('0'))
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

QString TSchedaTrattamento::fileName(const QString &position)
{
    const QString k = Text::trim(position);
    if (!isPosition(k))
        return {};
    return QStringLiteral("Trattamenti_Cliente_") + k + QStringLiteral(".tsr");
}

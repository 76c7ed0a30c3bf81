#include "storage/SchedaTrattamento.h"

#include "storage/Text.h"

QString TSchedaTrattamento::fileName(const QString &position)
{
    return QStringLiteral("Trattamenti_Cliente_") + Text::trim(position) + QStringLiteral(".tsr");
}

#pragma once

#include "TestSupport.h"

#include "app/ListSupport.h"
#include "storage/SchedaCliente.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

// Customer records for the list windows, written straight into "Contatti.tsr" of a temporary
// program folder.
namespace CustomerFixture {

using Values = QList<QPair<Field, QString>>;

inline TSchedaCliente customer(const QString &name, const Values &values = {})
{
    TSchedaCliente c;
    c.setText(TSchedaCliente::Cliente, name);
    c.setText(TSchedaCliente::TelCel, QStringLiteral("3331234567"));
    for (const auto &[field, text] : values)
        c.setText(field, text);
    return c;
}

inline void writeArchive(const TempProgramFolder &folder, const QList<TSchedaCliente> &customers)
{
    QByteArray bytes;
    for (const TSchedaCliente &c : customers)
        bytes.append(c.data(), TSchedaCliente::Size);
    folder.write(QString::fromLatin1(TSchedaCliente::FileName), bytes);
}

// The names at the start of the listed lines, in list order.
inline QStringList listedNames(const TListBox *list)
{
    QStringList names;
    for (const QString &line : list->lines())
        names << line.left(26).trimmed();
    return names;
}

} // namespace CustomerFixture

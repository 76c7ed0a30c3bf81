/*
 * Resolves every program file against one folder: the executable's folder, or a non-empty test
 * override, which path() returns instead and file() joins names onto.
 */
#include "storage/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// A function-local static, so the override exists on first use whatever the order of static
// initialisation.
QString &overridePath()
{
    static QString p;
    return p;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

QString file(const QString &fileName) { return QDir(path()).filePath(fileName); }

QString passwordFileName() { return QStringLiteral("unins000.dll"); }

QString attachmentsFolderName() { return QStringLiteral("Documenti_Allegati"); }

void setPathForTesting(const QString &folder) { overridePath() = folder; }

} // namespace ProgramFolder

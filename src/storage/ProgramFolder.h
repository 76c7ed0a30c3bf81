#pragma once

#include <QString>

// The folder that holds the program: every archive, export, PDF and attachment lives here.
// It is the executable's folder; tests point it at a temporary folder.
namespace ProgramFolder {

QString path();
// path() + "/" + fileName
QString file(const QString &fileName);
// The password file, "unins000.dll".
QString passwordFileName();
// The attachments folder, "Documenti_Allegati".
QString attachmentsFolderName();
// For tests: use this folder instead of the executable's. An empty path restores the default.
void setPathForTesting(const QString &folder);

} // namespace ProgramFolder

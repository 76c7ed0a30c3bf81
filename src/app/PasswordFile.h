#pragma once

#include <QString>

#include <optional>

// The password file "unins000.dll" of the program folder: an INI text file that keeps the access
// password, scrambled, as "Valore" in section "Accesso". Other sections and keys are kept as they are.
namespace PasswordFile {

QString fileName();    // "unins000.dll"
QString defaultPath(); // the file in the program folder

// The stored password, unscrambled and trimmed; empty when the file, the section or the key is
// missing. Nothing when the file cannot be read or the value is not hexadecimal.
std::optional<QString> readStored(const QString &path = defaultPath());
// Stores the password (already upper-cased and trimmed by the caller) scrambled, creating the file,
// section or key when missing. False, with the file unchanged, when it cannot be written.
bool writeStored(const QString &password, const QString &path = defaultPath());

// The password as it is stored and compared: upper-cased (a to z only), trimmed, and in the form the
// file can hold.
QString normalised(const QString &typed);

} // namespace PasswordFile

/*
 * Reads and writes the scrambled password as one key of an INI file, leaving the file's other
 * contents as they are.
 */
#include "app/PasswordFile.h"

#include "app/IniFile.h"
#include "app/PasswordScrambler.h"
#include "storage/ProgramFolder.h"
#include "storage/Text.h"

namespace {
const QString Section = QStringLiteral("Accesso");
const QString Key = QStringLiteral("Valore");
} // namespace

namespace PasswordFile {

QString fileName() { return ProgramFolder::passwordFileName(); }

QString defaultPath() { return ProgramFolder::file(fileName()); }

std::optional<QString> readStored(const QString &path)
{
    IniFile ini(path);
    if (!ini.load())
        return std::nullopt;
    // A missing file, section or key gives an empty value, which unscrambles to an empty password.
    const auto clear = PasswordScrambler::unscramble(ini.value(Section, Key));
    if (!clear)
        return std::nullopt;
    return Text::trim(*clear);
}

bool writeStored(const QString &password, const QString &path)
{
    IniFile ini(path);
    // Never replace a file whose other contents could not be read.
    if (!ini.load())
        return false;
    ini.setValue(Section, Key, PasswordScrambler::scramble(password));
    // Only this key's line changes, and save() replaces the file whole or not at all.
    return ini.save();
}

QString normalised(const QString &typed) { return PasswordScrambler::storable(Text::upperTrim(typed)); }

} // namespace PasswordFile

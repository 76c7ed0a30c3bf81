#pragma once

#include <QString>

#include <optional>

// The scrambling of the access password as it is kept in the password file: a 16-bit running key
// mixes every character's byte, and each scrambled byte is written as two upper-case hexadecimal digits.
namespace PasswordScrambler {

// Two hexadecimal digits per character; the empty text gives the empty value.
QString scramble(const QString &clear);
// The clear text of a scrambled value. Digits are taken in pairs from the left; a final single digit
// is ignored. Empty when a pair is not hexadecimal.
std::optional<QString> unscramble(const QString &scrambled);

// The text as the password file can hold it: characters outside the Windows-1252 code page become
// "?", exactly as scrambling sees them. Typed passwords are compared in this form, so that a
// password holding such a character can still be typed at the next login.
QString storable(const QString &text);

} // namespace PasswordScrambler

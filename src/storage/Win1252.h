#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Windows-1252, the code page of every text in the archives and exports. Latin-1 plus a table for
// 0x80-0x9F; a character the code page cannot hold becomes "?" (one per character, not per UTF-16 unit).
namespace Win1252 {

QByteArray encode(const QString &text);
// Encodes into out (capacity bytes at most); returns the number of bytes written.
int encodeInto(QStringView text, char *out, int capacity);
QString decode(const char *bytes, int length);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), int(bytes.size())); }

// The character of every byte: one UTF-16 unit each, a different one for every byte.
const std::array<char16_t, 256> &characters();

} // namespace Win1252

/*
 * Scrambles a password into upper-case hexadecimal and back, byte by byte on its Windows-1252
 * encoding. A 16-bit key starts from the same value in both directions and advances the same way
 * in each.
 */
#include "app/PasswordScrambler.h"

#include "storage/Win1252.h"

#include <cstdint>

namespace {

constexpr std::uint16_t StartKey = 0x3B5E;
constexpr std::uint16_t Multiplier = 0x91F3;
constexpr std::uint16_t Increment = 0x4A27;

// The next key depends on the scrambled byte, so unscramble() advances it with the byte it read
// from the hex pair and stays in step with scramble().
std::uint16_t advance(std::uint16_t key, std::uint8_t scrambledByte)
{
    // All arithmetic modulo 65536.
    return std::uint16_t((unsigned(scrambledByte) + key) * Multiplier + Increment);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    // Accepts either case: 'c' and 'C' both give 12.
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

namespace PasswordScrambler {

QString scramble(const QString &clear)
{
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = Win1252::encode(clear);
    QString out;
    out.reserve(bytes.size() * 2);
    std::uint16_t key = StartKey;
    for (const char ch : bytes) {
        // Only the key's high byte mixes the character.
        const auto b = std::uint8_t(std::uint8_t(ch) ^ std::uint8_t(key >> 8));
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 0x0F]);
        key = advance(key, b);
    }
    return out;
}

std::optional<QString> unscramble(const QString &scrambled)
{
    QByteArray bytes;
    bytes.reserve(scrambled.size() / 2);
    std::uint16_t key = StartKey;
    // The test i + 1 < size leaves a final lone digit unread, so "3F0" reads only 3F.
    for (qsizetype i = 0; i + 1 < scrambled.size(); i += 2) {
        const int high = hexValue(scrambled.at(i));
        const int low = hexValue(scrambled.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        const auto b = std::uint8_t(high * 16 + low);
        bytes.append(char(b ^ std::uint8_t(key >> 8)));
        key = advance(key, b);
    }
    return Win1252::decode(bytes);
}

QString storable(const QString &text) { return Win1252::decode(Win1252::encode(text)); }

} // namespace PasswordScrambler

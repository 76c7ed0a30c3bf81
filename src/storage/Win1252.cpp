#include "storage/Win1252.h"

namespace {

// Unicode code points of bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same value, so they survive a round trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeChar(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

namespace Win1252 {

int encodeInto(QStringView text, char *out, int capacity)
{
    int n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && n < capacity; ++i) {
        char32_t cp = text.at(i).unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        out[n++] = encodeChar(cp);
    }
    return n;
}

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeInto(text, out.data(), int(out.size())));
    return out;
}

QString decode(const char *bytes, int length)
{
    // Most texts are Latin-1 throughout: Qt widens those in bulk, and only the bytes 0x80-0x9F, where
    // the code page differs from Latin-1, are then put right.
    QString s = QString::fromLatin1(bytes, length);
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            s[i] = QChar(kHigh[b - 0x80]);
    }
    return s;
}

const std::array<char16_t, 256> &characters()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
        return t;
    }();
    return table;
}

} // namespace Win1252

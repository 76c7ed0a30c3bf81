/*
 * Reads and writes the length-prefixed Windows-1252 fields of a record buffer. Each reader clamps
 * the length byte to the field's maximum, so a damaged length never reads past the field. text()
 * trims the raw bytes before decoding them, and storeText() trims before encoding and zero-fills
 * the unused tail.
 */
#include "storage/Record.h"

#include "storage/Text.h"
#include "storage/Win1252.h"

namespace {

inline int storedLength(const char *bytes, const Field &f)
{
    // Example: a length byte of 200 on a 50-character field reads as 50.
    const int len = static_cast<unsigned char>(bytes[f.offset]);
    return len > f.maxChars ? f.maxChars : len;
}

inline bool blankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

} // namespace

std::string_view RecordView::trimmedBytes(const Field &f) const
{
    const char *p = m_bytes + f.offset + 1;
    int begin = 0;
    int end = storedLength(m_bytes, f);
    // Bytes up to 0x20 are the same characters in Windows-1252 and Unicode, so trimming on the
    // bytes first spares decoding the blanks.
    while (begin < end && blankByte(p[begin]))
        ++begin;
    while (end > begin && blankByte(p[end - 1]))
        --end;
    return std::string_view(p + begin, std::size_t(end - begin));
}

QString RecordView::text(const Field &f) const
{
    const std::string_view bytes = trimmedBytes(f);
    return Win1252::decode(bytes.data(), int(bytes.size()));
}

QString RecordView::storedText(const Field &f) const
{
    return Win1252::decode(m_bytes + f.offset + 1, storedLength(m_bytes, f));
}

bool RecordView::isBlank(const Field &f) const
{
    const char *p = m_bytes + f.offset + 1;
    const int len = storedLength(m_bytes, f);
    for (int i = 0; i < len; ++i)
        if (!blankByte(p[i]))
            return false;
    return true;
}

YesNo RecordView::yesNo(const Field &f) const
{
    const QString t = text(f);
    // Compared after trimming, so " Sì " is still yes; case matters, so "sì" is neither.
    if (t == QStringLiteral("Sì"))
        return YesNo::Yes;
    if (t == QStringLiteral("No"))
        return YesNo::No;
    return YesNo::Neither;
}

void storeText(char *record, const Field &f, const QString &text)
{
    char *p = record + f.offset;
    const int len = Win1252::encodeInto(Text::trim(text), p + 1, f.maxChars);
    p[0] = static_cast<char>(len);
    // Zeroing the tail keeps the padding the same whatever the previous value was: writing 3 bytes
    // into a 10-character field zeroes the other 7.
    std::memset(p + 1 + len, 0, static_cast<std::size_t>(f.maxChars - len));
}

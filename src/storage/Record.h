#pragma once

#include <QString>

#include <array>
#include <cstring>
#include <string_view>

// A record is a fixed run of short text fields: a length byte, then at most N bytes of
// Windows-1252 text, then zero padding up to N+1 bytes in all.
struct Field {
    int offset;
    int maxChars;
    const char *name;
    constexpr int size() const { return maxChars + 1; }
    constexpr int end() const { return offset + size(); }
};

enum class YesNo { Yes, No, Neither };

// Read-only access to the fields of a record that lives in someone else's buffer (for instance a
// block read in order from an archive).
class RecordView {
public:
    explicit RecordView(const char *bytes) : m_bytes(bytes) {}

    // The text of a field, decoded and trimmed. A length byte larger than N is read as N.
    QString text(const Field &f) const;
    // The text of a field as stored, blanks at its ends included (a search for a text that ends with
    // a blank must find that blank in the field).
    QString storedText(const Field &f) const;
    // The bytes of a field's text without the blanks at its ends, undecoded (Windows-1252).
    std::string_view trimmedBytes(const Field &f) const;
    // "Sì" is yes, "No" is no, anything else neither.
    YesNo yesNo(const Field &f) const;
    // True when the trimmed text of the field is empty, without decoding it.
    bool isBlank(const Field &f) const;
    const char *data() const { return m_bytes; }

private:
    const char *m_bytes;
};

// Writes a field: trims, converts to Windows-1252 ("?" for what it cannot hold), keeps the first N
// bytes, and fills the rest with zeros.
void storeText(char *record, const Field &f, const QString &text);

// A record value of R bytes, as a window's record buffer.
template <int R> class Record {
public:
    static constexpr int Size = R;

    Record() { m_bytes.fill(0); }
    explicit Record(RecordView v) { std::memcpy(m_bytes.data(), v.data(), R); }

    QString text(const Field &f) const { return view().text(f); }
    YesNo yesNo(const Field &f) const { return view().yesNo(f); }
    void setText(const Field &f, const QString &t) { storeText(m_bytes.data(), f, t); }
    void setYesNo(const Field &f, bool yes) { setText(f, yes ? QStringLiteral("Sì") : QStringLiteral("No")); }

    RecordView view() const { return RecordView(m_bytes.data()); }
    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }

private:
    std::array<char, R> m_bytes;
};

// Compile-time check of a layout: fields back to back from offset 0, filling exactly R bytes.
template <std::size_t N> constexpr bool contiguous(const std::array<Field, N> &fields, int recordSize)
{
    int at = 0;
    for (const Field &f : fields) {
        if (f.offset != at || f.maxChars < 0 || f.maxChars > 255)
            return false;
        at = f.end();
    }
    return at == recordSize;
}

#include "appointments/AppointmentLines.h"

#include "storage/SchedaAppuntamento.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <string_view>

namespace {

using A = TSchedaAppuntamento;

inline bool blankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The bytes of a field's text, without the blanks at its ends. A length byte larger than N is read
// as N, as RecordView does.
std::string_view trimmedBytes(RecordView r, const Field &f)
{
    const char *p = r.data() + f.offset + 1;
    const int stored = static_cast<unsigned char>(r.data()[f.offset]);
    int end = stored > f.maxChars ? f.maxChars : stored;
    int begin = 0;
    while (begin < end && blankByte(p[begin]))
        ++begin;
    while (end > begin && blankByte(p[end - 1]))
        --end;
    return std::string_view(p + begin, std::size_t(end - begin));
}

inline QChar decoded(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80 || b >= 0xA0)
        return QChar(b);
    return Win1252::decode(&byte, 1).at(0); // the few characters of 0x80-0x9F
}

// Writes the field trimmed, padded with blanks and cut to `width` characters (the whole trimmed text
// when width is negative), and moves `out` past it.
void put(QChar *&out, RecordView r, const Field &f, int width)
{
    const std::string_view bytes = trimmedBytes(r, f);
    const int n = width < 0 ? int(bytes.size()) : std::min(int(bytes.size()), width);
    for (int i = 0; i < n; ++i)
        *out++ = decoded(bytes[std::size_t(i)]);
    for (int i = n; i < width; ++i)
        *out++ = QLatin1Char(' ');
}

void put(QChar *&out, QStringView literal)
{
    for (QChar c : literal)
        *out++ = c;
}

} // namespace

namespace AppointmentLines {

QString summaryLine(RecordView a)
{
    static const QString data = QStringLiteral("Data: "), ora = QStringLiteral("  Ora: "),
                         gap = QStringLiteral("  "), cliente = QStringLiteral("  Cliente: "),
                         cel = QStringLiteral("  Cel. "), importo = QStringLiteral("  Importo: € ");
    static const int fixed =
        int(data.size() + ora.size() + gap.size() + cliente.size() + cel.size() + importo.size()) + 10 + 5 +
        42 + 30 + 14;
    // One allocation per line: the columns are written straight from the record's bytes.
    QString line(fixed + int(trimmedBytes(a, A::Importo).size()), Qt::Uninitialized);
    QChar *out = line.data();
    put(out, data);
    put(out, a, A::Data, 10);
    put(out, ora);
    put(out, a, A::Ora, 5);
    put(out, gap);
    put(out, a, A::Causale, 42);
    put(out, cliente);
    put(out, a, A::Contatto, 30);
    put(out, cel);
    put(out, a, A::Cel, 14);
    put(out, importo);
    put(out, a, A::Importo, -1);
    return line;
}

YesNo fulfilment(RecordView a)
{
    const std::string_view flag = trimmedBytes(a, A::Ottemperata);
    if (flag == std::string_view("S\xEC", 2))
        return YesNo::Yes;
    if (flag == std::string_view("No", 2))
        return YesNo::No;
    return YesNo::Neither;
}

QDate date(RecordView a)
{
    const std::string_view d = trimmedBytes(a, A::Data);
    // Digits and slashes only: d{1,2}/d{1,2}/dddd.
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (char c : d) {
        if (c == '/') {
            if (++part > 2)
                return {};
        } else if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else {
            return {};
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return {};
    return QDate(parts[2], parts[1], parts[0]);
}

Criterion::Criterion(const QString &typed, const Field &field)
    : m_field(field), m_blank(Text::trim(typed).isEmpty())
{
    const QString key = Text::lower(typed);
    m_key = Win1252::encode(key);
    // A character the code page cannot hold was encoded as "?": it must not find a stored "?".
    m_encodable = Win1252::decode(m_key) == key;
}

bool Criterion::foundIn(RecordView a) const
{
    if (!m_encodable)
        return false;
    const char *p = a.data() + m_field.offset + 1;
    const int stored = static_cast<unsigned char>(a.data()[m_field.offset]);
    const int length = stored > m_field.maxChars ? m_field.maxChars : stored;
    if (length < m_key.size())
        return false;
    // The field as stored, blanks included, lower-cased A to Z.
    char lowered[256];
    for (int i = 0; i < length; ++i) {
        const char c = p[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return std::string_view(lowered, std::size_t(length))
               .find(std::string_view(m_key.constData(), std::size_t(m_key.size()))) !=
           std::string_view::npos;
}

} // namespace AppointmentLines

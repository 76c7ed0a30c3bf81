#include "appointments/AppointmentLines.h"

#include "storage/SchedaAppuntamento.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

using A = TSchedaAppuntamento;

// The bytes of a field's text without the blanks at its ends, as RecordView::text decodes them.
inline std::string_view trimmedBytes(RecordView r, const Field &f) { return r.trimmedBytes(f); }

// The character of every Windows-1252 byte, looked up instead of decoded field by field.
const std::array<QChar, 256> &characters()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            t[std::size_t(b)] = Win1252::decode(&byte, 1).at(0);
        }
        return t;
    }();
    return table;
}

// Writes the field trimmed and cut to at most `width` characters (the whole trimmed text when width is
// negative) at `out`; returns how many characters it wrote.
inline int put(QChar *out, const std::array<QChar, 256> &chars, RecordView r, const Field &f, int width)
{
    const std::string_view bytes = trimmedBytes(r, f);
    const int n = width < 0 ? int(bytes.size()) : std::min(int(bytes.size()), width);
    for (int i = 0; i < n; ++i)
        out[i] = chars[static_cast<unsigned char>(bytes[std::size_t(i)])];
    return n;
}

// The columns of the line: where each field starts and how wide it is. Between them stand the
// literal pieces, in a blank line that every line starts from.
struct Column {
    Field field;
    int at;
    int width;
};
constexpr Column kColumns[] = {
    {A::Data, 6, 10}, {A::Ora, 23, 5}, {A::Causale, 30, 42}, {A::Contatto, 83, 30}, {A::Cel, 120, 14}};
constexpr int kAmountAt = 147;

const QString &blankLine()
{
    static const QString line = [] {
        QString l = QStringLiteral("Data: ") + QString(10, u' ') + QStringLiteral("  Ora: ") +
                    QString(5, u' ') + QStringLiteral("  ") + QString(42, u' ') +
                    QStringLiteral("  Cliente: ") + QString(30, u' ') + QStringLiteral("  Cel. ") +
                    QString(14, u' ') + QStringLiteral("  Importo: € ");
        Q_ASSERT(l.size() == kAmountAt);
        return l;
    }();
    return line;
}

} // namespace

namespace AppointmentLines {

int summaryLineLength(RecordView a) { return kAmountAt + int(trimmedBytes(a, A::Importo).size()); }

void SummaryList::add(RecordView appointment)
{
    if (const int length = summaryLineLength(appointment); length > m_widest) {
        m_widest = length;
        m_widestRow = count();
    }
    m_records.append(appointment);
}

QString summaryLine(RecordView a)
{
    // One allocation and one copy of the blank line per line; the columns are then written straight
    // from the record's bytes over the blanks.
    const QString &blank = blankLine();
    const std::array<QChar, 256> &chars = characters();
    QString line(kAmountAt + int(trimmedBytes(a, A::Importo).size()), Qt::Uninitialized);
    QChar *out = line.data();
    std::memcpy(static_cast<void *>(out), blank.constData(), sizeof(QChar) * std::size_t(kAmountAt));
    for (const Column &c : kColumns)
        put(out + c.at, chars, a, c.field, c.width);
    put(out + kAmountAt, chars, a, A::Importo, -1);
    return line;
}

bool dateColumnIs(RecordView a, QStringView column)
{
    if (column.size() != 10)
        return false;
    const std::array<QChar, 256> &chars = characters();
    const std::string_view bytes = trimmedBytes(a, A::Data);
    const qsizetype n = std::min<qsizetype>(qsizetype(bytes.size()), 10);
    for (qsizetype i = 0; i < n; ++i)
        if (chars[static_cast<unsigned char>(bytes[std::size_t(i)])] != column[i])
            return false;
    for (qsizetype i = n; i < 10; ++i)
        if (column[i] != u' ')
            return false;
    return true;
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

} // namespace AppointmentLines

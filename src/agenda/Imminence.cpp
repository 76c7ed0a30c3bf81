#include "agenda/Imminence.h"

#include "storage/SchedaAppuntamento.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <algorithm>

namespace Imminence {

using A = TSchedaAppuntamento;

// The rule reads only digits, "/" and the letters of "No", which are the same bytes in
// Windows-1252 and in Unicode, so a record is judged without building a text for each field.
Bytes trimmedBytes(const RecordView &v, const Field &f)
{
    const auto *p = reinterpret_cast<const unsigned char *>(v.data()) + f.offset;
    int end = std::min<int>(p[0], f.maxChars);
    ++p;
    int begin = 0;
    while (begin < end && p[begin] <= 0x20)
        ++begin;
    while (end > begin && p[end - 1] <= 0x20)
        --end;
    return {p + begin, end - begin};
}

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A Windows-1252 byte as a character: Latin-1 apart from 0x80-0x9F, which the code page's table
// decodes (the euro sign, typographic quotes and the like).
QChar decoded(unsigned char c)
{
    if (c < 0x80 || c >= 0xA0)
        return QChar(char16_t(c));
    const char byte = char(c);
    return Win1252::decode(&byte, 1).at(0);
}

// Appends the field trimmed, then blanks, cut to exactly `width` characters; width < 0 appends it
// trimmed, neither padded nor cut.
QChar *putField(QChar *out, const Bytes &b, int width)
{
    const int n = width < 0 ? b.n : std::min(b.n, width);
    for (int i = 0; i < n; ++i)
        *out++ = decoded(b.p[i]);
    for (int i = n; i < width; ++i)
        *out++ = QLatin1Char(' ');
    return out;
}

QChar *putLiteral(QChar *out, QLatin1StringView text)
{
    for (const char c : text)
        *out++ = QLatin1Char(c);
    return out;
}

// The appointment code, at most 14 characters: year, month and day of the trimmed date taken by
// position, the trimmed hour and minutes, the whole trimmed.
int codeOf(const RecordView &v, QChar *code)
{
    const Bytes date = trimmedBytes(v, A::Data);
    int n = 0;
    const auto piece = [&](const Bytes &b, int from, int count) {
        for (int i = from; i < std::min(b.n, from + count); ++i)
            code[n++] = decoded(b.p[i]);
    };
    piece(date, 6, 4);
    piece(date, 3, 2);
    piece(date, 0, 2);
    const Bytes hour = trimmedBytes(v, A::OreApp);
    piece(hour, 0, hour.n);
    const Bytes minutes = trimmedBytes(v, A::MinutiApp);
    piece(minutes, 0, minutes.n);
    int begin = 0;
    while (begin < n && Text::isBlank(code[begin]))
        ++begin;
    while (n > begin && Text::isBlank(code[n - 1]))
        --n;
    if (begin > 0)
        std::copy(code + begin, code + n, code);
    return n - begin;
}

QDate readDate(const unsigned char *p, int n)
{
    if (n != 10 || p[2] != '/' || p[5] != '/')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(p[i]))
            return {};
    const auto number = [p](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (p[i] - '0');
        return v;
    };
    const QDate d(number(6, 4), number(3, 2), number(0, 2));
    return d.isValid() ? d : QDate();
}

int readDays(const unsigned char *p, int n, bool *ok)
{
    *ok = false;
    int i = 0;
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    if (i == n)
        return 0;
    int days = 0;
    for (; i < n; ++i) {
        if (!isDigit(p[i]) || days > 100000)
            return 0;
        days = days * 10 + (p[i] - '0');
    }
    *ok = true;
    return negative ? -days : days;
}

} // namespace

State of(const RecordView &appointment, const QDate &today)
{
    // A fulfilled appointment is never imminent, whatever its date: decided before reading the date.
    const Bytes flag = trimmedBytes(appointment, A::Ottemperata);
    if (flag.n != 2 || flag.p[0] != 'N' || flag.p[1] != 'o')
        return State::NotImminent;
    const Bytes date = trimmedBytes(appointment, A::Data);
    const QDate day = readDate(date.p, date.n);
    const Bytes avviso = trimmedBytes(appointment, A::Avviso);
    bool daysRead = false;
    const int notice = readDays(avviso.p, avviso.n, &daysRead);
    if (!day.isValid() || !daysRead)
        return State::Unreadable;
    return day.toJulianDay() - notice <= today.toJulianDay() ? State::Imminent : State::NotImminent;
}

int codeInto(const RecordView &appointment, QChar *out) { return codeOf(appointment, out); }

QString code(const RecordView &appointment)
{
    QChar buffer[16];
    const int n = codeOf(appointment, buffer);
    return QString(buffer, n);
}

void agendaLineInto(const RecordView &appointment, QString &line)
{
    // Built in place, at its exact length: the agenda makes one line per imminent appointment, and
    // a list of 200,000 of them must fill quickly.
    QChar code[16];
    const int codeLength = codeOf(appointment, code);
    const Bytes importo = trimmedBytes(appointment, A::Importo);
    constexpr int Fixed = 4 + 8 + 10 + 7 + 5 + 2 + 30 + 7 + 14 + 2 + 42 + 4;
    line.resize(Fixed + codeLength + importo.n);
    QChar *out = line.data();
    out = putLiteral(out, QLatin1StringView("ID: "));
    out = std::copy(code, code + codeLength, out);
    out = putLiteral(out, QLatin1StringView("  Data: "));
    out = putField(out, trimmedBytes(appointment, A::Data), 10);
    out = putLiteral(out, QLatin1StringView("  Ora: "));
    out = putField(out, trimmedBytes(appointment, A::Ora), 5);
    out = putLiteral(out, QLatin1StringView("  "));
    out = putField(out, trimmedBytes(appointment, A::Contatto), 30);
    out = putLiteral(out, QLatin1StringView("  Cel. "));
    out = putField(out, trimmedBytes(appointment, A::Cel), 14);
    out = putLiteral(out, QLatin1StringView("  "));
    out = putField(out, trimmedBytes(appointment, A::Causale), 42);
    *out++ = QLatin1Char(' ');
    *out++ = QLatin1Char(' ');
    *out++ = QChar(0x20AC);
    *out++ = QLatin1Char(' ');
    putField(out, importo, -1);
}

QString agendaLine(const RecordView &appointment)
{
    QString line;
    agendaLineInto(appointment, line);
    return line;
}

namespace {
inline char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }

// The order of two agenda lines from their codes up to the customer's name, without making them:
// below 0 when a comes first, above 0 when b does, 0 when those starts are equal (or when the codes
// differ in length, so that the pieces after them do not face each other).
int compareStarts(const RecordView &a, const RecordView &b)
{
    QChar codeA[16], codeB[16];
    const int na = codeOf(a, codeA);
    const int nb = codeOf(b, codeB);
    if (na != nb)
        return 0;
    for (int i = 0; i < na; ++i)
        if (const int d = int(folded(codeA[i].unicode())) - int(folded(codeB[i].unicode())))
            return d;
    // Each piece trimmed, padded with blanks and cut to its width, between the same literals.
    const auto piece = [](const Bytes &x, const Bytes &y, int width) {
        for (int i = 0; i < width; ++i) {
            const char16_t cx = i < x.n ? folded(decoded(x.p[i]).unicode()) : u' ';
            const char16_t cy = i < y.n ? folded(decoded(y.p[i]).unicode()) : u' ';
            if (cx != cy)
                return int(cx) - int(cy);
        }
        return 0;
    };
    for (const auto &[field, width] :
         {std::pair{A::Data, 10}, std::pair{A::Ora, 5}, std::pair{A::Contatto, 30}})
        if (const int d = piece(trimmedBytes(a, field), trimmedBytes(b, field), width))
            return d;
    return 0;
}
} // namespace

bool lessByAgendaOrder(const QString &a, const QString &b)
{
    // Compared in place: a folded copy of each line would double the memory of a long list.
    const char16_t *p = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *q = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(p[i]);
        const char16_t y = folded(q[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void AgendaList::add(const RecordView &appointment)
{
    // The twelve characters after "ID: " are packed, folded, into three numbers whose order is that
    // of the characters, so most comparisons are three integer ones; equal keys compare whole lines,
    // made then. Those characters are the code's and then the literal and the date that follow it.
    QChar start[32];
    QChar *out = start;
    const int codeLength = codeOf(appointment, out);
    out += codeLength;
    out = putLiteral(out, QLatin1StringView("  Data: "));
    out = putField(out, trimmedBytes(appointment, A::Data), 10);
    const qsizetype size = out - start;
    Key key;
    key.at = int(m_keys.size());
    for (int part = 0; part < 3; ++part) {
        quint64 v = 0;
        for (int i = 0; i < 4; ++i) {
            const qsizetype pos = part * 4 + i;
            v = (v << 16) | (pos < size ? folded(start[pos].unicode()) : 0);
        }
        key.k[part] = v;
    }
    m_keys.push_back(key);
    m_records.append(appointment);
    // The line's length, as agendaLine makes it.
    constexpr int Fixed = 4 + 8 + 10 + 7 + 5 + 2 + 30 + 7 + 14 + 2 + 42 + 4;
    const int length = Fixed + codeLength + trimmedBytes(appointment, A::Importo).n;
    if (length > m_widestLength) {
        m_widestLength = length;
        m_widestRow = key.at; // a position in adding order until sort() maps it
    }
}

QString AgendaList::lineOfAdded(int at) const { return agendaLine(m_records.at(at).view()); }

void AgendaList::sort()
{
    // By the packed start of the lines first; appointments whose starts are equal (the same code)
    // are then ordered by their whole lines, each line made once.
    std::sort(m_keys.begin(), m_keys.end(), [](const Key &a, const Key &b) {
        for (int part = 0; part < 3; ++part)
            if (a.k[part] != b.k[part])
                return a.k[part] < b.k[part];
        return a.at < b.at;
    });
    const auto sameStart = [](const Key &a, const Key &b) {
        return a.k[0] == b.k[0] && a.k[1] == b.k[1] && a.k[2] == b.k[2];
    };
    for (std::size_t first = 0; first < m_keys.size();) {
        std::size_t end = first + 1;
        while (end < m_keys.size() && sameStart(m_keys[first], m_keys[end]))
            ++end;
        if (end - first == 2) {
            // The usual tie, two appointments at the same time: the starts of their lines up to the
            // customer's name decide most of them; the whole lines the others.
            m_records.unpackInto(m_keys[first].at, m_a);
            m_records.unpackInto(m_keys[first + 1].at, m_b);
            int order = compareStarts(m_a.view(), m_b.view());
            if (order == 0) {
                agendaLineInto(m_a.view(), m_first);
                agendaLineInto(m_b.view(), m_second);
                order = lessByAgendaOrder(m_second, m_first) ? 1 : 0;
            }
            if (order > 0)
                std::swap(m_keys[first].at, m_keys[first + 1].at);
        } else if (end - first > 2) {
            std::vector<std::pair<QString, int>> tied;
            tied.reserve(end - first);
            for (std::size_t i = first; i < end; ++i)
                tied.emplace_back(lineOfAdded(m_keys[i].at), m_keys[i].at);
            // Stable: equal lines keep the order in which they were added.
            std::stable_sort(tied.begin(), tied.end(), [](const auto &x, const auto &y) {
                return lessByAgendaOrder(x.first, y.first);
            });
            for (std::size_t i = first; i < end; ++i)
                m_keys[i].at = tied[i - first].second;
        }
        first = end;
    }
    m_order.clear();
    m_order.reserve(m_keys.size());
    int widest = 0;
    for (const Key &k : m_keys) {
        if (k.at == m_widestRow)
            widest = int(m_order.size());
        m_order.push_back(k.at);
    }
    m_widestRow = widest;
    m_keys.clear();
}

QString AgendaList::line(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return lineOfAdded(m_order[std::size_t(row)]);
}

void sortAgendaLines(QStringList &lines) { std::stable_sort(lines.begin(), lines.end(), lessByAgendaOrder); }

} // namespace Imminence

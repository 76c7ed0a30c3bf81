#include "customers/CustomerLines.h"

#include "storage/SchedaTrattamento.h"
#include "ui/Amount.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

using S = TSchedaCliente;

inline bool blankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The bytes of a field's text without the blanks at its ends, as RecordView::text decodes them.
inline std::string_view trimmedBytes(RecordView r, const Field &f) { return r.trimmedBytes(f); }

// A column: the trimmed field cut to `width` bytes and padded with blanks.
inline char *column(char *out, RecordView r, const Field &f, int width)
{
    const std::string_view b = trimmedBytes(r, f);
    const std::size_t n = std::min(b.size(), std::size_t(width));
    std::memcpy(out, b.data(), n);
    std::memset(out + n, ' ', std::size_t(width) - n);
    return out + width;
}

inline char *literal(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The longest customer line: the fixed columns and the last field at its longest.
constexpr int kFixedPart = 26 + 7 + 15 + 2 + 25 + 8 + 30 + 2;
constexpr int kMaxLineBytes = kFixedPart + 250;

// Writes the Windows-1252 bytes of a customer line at `out`; returns their number. Every character of
// a line is one byte, so the bytes decode to the line and compare as it does.
int customerLineBytes(RecordView c, CustomerLines::Kind kind, char *out)
{
    char *p = column(out, c, S::Cliente, 26);
    p = literal(p, "  Tel. ");
    p = column(p, c, S::Recapito, 15);
    p = literal(p, "  ");
    p = column(p, c, S::Occupazione, 25);
    p = literal(p, "  Prod. ");
    p = column(p, c, S::Prodotti, 30);
    p = literal(p, "  ");
    const std::string_view last =
        trimmedBytes(c, kind == CustomerLines::Kind::Search ? S::Note : S::Questioni);
    std::memcpy(p, last.data(), last.size());
    return int(p - out) + int(last.size());
}

// Writes the Windows-1252 bytes of a treatment line ("€" is one byte there too); returns their number.
constexpr int kFixedTreatmentPart = 6 + 10 + 8 + 5 + 12 + 50 + 16 + 28 + 11;
constexpr int kMaxTreatmentBytes = kFixedTreatmentPart + 15;
static_assert(kMaxTreatmentBytes <= kMaxLineBytes);

int treatmentLineBytes(RecordView t, char *out)
{
    using T = TSchedaTrattamento;
    char *p = literal(out, "Data: ");
    p = column(p, t, T::Data, 10);
    p = literal(p, "   Ora: ");
    p = column(p, t, T::Ora, 5);
    p = literal(p, "   Servizi: ");
    p = column(p, t, T::Trattamenti, 50);
    p = literal(p, "  Parrucchiere: ");
    p = column(p, t, T::Parrucchiere, 28);
    p = literal(p, "  Costo: \x80 ");
    const std::string_view amount = trimmedBytes(t, T::Importo);
    std::memcpy(p, amount.data(), amount.size());
    return int(p - out) + int(amount.size());
}

// The order of the case-insensitive sort on bytes: each byte's rank among the characters the bytes
// stand for, with A to Z folded onto a to z. Comparing ranks compares the folded characters.
const std::array<unsigned char, 256> &sortRanks()
{
    static const std::array<unsigned char, 256> ranks = [] {
        const std::array<char16_t, 256> &chars = Win1252::characters();
        std::array<char16_t, 256> folded{};
        for (int b = 0; b < 256; ++b)
            folded[std::size_t(b)] = (b >= 'A' && b <= 'Z') ? char16_t(b - 'A' + 'a') : chars[std::size_t(b)];
        std::array<char16_t, 256> distinct = folded;
        std::sort(distinct.begin(), distinct.end());
        const auto end = std::unique(distinct.begin(), distinct.end());
        std::array<unsigned char, 256> r{};
        for (int b = 0; b < 256; ++b)
            r[std::size_t(b)] =
                static_cast<unsigned char>(std::lower_bound(distinct.begin(), end, folded[std::size_t(b)]) -
                                           distinct.begin());
        return r;
    }();
    return ranks;
}

} // namespace

namespace CustomerLines {

QString searchLine(RecordView customer)
{
    char bytes[kMaxLineBytes];
    return Win1252::decode(bytes, customerLineBytes(customer, Kind::Search, bytes));
}

QString recontactLine(RecordView customer)
{
    char bytes[kMaxLineBytes];
    return Win1252::decode(bytes, customerLineBytes(customer, Kind::Recontact, bytes));
}

QString treatmentLine(RecordView treatment)
{
    char bytes[kMaxTreatmentBytes];
    return Win1252::decode(bytes, treatmentLineBytes(treatment, bytes));
}

double treatmentAmount(RecordView treatment, bool *ok)
{
    // Up to 15 digits with at most one comma among or after them: the value is the digits as a whole
    // number divided by a power of ten, both exact in a double, and a division of exact numbers is
    // rounded as the reading of the decimal text is. Any other text is read by Amount::parse.
    const std::string_view text = trimmedBytes(treatment, TSchedaTrattamento::Importo);
    quint64 digits = 0;
    int count = 0, decimals = -1;
    bool plain = !text.empty();
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + quint64(c - '0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else if (c == ',' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            plain = false;
            break;
        }
    }
    if (!plain || count > 15)
        return Amount::parse(treatment.text(TSchedaTrattamento::Importo), ok);
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (ok)
        *ok = true;
    return double(digits) / kPowers[std::max(decimals, 0)];
}

void KeptLines::grow(qsizetype capacity)
{
    if (capacity <= m_capacity)
        return;
    auto bigger = std::make_unique_for_overwrite<char[]>(std::size_t(capacity));
    if (m_size > 0)
        std::memcpy(bigger.get(), m_bytes.get(), std::size_t(m_size));
    m_bytes = std::move(bigger);
    m_capacity = capacity;
}

void KeptLines::reserve(int records)
{
    m_starts.reserve(std::size_t(std::max(records, 0)));
    // A guess of a usual line: the fixed columns and a short last piece; the buffer grows as needed.
    const int usual = m_kind == Kind::Treatment ? kFixedTreatmentPart + 8 : kFixedPart + 40;
    grow(qsizetype(std::max(records, 0)) * usual + kMaxLineBytes);
}

void KeptLines::add(RecordView record)
{
    if (m_capacity - m_size < kMaxLineBytes)
        grow(std::max(m_capacity * 2, m_size + kMaxLineBytes));
    char *out = m_bytes.get() + m_size;
    const int length =
        m_kind == Kind::Treatment ? treatmentLineBytes(record, out) : customerLineBytes(record, m_kind, out);
    if (length > m_widest) {
        m_widest = length;
        m_widestRow = count();
    }
    m_starts.push_back(m_size);
    m_size += length;
}

void KeptLines::sort()
{
    const int n = count();
    const std::array<unsigned char, 256> &rank = sortRanks();
    const char *bytes = m_bytes.get();
    const auto lineOf = [this, bytes, n](int i) {
        const qsizetype end = i + 1 < n ? m_starts[std::size_t(i) + 1] : m_size;
        return std::string_view(bytes + m_starts[std::size_t(i)], std::size_t(end - m_starts[std::size_t(i)]));
    };
    // The first eight ranks of each line, packed into a number that orders as they do, settle most
    // comparisons; only lines that share them are compared further. A shorter line is padded with the
    // lowest rank, so it never orders after a line it begins.
    std::vector<quint64> heads(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const std::string_view l = lineOf(i);
        quint64 head = 0;
        for (std::size_t k = 0; k < 8; ++k)
            head = (head << 8) | (k < l.size() ? rank[static_cast<unsigned char>(l[k])] : 0u);
        heads[std::size_t(i)] = head;
    }
    m_order.resize(std::size_t(n));
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        if (heads[std::size_t(a)] != heads[std::size_t(b)])
            return heads[std::size_t(a)] < heads[std::size_t(b)];
        const std::string_view la = lineOf(a), lb = lineOf(b);
        const std::size_t common = std::min(la.size(), lb.size());
        for (std::size_t k = 8; k < common; ++k) {
            const unsigned char ra = rank[static_cast<unsigned char>(la[k])];
            const unsigned char rb = rank[static_cast<unsigned char>(lb[k])];
            if (ra != rb)
                return ra < rb;
        }
        return la.size() < lb.size();
    });
    // The widest row is named in the sorted order.
    for (int row = 0; row < n; ++row)
        if (m_order[std::size_t(row)] == m_widestRow) {
            m_widestRow = row;
            break;
        }
}

QString KeptLines::line(int row) const
{
    const int n = count();
    const int i = m_order.empty() ? row : m_order[std::size_t(row)];
    const qsizetype begin = m_starts[std::size_t(i)];
    const qsizetype end = i + 1 < n ? m_starts[std::size_t(i) + 1] : m_size;
    return Win1252::decode(m_bytes.get() + begin, int(end - begin));
}

void customerOfLine(const QString &chosenLine, Kind kind, std::optional<Chosen<TSchedaCliente>> &found)
{
    // The chosen line is compared as bytes with every record's line: the code page gives every
    // character one byte and every byte one character, so equal bytes are equal lines. A line holding
    // a character the code page cannot hold is no record's line.
    const QString wanted = Text::trim(chosenLine);
    const QByteArray wantedBytes = Win1252::encode(wanted);
    if (Win1252::decode(wantedBytes) != wanted)
        return;
    const std::string_view key(wantedBytes.constData(), std::size_t(wantedBytes.size()));
    RecordFile file = RecordFile::open<TSchedaCliente>();
    char bytes[kMaxLineBytes];
    file.readInOrder([&](RecordView v, int position) {
        int length = customerLineBytes(v, kind, bytes);
        int begin = 0;
        while (begin < length && blankByte(bytes[begin]))
            ++begin;
        while (length > begin && blankByte(bytes[length - 1]))
            --length;
        if (std::string_view(bytes + begin, std::size_t(length - begin)) == key)
            found = Chosen<TSchedaCliente>{TSchedaCliente(v), position};
    });
    file.close();
}

} // namespace CustomerLines

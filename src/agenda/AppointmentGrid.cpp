#include "agenda/AppointmentGrid.h"

#include "agenda/Imminence.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/Win1252.h"
#include "ui/ArchiveAccess.h"

#include <QCollator>

#include <cstring>
#include <vector>

#include <algorithm>
#include <numeric>

namespace {

using C = TExportFrame::Column;

const QList<C> &columns()
{
    static const QList<C> list{
        {QStringLiteral("Data appuntamento"), 140, QStringLiteral("Data appuntamento"), 180},
        {QStringLiteral("Ora"), 100, QStringLiteral("Ora"), 150},
        {QStringLiteral("Parrucchiere"), 200, QStringLiteral("Parrucchiere"), 280},
        {QStringLiteral("Trattamenti richiesti"), 300, QStringLiteral("Trattamenti richiesti"), 400},
        {QStringLiteral("Dettagli"), 300, QStringLiteral("Dettagli"), 400},
        {QStringLiteral("Cliente"), 250, QStringLiteral("Cliente"), 300},
        {QStringLiteral("Telefono"), 150, QStringLiteral("Telefono"), 200},
        {QStringLiteral("Cellulare"), 150, QStringLiteral("Cellulare"), 200},
        {QStringLiteral("E-mail"), 200, QStringLiteral("E-mail"), 250},
        {QStringLiteral("Modalità di pagamento"), 250, QStringLiteral("Modalità di pagamento"), 300},
        {QStringLiteral("Importo"), 180, QStringLiteral("Importo"), 200},
        {QStringLiteral("Impegno assolto"), 150, QStringLiteral("Impegno assolto"), 200},
        {QStringLiteral("Note"), 300, QStringLiteral("Note"), 400},
        {QStringLiteral("Codice univoco"), 150, QStringLiteral("Codice univoco"), 150},
    };
    return list;
}

// A code of digits only, at most 16 of them, packed so that the numbers order as the texts do: each
// digit d is d + 1 in base 11 and a missing digit 0, so a shorter code that starts another comes
// first. Codes are year, month, day, hour and minutes: 12 digits at most.
bool packedDigits(const QString &s, quint64 *key)
{
    if (s.size() > 16)
        return false;
    quint64 v = 0;
    for (qsizetype i = 0; i < 16; ++i) {
        unsigned digit = 0;
        if (i < s.size()) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            digit = unsigned(c - u'0') + 1;
        }
        v = v * 11 + digit;
    }
    *key = v;
    return true;
}

// Texts that recur from record to record (dates, times, hairdressers, treatments, payment methods,
// amounts, the fulfilled flag) are decoded once and shared between the cells that show them: a
// small table remembers the last text met for each hash of its bytes. (Names and numbers recur less
// closely: a table large enough for them costs more in cache misses than it saves.)
class Shared {
public:
    explicit Shared(std::size_t size) : m_slots(size) {}

    QString text(const Imminence::Bytes &b)
    {
        if (b.n == 0)
            return QString();
        if (b.n > MaxBytes)
            return decode(b);
        unsigned h = 2166136261u;
        for (int i = 0; i < b.n; ++i)
            h = (h ^ b.p[i]) * 16777619u;
        Slot &slot = m_slots[h % m_slots.size()];
        if (slot.n != b.n || std::memcmp(slot.bytes, b.p, std::size_t(b.n)) != 0) {
            slot.n = b.n;
            std::memcpy(slot.bytes, b.p, std::size_t(b.n));
            slot.text = decode(b);
        }
        return slot.text;
    }

private:
    static constexpr int MaxBytes = 48;
    static QString decode(const Imminence::Bytes &b)
    {
        return Win1252::decode(reinterpret_cast<const char *>(b.p), b.n);
    }
    struct Slot {
        int n = -1;
        unsigned char bytes[MaxBytes];
        QString text;
    };
    std::vector<Slot> m_slots;
};

// The rows being filled with the order key of each row's code, taken while the row is made.
class CodeOrder {
public:
    void add(QStringList row, const QString &code)
    {
        Key key;
        key.row = m_rows.size();
        key.digits = packedDigits(code, &key.packed);
        m_keys.push_back(key);
        m_rows.push_back(std::move(row));
    }
    std::size_t count() const { return m_rows.size(); }

    // The rows by their code, ascending, compared as the locale does and ignoring letter case; rows
    // with equal codes keep their reading order.
    std::vector<QStringList> take(int codeColumn)
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Codes of digits compare as their packed numbers: the locale orders digit strings digit
        // by digit with a shorter start first, as those numbers do. Only other codes need the
        // collator, which would make a grid of 200,000 rows slow to sort.
        std::stable_sort(m_keys.begin(), m_keys.end(), [&](const Key &x, const Key &y) {
            if (x.digits && y.digits)
                return x.packed < y.packed;
            return collator.compare(m_rows[x.row].value(codeColumn), m_rows[y.row].value(codeColumn)) < 0;
        });
        std::vector<QStringList> sorted;
        sorted.reserve(m_rows.size());
        for (const Key &k : m_keys)
            sorted.push_back(std::move(m_rows[k.row]));
        m_rows.clear();
        m_keys.clear();
        return sorted;
    }

private:
    struct Key {
        quint64 packed;
        bool digits;
        std::size_t row;
    };
    std::vector<QStringList> m_rows;
    std::vector<Key> m_keys;
};

} // namespace

TAppointmentGrid::TAppointmentGrid(QWidget *owner, const Settings &settings,
                                   const QList<int> &editableColumns)
    : TExportFrame(owner, settings, columns())
{
    setEditableColumns(editableColumns);
}

void TAppointmentGrid::FormShow()
{
    using A = TSchedaAppuntamento;
    CodeOrder rows;
    const int columnCount = records()->columnCount();
    Shared dates(256), times(256), hairdressers(256), treatments(256), payments(256), amounts(256), flags(16);
    // A failure of the archive ends the filling silently; the rows read so far are shown.
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<A>();
        file.readInOrder([&](RecordView r, int) {
            if (takes(r) != Take::Yes)
                return;
            const auto field = [&r](const Field &f) { return Imminence::trimmedBytes(r, f); };
            QStringList cells(columnCount);
            cells[0] = QString::number(rows.count() + 1);
            cells[1] = dates.text(field(A::Data));
            cells[2] = times.text(field(A::Ora));
            cells[3] = hairdressers.text(field(A::Tipologia));
            cells[4] = treatments.text(field(A::Causale));
            cells[5] = r.text(A::Dettagli);
            cells[6] = r.text(A::Contatto);
            cells[7] = r.text(A::Tel);
            cells[8] = r.text(A::Cel);
            cells[9] = r.text(A::Email);
            cells[10] = payments.text(field(A::Luogo));
            cells[11] = amounts.text(field(A::Importo));
            cells[12] = flags.text(field(A::Ottemperata));
            cells[13] = r.text(A::Note);
            const QString code = Imminence::code(r);
            cells[CodeColumn] = code;
            rows.add(std::move(cells), code);
        });
        file.close();
    });
    records()->setRows(rows.take(CodeColumn));
}

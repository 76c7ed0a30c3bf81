#include "agenda/AppointmentGrid.h"

#include "agenda/Imminence.h"
#include "appointments/ExpScadenzario.h"
#include "storage/PackedRecords.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "ui/ArchiveAccess.h"

#include <QCollator>
#include <QHash>

#include <memory>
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
bool packedDigits(QStringView s, quint64 *key)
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

// The packed code of an appointment read straight from its bytes, when its date is "dd/mm/yyyy" and
// its code is made of digits only (year, month and day of the date, hour and minutes trimmed): the
// same number packedDigits gives for that code. False otherwise.
bool packedCode(const RecordView &appointment, quint64 *key)
{
    using A = TSchedaAppuntamento;
    const Imminence::Bytes date = Imminence::trimmedBytes(appointment, A::Data);
    if (date.n != 10)
        return false;
    const Imminence::Bytes hour = Imminence::trimmedBytes(appointment, A::OreApp);
    const Imminence::Bytes minutes = Imminence::trimmedBytes(appointment, A::MinutiApp);
    unsigned char digits[16];
    int n = 0;
    for (int i : {6, 7, 8, 9, 3, 4, 0, 1})
        digits[n++] = date.p[i];
    for (const Imminence::Bytes &b : {hour, minutes})
        for (int i = 0; i < b.n && n < 16; ++i)
            digits[n++] = b.p[i];
    if (hour.n + minutes.n > 8)
        return false;
    quint64 v = 0;
    for (int i = 0; i < 16; ++i) {
        unsigned digit = 0;
        if (i < n) {
            if (digits[i] < '0' || digits[i] > '9')
                return false;
            digit = unsigned(digits[i] - '0') + 1;
        }
        v = v * 11 + digit;
    }
    *key = v;
    return true;
}

// The order of the rows: by the code of each record taken, ascending, compared as the locale does
// and ignoring letter case; rows with equal codes keep their reading order.
class CodeOrder {
public:
    void reserve(int rows) { m_keys.reserve(std::size_t(std::max(rows, 0))); }

    // A code made of digits only, already packed.
    void addPacked(quint64 packed)
    {
        Key key;
        key.row = quint32(m_keys.size());
        key.digits = true;
        key.packed = packed;
        m_keys.push_back(key);
    }

    void add(QStringView code)
    {
        Key key;
        key.row = quint32(m_keys.size());
        key.digits = packedDigits(code, &key.packed);
        if (!key.digits)
            m_texts.insert(key.row, code.toString());
        m_keys.push_back(key);
    }

    // The reading position of each row in code order.
    std::vector<int> take()
    {
        if (m_texts.isEmpty()) {
            // Codes of digits only compare as their packed numbers (the locale orders digit strings
            // digit by digit with a shorter start first, as those numbers do); the reading position
            // settles equal codes.
            std::sort(m_keys.begin(), m_keys.end(), [](const Key &x, const Key &y) {
                return x.packed != y.packed ? x.packed < y.packed : x.row < y.row;
            });
        } else {
            QCollator collator;
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            std::stable_sort(m_keys.begin(), m_keys.end(), [&](const Key &x, const Key &y) {
                if (x.digits && y.digits)
                    return x.packed < y.packed;
                return collator.compare(textOf(x), textOf(y)) < 0;
            });
        }
        std::vector<int> order;
        order.reserve(m_keys.size());
        for (const Key &k : m_keys)
            order.push_back(int(k.row));
        m_keys.clear();
        m_texts.clear();
        return order;
    }

private:
    struct Key {
        quint64 packed = 0;
        quint32 row = 0;
        bool digits = false;
    };
    // The code of a row: the digits its packed key was made from, or the text kept for it.
    QString textOf(const Key &k) const
    {
        if (!k.digits)
            return m_texts.value(k.row);
        QString s;
        quint64 v = k.packed;
        for (int i = 0; i < 16; ++i, v /= 11)
            if (v % 11)
                s.prepend(QChar(u'0' + char16_t(v % 11 - 1)));
        return s;
    }
    std::vector<Key> m_keys;
    QHash<quint32, QString> m_texts; // the codes that are not made of digits only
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
    CodeOrder codes;
    auto taken = std::make_shared<PackedRecords<A>>();
    // A failure of the archive ends the filling silently; the rows read so far are shown.
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<A>();
        const int total = file.count();
        taken->reserve(total);
        codes.reserve(total);
        file.readInOrder([&](RecordView r, int) {
            if (takes(r) != Take::Yes)
                return;
            taken->append(r);
            quint64 packed = 0;
            if (packedCode(r, &packed)) {
                codes.addPacked(packed);
            } else {
                QChar code[16];
                codes.add(QStringView(code, Imminence::codeInto(r, code)));
            }
        });
        file.close();
    });
    // A row's texts are made when the row is first shown or exported; its number is its place in
    // the reading order.
    const std::vector<int> order = codes.take();
    // Each row's record is unpacked in turn into one buffer; every field is kept, so nothing of the
    // previous row stays in it.
    auto appointment = std::make_shared<A>();
    records()->setLazyRows(int(order.size()), [taken, order, appointment](int row, Cells &cells) {
        const int at = order[std::size_t(row)];
        taken->unpackInto(at, *appointment);
        const RecordView r = appointment->view();
        cells.number(0, at + 1);
        TfrmExpScadenzario::appointmentCells(r, cells);
        QChar code[16];
        cells.text(CodeColumn, QStringView(code, Imminence::codeInto(r, code)));
    });
}

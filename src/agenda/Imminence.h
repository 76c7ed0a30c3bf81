#pragma once

#include "storage/PackedRecords.h"
#include "storage/Record.h"
#include "storage/SchedaAppuntamento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <vector>

// The rules the agenda and its grids share: when an appointment is imminent, its code, and the
// agenda line that shows it. No widgets here.
namespace Imminence {

enum class State {
    Imminent,
    NotImminent,
    Unreadable, // the date or the notice days cannot be read: the record is left out
};

// Imminent when the date minus the notice days is not after `today` (no lower bound: a past
// appointment stays imminent) and the trimmed fulfilled flag is exactly "No".
State of(const RecordView &appointment, const QDate &today);

// A field's bytes with the blanks at both ends left out, as stored (Windows-1252), not decoded.
struct Bytes {
    const unsigned char *p;
    int n;
};
Bytes trimmedBytes(const RecordView &v, const Field &f);

// Year, month and day of the trimmed date, then the trimmed hour and minutes, joined and trimmed:
// "202503070930" for 07/03/2025 at 09:30.
QString code(const RecordView &appointment);
// The same code written into `out` (room for 16 characters, at most 14 used); returns its length.
int codeInto(const RecordView &appointment, QChar *out);

// The agenda line: "ID: ", the code, the date, the time, the customer cut to 30, the mobile number
// cut to 14, the treatments cut to 42 and the amount, with the fixed literals between them.
QString agendaLine(const RecordView &appointment);
// The same line written into `line`, whose room is reused.
void agendaLineInto(const RecordView &appointment, QString &line);

// The agenda's order: by the whole text, code by code, with only the letters a to z taken as A to Z;
// a text that is the start of another comes first.
bool lessByAgendaOrder(const QString &a, const QString &b);
void sortAgendaLines(QStringList &lines);

// The imminent appointments of one showing of the agenda, kept packed, in the agenda's order: the
// list makes each line from its record when the line is shown, so that 200,000 lines hold no text.
class AgendaList {
public:
    // Room for up to `appointments` (the archive's count), so that adding copies nothing again.
    void reserve(int appointments)
    {
        m_records.reserve(appointments);
        m_keys.reserve(std::size_t(std::max(appointments, 0)));
    }
    void add(const RecordView &appointment);
    // Puts the appointments in the order of their lines (lessByAgendaOrder; equal lines keep the
    // order in which they were added).
    void sort();
    int count() const { return int(m_order.size()); }
    QString line(int row) const;
    // A row whose line is the longest, 0 when there is none.
    int widestRow() const { return m_widestRow; }

private:
    QString lineOfAdded(int at) const;

    struct Key {
        quint64 k[3];
        int at;
    };
    // The fields the line shows, and those its code is made of.
    PackedRecords<TSchedaAppuntamento> m_records{
        TSchedaAppuntamento::Data,    TSchedaAppuntamento::OreApp,   TSchedaAppuntamento::MinutiApp,
        TSchedaAppuntamento::Ora,     TSchedaAppuntamento::Contatto, TSchedaAppuntamento::Cel,
        TSchedaAppuntamento::Causale, TSchedaAppuntamento::Importo};
    std::vector<Key> m_keys;
    std::vector<int> m_order;
    int m_widestRow = 0;
    int m_widestLength = -1;
    QString m_first, m_second;    // room for comparing two lines
    TSchedaAppuntamento m_a, m_b; // room for the two records compared
};

} // namespace Imminence

#pragma once

#include "storage/Record.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// The agenda's order: by the whole text, code by code, with only the letters a to z taken as A to Z;
// a text that is the start of another comes first.
bool lessByAgendaOrder(const QString &a, const QString &b);
void sortAgendaLines(QStringList &lines);

// Collects agenda lines as they are made and hands them back in the agenda's order.
class AgendaOrder {
public:
    void add(QString line);
    QStringList take();

private:
    struct Key {
        quint64 k[3];
        qsizetype at;
    };
    QStringList m_lines;
    std::vector<Key> m_keys;
};

} // namespace Imminence

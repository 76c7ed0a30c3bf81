#pragma once

#include "storage/Record.h"
#include "storage/SchedaCliente.h"
#include "ui/ListSupport.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The fixed-width lines of the customer list windows and of the treatment history, built from a
// record as stored. Columns are trimmed, padded and cut; the last piece is trimmed, at full length.
namespace CustomerLines {

// Customer search: name 26, "  Tel. ", preferred telephone 15, "  ", occupation 25, "  Prod. ",
// products 30, "  ", note.
QString searchLine(RecordView customer);
// Customers to recontact: as the search line, ending with the pending questions instead of the note.
QString recontactLine(RecordView customer);
// Treatment history: "Data: " date 10, "   Ora: " time 5, "   Servizi: " services 50,
// "  Parrucchiere: " hairdresser 28, "  Costo: € " amount.
QString treatmentLine(RecordView treatment);

// The amount of a treatment as Amount::parse reads its text; ok is false for an amount it cannot read.
// The usual amounts (digits, a comma, digits) are read from the bytes, without decoding.
double treatmentAmount(RecordView treatment, bool *ok);

// Which line a list shows: a customer's ending with the note (search) or with the pending questions
// (recontact), or a treatment's.
enum class Kind { Search, Recontact, Treatment };

// The lines of a list, kept as their Windows-1252 bytes in one buffer (a line is made into text only
// when it is shown), in the order they were added or, once sorted, in the order of
// ListSupport::sortCaseInsensitive.
class KeptLines {
public:
    explicit KeptLines(Kind kind) : m_kind(kind) {}
    void reserve(int records);
    // Adds the line of a record of the list's kind.
    void add(RecordView record);
    // Ascending, A to Z without regard to case, every other character by its code; equal lines keep
    // the order they were added in.
    void sort();
    int count() const { return int(m_starts.size()); }
    QString line(int row) const;
    // A row whose line is the longest, 0 when there is none.
    int widestRow() const { return m_widestRow; }

private:
    Kind m_kind;
    void grow(qsizetype capacity);

    std::unique_ptr<char[]> m_bytes;
    qsizetype m_size = 0, m_capacity = 0;
    std::vector<qsizetype> m_starts; // where each line begins; the last ends at m_size
    std::vector<int> m_order;        // rows in sorted order, once sorted
    int m_widestRow = 0;
    int m_widest = -1;
};

// The customer behind a chosen line of a list of `kind`, as ListSupport::recordOfLine finds it: every
// record's line compared with the chosen one, both trimmed; the last equal record in the file wins,
// and when the reading fails part-way the match found before is kept and the failure passed on.
void customerOfLine(const QString &chosenLine, Kind kind, std::optional<Chosen<TSchedaCliente>> &found);

} // namespace CustomerLines

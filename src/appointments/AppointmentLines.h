#pragma once

#include "storage/PackedRecords.h"
#include "storage/Record.h"
#include "storage/SchedaAppuntamento.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

// The fixed-width line of the appointment lists (the commitment summaries and the appointment
// search) and the tests those lists make on a record, read from the record's bytes so that a list of
// a whole archive decodes only what it shows.
namespace AppointmentLines {

// "Data: " date 10, "  Ora: " time 5, "  " treatments 42, "  Cliente: " customer 30, "  Cel. "
// mobile 14, "  Importo: € " amount trimmed at full length. Columns are trimmed, padded and cut.
QString summaryLine(RecordView appointment);
// The length of that line, without making it.
int summaryLineLength(RecordView appointment);

// The appointments of a list, kept packed with the fields their lines show; a line is made when it
// is asked for, so that a list of a whole archive holds no text.
class SummaryList {
public:
    void reserve(int appointments) { m_records.reserve(appointments); }
    void add(RecordView appointment);
    int count() const { return m_records.count(); }
    QString line(int row) const { return summaryLine(m_records.at(row).view()); }
    // A row whose line is the longest, 0 when there is none.
    int widestRow() const { return m_widestRow; }

private:
    using A = TSchedaAppuntamento;
    PackedRecords<A> m_records{A::Data, A::Ora, A::Causale, A::Contatto, A::Cel, A::Importo};
    int m_widestRow = 0;
    int m_widest = -1;
};

// Whether the date column of the record's line (the date trimmed, padded and cut to 10) is `column`,
// without building the line.
bool dateColumnIs(RecordView appointment, QStringView column);

// The fulfilled flag, trimmed and compared exactly: "Sì" yes, "No" no, anything else neither.
YesNo fulfilment(RecordView appointment);

// The date of the appointment read as "dd/mm/yyyy" (a single-digit day or month is read too, as the
// program reads dates everywhere); an invalid date when the field holds anything else.
QDate date(RecordView appointment);

} // namespace AppointmentLines

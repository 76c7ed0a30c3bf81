#pragma once

#include "storage/Record.h"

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

// Whether the date column of the record's line (the date trimmed, padded and cut to 10) is `column`,
// without building the line.
bool dateColumnIs(RecordView appointment, QStringView column);

// The fulfilled flag, trimmed and compared exactly: "Sì" yes, "No" no, anything else neither.
YesNo fulfilment(RecordView appointment);

// The date of the appointment read as "dd/mm/yyyy" (a single-digit day or month is read too, as the
// program reads dates everywhere); an invalid date when the field holds anything else.
QDate date(RecordView appointment);

// One criterion of the appointment search: the text as typed, lower-cased (A to Z only) and not
// trimmed, is contained in the lower-cased field as stored.
class Criterion {
public:
    Criterion(const QString &typed, const Field &field);
    // True for a criterion that is blank after trimming: it takes no part in a search.
    bool blank() const { return m_blank; }
    bool foundIn(RecordView appointment) const;

private:
    Field m_field;
    QByteArray m_key; // the lower-cased text in Windows-1252
    bool m_blank;
    bool m_encodable; // false when the text holds a character no stored field can hold
};

} // namespace AppointmentLines

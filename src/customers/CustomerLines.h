#pragma once

#include "storage/Record.h"

#include <QString>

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

} // namespace CustomerLines

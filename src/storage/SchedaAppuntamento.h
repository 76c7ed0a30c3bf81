/*
 * Describes the appointment record layout. Each Field gives an offset and a maximum length and
 * occupies maxChars+1 bytes with its length byte. The static_assert checks at compile time that
 * the 16 fields sit back to back and fill exactly 1265 bytes.
 */
#pragma once

#include "storage/Record.h"

// The appointment card as stored in "Archivio_Appuntamenti.tsr": 16 short text fields, 1265 bytes.
class TSchedaAppuntamento : public Record<1265> {
public:
    using Record::Record;
    // Read by RecordFile::open<T>(), together with Size, to open this archive.
    static constexpr const char *FileName = "Archivio_Appuntamenti.tsr";

    static constexpr Field Data{0, 10, "Data"};
    // Each offset is the previous field's end: Data starts at 0 with 10 characters and ends at 11,
    // where OreApp begins.
    static constexpr Field OreApp{11, 2, "OreApp"};
    static constexpr Field MinutiApp{14, 2, "MinutiApp"};
    static constexpr Field Ora{17, 5, "Ora"};
    static constexpr Field Avviso{23, 3, "Avviso"};
    static constexpr Field Tipologia{27, 50, "Tipologia"};
    static constexpr Field Causale{78, 250, "Causale"};
    static constexpr Field Dettagli{329, 250, "Dettagli"};
    static constexpr Field Contatto{580, 50, "Contatto"};
    static constexpr Field Tel{631, 30, "Tel"};
    static constexpr Field Cel{662, 30, "Cel"};
    static constexpr Field Email{693, 50, "Email"};
    static constexpr Field Luogo{744, 250, "Luogo"};
    static constexpr Field Importo{995, 15, "Importo"};
    static constexpr Field Note{1011, 250, "Note"};
    static constexpr Field Ottemperata{1262, 2, "Ottemperata"};

    static constexpr std::array<Field, 16> Fields{Data,    OreApp,   MinutiApp, Ora,        Avviso, Tipologia,
                                                  Causale, Dettagli, Contatto,  Tel,        Cel,    Email,
                                                  Luogo,   Importo,  Note,      Ottemperata};
};

static_assert(contiguous(TSchedaAppuntamento::Fields, TSchedaAppuntamento::Size));

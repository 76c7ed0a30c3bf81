/*
 * Describes the customer record layout. Each Field gives an offset and a maximum length and
 * occupies maxChars+1 bytes with its length byte. The static_assert checks at compile time that
 * the 36 fields sit back to back and fill exactly 3372 bytes.
 */
#pragma once

#include "storage/Record.h"

// The customer card as stored in "Contatti.tsr": 36 short text fields, 3372 bytes.
class TSchedaCliente : public Record<3372> {
public:
    using Record::Record;
    // Read by RecordFile::open<T>(), together with Size, to open this archive.
    static constexpr const char *FileName = "Contatti.tsr";

    // Worked layout: Cliente takes bytes 0 to 50 (one length byte plus 50), so DataNasc starts at
    // 51.
    static constexpr Field Cliente{0, 50, "Cliente"};
    static constexpr Field DataNasc{51, 30, "DataNasc"};
    static constexpr Field ComuneNasc{82, 50, "ComuneNasc"};
    static constexpr Field ProvNasc{133, 2, "ProvNasc"};
    // Sesso holds at most one character in two bytes, so Recapito starts at 138.
    static constexpr Field Sesso{136, 1, "Sesso"};
    static constexpr Field Recapito{138, 50, "Recapito"};
    static constexpr Field IndirizzoRes{189, 50, "IndirizzoRes"};
    static constexpr Field ProvRes{240, 2, "ProvRes"};
    static constexpr Field ComuneRes{243, 50, "ComuneRes"};
    static constexpr Field CapRes{294, 5, "CapRes"};
    static constexpr Field Estremi{300, 250, "Estremi"};
    static constexpr Field TelCasa{551, 30, "TelCasa"};
    static constexpr Field TelUff{582, 30, "TelUff"};
    static constexpr Field TelCel{613, 30, "TelCel"};
    static constexpr Field Fax{644, 30, "Fax"};
    static constexpr Field Email{675, 50, "Email"};
    static constexpr Field CodFisc{726, 16, "CodFisc"};
    static constexpr Field Carta{743, 30, "Carta"};
    static constexpr Field ScadeCarta{774, 30, "ScadeCarta"};
    static constexpr Field PartitaIva{805, 11, "PartitaIva"};
    static constexpr Field Iban{817, 27, "Iban"};
    static constexpr Field Documento{845, 120, "Documento"};
    static constexpr Field Occupazione{966, 50, "Occupazione"};
    static constexpr Field Civile{1017, 50, "Civile"};
    static constexpr Field Titoli{1068, 120, "Titoli"};
    static constexpr Field Prodotti{1189, 120, "Prodotti"};
    static constexpr Field Zona{1310, 50, "Zona"};
    static constexpr Field Questioni{1361, 250, "Questioni"};
    static constexpr Field Note{1612, 250, "Note"};
    static constexpr Field Ricontatta{1863, 2, "Ricontatta"};
    // The three File fields and the three Desc fields follow one another at 251 bytes each, ending
    // at 3121+251 = 3372, the record size.
    static constexpr Field File01{1866, 250, "File01"};
    static constexpr Field File02{2117, 250, "File02"};
    static constexpr Field File03{2368, 250, "File03"};
    static constexpr Field Desc01{2619, 250, "Desc01"};
    static constexpr Field Desc02{2870, 250, "Desc02"};
    static constexpr Field Desc03{3121, 250, "Desc03"};

    // The order of this array must match the offsets, since contiguous() walks it in order and
    // fails on any gap or swap.
    static constexpr std::array<Field, 36> Fields{
        Cliente,   DataNasc, ComuneNasc, ProvNasc,   Sesso,  Recapito,   IndirizzoRes, ProvRes,
        ComuneRes, CapRes,   Estremi,    TelCasa,    TelUff, TelCel,     Fax,          Email,
        CodFisc,   Carta,    ScadeCarta, PartitaIva, Iban,   Documento,  Occupazione,  Civile,
        Titoli,    Prodotti, Zona,       Questioni,  Note,   Ricontatta, File01,       File02,
        File03,    Desc01,   Desc02,     Desc03};
};

static_assert(contiguous(TSchedaCliente::Fields, TSchedaCliente::Size));

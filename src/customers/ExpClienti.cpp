/*
 * Shows the customer archive in an export grid for TExportFrame to write: columns() gives the 25
 * headings and widths, exportSettings() the window's names and captions, and FormShow fills one
 * row per customer record through fillFromArchive. The cell numbers in FormShow and in
 * setEditableColumns count from 1 in the order of columns(), so a column added or moved must
 * change the list, the cell calls and the editable set together.
 */
#include "customers/ExpClienti.h"

#include "storage/SchedaCliente.h"

namespace {

using C = TExportFrame::Column;

// Columns 1 to 25: grid heading and width, then heading and width in the file.
const QList<C> &columns()
{
    // Built once on the first call and returned by reference, so the frame reads the same list
    // each time. Grid and file widths differ for some columns: the birth date is 120 wide in the
    // grid and 200 in the file.
    static const QList<C> list{
        {QStringLiteral("Cognome e nome"), 250, QStringLiteral("Cognome e nome"), 250},
        {QStringLiteral("Data di nascita"), 120, QStringLiteral("Data di nascita"), 200},
        {QStringLiteral("Comune / Stato estero di nascita"), 250, QStringLiteral("Comune di nascita"), 250},
        {QStringLiteral("Tel. preferenziale"), 200, QStringLiteral("Tel. preferenziale"), 250},
        {QStringLiteral("Indirizzo di residenza"), 250, QStringLiteral("Indirizzo di residenza"), 300},
        {QStringLiteral("Comune di residenza"), 250, QStringLiteral("Comune di residenza"), 250},
        {QStringLiteral("Modalità di pagamento"), 250, QStringLiteral("Modalità di pagamento"), 250},
        {QStringLiteral("Tel. casa"), 200, QStringLiteral("Tel. casa"), 250},
        {QStringLiteral("Tel. ufficio"), 200, QStringLiteral("Tel. ufficio"), 250},
        {QStringLiteral("Tel. cellulare"), 200, QStringLiteral("Tel. cellulare"), 250},
        {QStringLiteral("PEC"), 200, QStringLiteral("PEC"), 250},
        {QStringLiteral("E-mail"), 250, QStringLiteral("E-mail"), 250},
        {QStringLiteral("Codice fiscale"), 150, QStringLiteral("Codice fiscale"), 250},
        {QStringLiteral("Partita IVA"), 150, QStringLiteral("Partita IVA"), 250},
        {QStringLiteral("Carta di credito n."), 250, QStringLiteral("Carta di credito n."), 300},
        {QStringLiteral("Scadenza"), 160, QStringLiteral("Scadenza"), 150},
        {QStringLiteral("IBAN"), 250, QStringLiteral("IBAN"), 300},
        {QStringLiteral("Estremi documento"), 280, QStringLiteral("Estremi documento"), 280},
        {QStringLiteral("Occupazione"), 250, QStringLiteral("Occupazione"), 250},
        {QStringLiteral("Stato civile"), 250, QStringLiteral("Stato civile"), 250},
        {QStringLiteral("Titoli e qualifiche"), 280, QStringLiteral("Titoli e qualifiche"), 280},
        {QStringLiteral("Prodotti e servizi di interesse"), 300,
         QStringLiteral("Prodotti e servizi di interesse"), 300},
        {QStringLiteral("Zona"), 250, QStringLiteral("Zona"), 250},
        {QStringLiteral("Questioni in sospeso"), 300, QStringLiteral("Questioni in sospeso"), 300},
        {QStringLiteral("Note"), 350, QStringLiteral("Note"), 300},
    };
    return list;
}

// The six strings fill TExportFrame::Settings in its declared order; the caption's leading space
// is kept as written, and the export file is named Contatti.xls.
TExportFrame::Settings exportSettings()
{
    return {QStringLiteral("TfrmExpClienti"),
            QStringLiteral(" Esporta archivio clienti in Microsoft Excel"),
            QStringLiteral("Esporta archivio clienti in Microsoft Excel"),
            QStringLiteral("Esportazione archivio clienti in Excel"),
            QStringLiteral("Contatti.xls"),
            QStringLiteral("Riepilogo Contatti")};
}

} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget *owner) : TExportFrame(owner, exportSettings(), columns())
{
    // With the numbering of columns(), these are the residence town, VAT number, card expiry,
    // IBAN, document, occupation, titles, pending questions and note.
    setEditableColumns({6, 14, 16, 17, 18, 19, 21, 24, 25});
}

void TfrmExpClienti::FormShow()
{
    using S = TSchedaCliente;
    // Returning RowAction::Add for each record, with Rows::OnePerRecord, gives one row per
    // customer with none left out.
    fillFromArchive<S>(Rows::OnePerRecord, [](const RecordView &r, Cells &cells) {
        // Town and province are joined with one space whatever they hold, as the grid shows them.
        cells.field(1, r, S::Cliente);
        cells.field(2, r, S::DataNasc);
        cells.joined(3, r, S::ComuneNasc, S::ProvNasc);
        cells.field(4, r, S::Recapito);
        cells.field(5, r, S::IndirizzoRes);
        cells.joined(6, r, S::ComuneRes, S::ProvRes);
        // Column 7, headed as the payment method, is filled from the Estremi field.
        cells.field(7, r, S::Estremi);
        cells.field(8, r, S::TelCasa);
        cells.field(9, r, S::TelUff);
        cells.field(10, r, S::TelCel);
        // Column 11, headed PEC, is filled from the Fax field.
        cells.field(11, r, S::Fax);
        cells.field(12, r, S::Email);
        cells.field(13, r, S::CodFisc);
        cells.field(14, r, S::PartitaIva);
        cells.field(15, r, S::Carta);
        cells.field(16, r, S::ScadeCarta);
        cells.field(17, r, S::Iban);
        cells.field(18, r, S::Documento);
        cells.field(19, r, S::Occupazione);
        cells.field(20, r, S::Civile);
        cells.field(21, r, S::Titoli);
        cells.field(22, r, S::Prodotti);
        cells.field(23, r, S::Zona);
        cells.field(24, r, S::Questioni);
        cells.field(25, r, S::Note);
        return RowAction::Add;
    });
}

/*
 * Describes the appointment export for TExportFrame: thirteen columns with grid and file widths,
 * the window's texts and file name, and how one record fills a row. FormShow reads the archive
 * through fillFromArchive and adds one row per record with appointmentCells. Column numbers there
 * must follow the order of columns().
 */
#include "appointments/ExpScadenzario.h"

#include "storage/SchedaAppuntamento.h"

namespace {

using C = TExportFrame::Column;

// Columns 1 to 13: grid heading and width, then heading and width in the file.
const QList<C> &columns()
{
    // Built once on first use and then shared. Every file width is larger than its grid width; for
    // example, the date column is 130 in the grid and 180 in the file.
    static const QList<C> list{
        {QStringLiteral("Data appuntamento"), 130, QStringLiteral("Data appuntamento"), 180},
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
    };
    return list;
}

TExportFrame::Settings exportSettings()
{
    // The values are positional, in the order of TExportFrame::Settings: the first is the window's
    // class name, and the fifth is the file name written.
    return {QStringLiteral("TfrmExpScadenzario"),
            QStringLiteral(" Esportazione archivio appuntamenti"),
            QStringLiteral("Esporta archivio appuntamenti in Microsoft Excel"),
            QStringLiteral("Esportazione archivio appuntamenti in Excel"),
            QStringLiteral("Riepilogo_Appuntamenti.xls"),
            QStringLiteral("Riepilogo Appuntamenti")};
}

} // namespace

TfrmExpScadenzario::TfrmExpScadenzario(QWidget *owner) : TExportFrame(owner, exportSettings(), columns())
{
    setEditableColumns({5, 6, 7});
}

void TfrmExpScadenzario::appointmentCells(const RecordView &r, ExportWriter::Cells &cells)
{
    using A = TSchedaAppuntamento;
    // Numbers are positions in columns(), not field order on the card: field Tipologia lands under
    // the heading Parrucchiere, and Luogo in column 10 under Modalità di pagamento.
    cells.field(1, r, A::Data);
    cells.field(2, r, A::Ora);
    cells.field(3, r, A::Tipologia);
    cells.field(4, r, A::Causale);
    cells.field(5, r, A::Dettagli);
    cells.field(6, r, A::Contatto);
    cells.field(7, r, A::Tel);
    cells.field(8, r, A::Cel);
    cells.field(9, r, A::Email);
    cells.field(10, r, A::Luogo);
    cells.field(11, r, A::Importo);
    cells.field(12, r, A::Ottemperata); // the stored text itself, "Sì" or "No"
    cells.field(13, r, A::Note);
}

void TfrmExpScadenzario::FormShow()
{
    using A = TSchedaAppuntamento;
    // The lambda always returns RowAction::Add, so no record is filtered out.
    fillFromArchive<A>(Rows::OnePerRecord, [](const RecordView &r, Cells &cells) {
        appointmentCells(r, cells);
        return RowAction::Add;
    });
}

#include "appointments/ExpScadenzario.h"

#include "storage/SchedaAppuntamento.h"

namespace {

using C = TExportFrame::Column;

// Columns 1 to 13: grid heading and width, then heading and width in the file.
const QList<C> &columns()
{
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

void TfrmExpScadenzario::FormShow()
{
    using A = TSchedaAppuntamento;
    fillFromArchive<A>(Rows::OnePerRecord, [](const RecordView &r, QStringList &cells) {
        cells[1] = r.text(A::Data);
        cells[2] = r.text(A::Ora);
        cells[3] = r.text(A::Tipologia);
        cells[4] = r.text(A::Causale);
        cells[5] = r.text(A::Dettagli);
        cells[6] = r.text(A::Contatto);
        cells[7] = r.text(A::Tel);
        cells[8] = r.text(A::Cel);
        cells[9] = r.text(A::Email);
        cells[10] = r.text(A::Luogo);
        cells[11] = r.text(A::Importo);
        cells[12] = r.text(A::Ottemperata); // the stored text itself, "Sì" or "No"
        cells[13] = r.text(A::Note);
        return RowAction::Add;
    });
}

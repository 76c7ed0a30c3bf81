#include "customers/ExpClienti.h"

#include "storage/SchedaCliente.h"

namespace {

using C = TExportFrame::Column;

// Columns 1 to 25: grid heading and width, then heading and width in the file.
const QList<C> &columns()
{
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
    setEditableColumns({6, 14, 16, 17, 18, 19, 21, 24, 25});
}

void TfrmExpClienti::FormShow()
{
    using S = TSchedaCliente;
    const QChar space(QLatin1Char(' '));
    fillFromArchive<S>(Rows::OnePerRecord, [space](const RecordView &r, QStringList &cells) {
        // Town and province are joined with one space whatever they hold, as the grid shows them.
        cells[1] = r.text(S::Cliente);
        cells[2] = r.text(S::DataNasc);
        cells[3] = r.text(S::ComuneNasc) + space + r.text(S::ProvNasc);
        cells[4] = r.text(S::Recapito);
        cells[5] = r.text(S::IndirizzoRes);
        cells[6] = r.text(S::ComuneRes) + space + r.text(S::ProvRes);
        cells[7] = r.text(S::Estremi);
        cells[8] = r.text(S::TelCasa);
        cells[9] = r.text(S::TelUff);
        cells[10] = r.text(S::TelCel);
        cells[11] = r.text(S::Fax);
        cells[12] = r.text(S::Email);
        cells[13] = r.text(S::CodFisc);
        cells[14] = r.text(S::PartitaIva);
        cells[15] = r.text(S::Carta);
        cells[16] = r.text(S::ScadeCarta);
        cells[17] = r.text(S::Iban);
        cells[18] = r.text(S::Documento);
        cells[19] = r.text(S::Occupazione);
        cells[20] = r.text(S::Civile);
        cells[21] = r.text(S::Titoli);
        cells[22] = r.text(S::Prodotti);
        cells[23] = r.text(S::Zona);
        cells[24] = r.text(S::Questioni);
        cells[25] = r.text(S::Note);
        return RowAction::Add;
    });
}

/*
 * Builds the customer search window on TSearchFrame: the constructor declares ten criteria, each
 * tying a text box to a record field, and lays them out in one column. btnCercaClick keeps the
 * customer records matching all typed criteria as sorted lines and shows them; lineChosen maps a
 * double-clicked line back to its record in m_chosen. choose sets the mode in lblMemory before the
 * window runs.
 */
#include "customers/TrovaClienti.h"

#include "customers/CustomerLines.h"
#include "storage/FieldSearch.h"
#include "ui/ArchiveAccess.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

using S = TSchedaCliente;

TSearchFrame::Settings settings()
{
    return {QStringLiteral("TfrmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"), QSize(900, 640),
            QStringLiteral("Riepilogo clienti in archivio")};
}

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner) : TSearchFrame(owner, settings())
{
    // Each criterion ties a text box and its companion widget member to their object names, a
    // caption, a number and the customer field it is searched in.
    const Criterion criteria[] = {
        {&txtCliente, &effCliente, "txtCliente", "effCliente", "Cognome e nome:", 50, S::Cliente},
        {&txtComuneRes, &effComuneRes, "txtComuneRes", "effComuneRes", "Comune di residenza:", 50,
         S::ComuneRes},
        {&txtPartitaIva, &effPartitaIva, "txtPartitaIva", "effPartitaIva", "Partita IVA:", 11, S::PartitaIva},
        {&txtCodFisc, &effCodFisc, "txtCodFisc", "effCodFisc", "Codice fiscale:", 16, S::CodFisc},
        {&txtDocumento, &effDocumento, "txtDocumento", "effDocumento", "Estremi documento:", 120,
         S::Documento},
        {&txtOccupazione, &effOccupazione, "txtOccupazione", "effOccupazione", "Occupazione:", 50,
         S::Occupazione},
        {&txtProdotti, &effProdotti, "txtProdotti", "effProdotti", "Prodotti e servizi di interesse:", 120,
         S::Prodotti},
        {&txtZona, &effZona, "txtZona", "effZona", "Zona di appartenenza:", 50, S::Zona},
        {&txtQuestioni, &effQuestioni, "txtQuestioni", "effQuestioni", "Questioni in sospeso:", 250,
         S::Questioni},
        {&txtNote, &effNote, "txtNote", "effNote", "Note:", 250, S::Note},
    };
    build(QStringLiteral("Digitare una o più parole consecutive presenti nelle schede da cercare nei "
                         "campi prescelti e lasciare vuoti tutti gli altri. È possibile compilare più "
                         "campi nella stessa ricerca."),
          criteria,
          // One column: captions on the left, fields on the right.
          [](int i) {
              // Rows are 42 apart from y = 84, so the tenth criterion (i = 9) sits at y = 462;
              // fields start 10 pixels right of the 250-wide captions.
              const int y = 84 + i * 42;
              return Place{QRect(24, y, 250, 24), QRect(284, y, 560, 24)};
          });
}

std::optional<Chosen<TSchedaCliente>> TfrmTrovaClienti::choose(QWidget *owner, const QString &mode)
{
    TfrmTrovaClienti dlg(owner);
    // The mode must be set before exec, because lineChosen reads it from lblMemory when a line is
    // picked.
    dlg.lblMemory->setText(mode);
    dlg.exec();
    return dlg.chosen();
}

void TfrmTrovaClienti::btnCercaClick()
{
    // The typed criteria are read once, before the archive is opened.
    const std::vector<FieldCriterion> criteria = typedCriteria();

    // The customers found are kept as the bytes of their lines, sorted once; each line is made into
    // text when it is shown.
    auto found = std::make_shared<CustomerLines::KeptLines>(CustomerLines::Kind::Search);
    const bool read = ArchiveAccess::run(this, OnFailure::PlainBox, [&] {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        lstRecords->clear();
        // Room is reserved for every record, though only the matching ones are added.
        found->reserve(file.count());
        file.readInOrder([&](RecordView v, int) {
            // A record is kept only when every criterion is found in it; with no criteria typed,
            // each record is kept.
            for (const FieldCriterion &c : criteria)
                if (!c.foundIn(v))
                    return;
            found->add(v);
        });
        file.close();
    });
    // On a failed read the lines gathered so far are dropped and searchFailed runs instead of the
    // results.
    if (!read) {
        searchFailed();
        return;
    }
    found->sort();
    // The row callback holds the shared lines, so they outlive this method for as long as the list
    // shows them.
    lstRecords->setLines(
        found->count(), [found](int row) { return found->line(row); }, found->widestRow());
    showResults();
}

void TfrmTrovaClienti::lineChosen(int row)
{
    // Only a search opened in a known mode picks a customer. Any failure closes the window silently;
    // a customer found before it is still picked.
    const QString mode = Text::trim(lblMemory->text());
    if (row >= 0 && (mode == QLatin1String("clienti") || mode == QLatin1String("scadenze")))
        ArchiveAccess::run(this, OnFailure::Silent, [this, row] {
            CustomerLines::customerOfLine(lstRecords->line(row), CustomerLines::Kind::Search, m_chosen);
        });
    accept();
}

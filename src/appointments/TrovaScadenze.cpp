#include "appointments/TrovaScadenze.h"

#include "appointments/AppointmentLines.h"
#include "appointments/RiepilogoImpegni.h"
#include "storage/FieldSearch.h"
#include "ui/ArchiveAccess.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

using A = TSchedaAppuntamento;

TSearchFrame::Settings settings()
{
    return {QStringLiteral("TfrmTrovaScadenze"), QStringLiteral(" Trova appuntamenti in archivio"),
            QSize(900, 640), QStringLiteral("Riepilogo appuntamenti in archivio")};
}

} // namespace

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *owner) : TSearchFrame(owner, settings())
{
    const Criterion criteria[] = {
        {&txtData, &effData, "txtData", "effData", "Data appuntamento (gg/mm/aaaa):", A::Data.maxChars,
         A::Data},
        {&txtOra, &effOra, "txtOra", "effOra", "Ora (hh:mm):", A::Ora.maxChars, A::Ora},
        {&txtTipologia, &effTipologia, "txtTipologia", "effTipologia", "Parrucchiere:", A::Tipologia.maxChars,
         A::Tipologia},
        {&txtCausale, &effCausale, "txtCausale", "effCausale", "Trattamenti richiesti:", A::Causale.maxChars,
         A::Causale},
        {&txtDettagli, &effDettagli, "txtDettagli", "effDettagli", "Dettagli:", A::Dettagli.maxChars,
         A::Dettagli},
        {&txtContatto, &effContatto, "txtContatto", "effContatto",
         "Cognome e nome cliente:", A::Contatto.maxChars, A::Contatto},
        {&txtTel, &effTel, "txtTel", "effTel", "Telefono:", A::Tel.maxChars, A::Tel},
        {&txtCel, &effCel, "txtCel", "effCel", "Cellulare:", A::Cel.maxChars, A::Cel},
        {&txtLuogo, &effLuogo, "txtLuogo", "effLuogo", "Modalità di pagamento:", A::Luogo.maxChars, A::Luogo},
        {&txtNote, &effNote, "txtNote", "effNote", "Note:", A::Note.maxChars, A::Note},
    };
    build(QStringLiteral("Digitare una o più parole consecutive presenti negli appuntamenti da cercare "
                         "nei campi prescelti e lasciare vuoti tutti gli altri. È possibile compilare "
                         "più campi nella stessa ricerca."),
          criteria,
          // Two columns of five; the Enter chain runs down the first column, then down the second.
          [](int i) {
              const int x = i < 5 ? 24 : 452;
              const int y = 84 + (i % 5) * 84;
              return Place{QRect(x, y, 400, 24), QRect(x, y + 30, 400, 28)};
          });
}

std::optional<Chosen<TSchedaAppuntamento>> TfrmTrovaScadenze::choose(QWidget *owner)
{
    TfrmTrovaScadenze dlg(owner);
    dlg.lblMemory->setText(QStringLiteral("scadenze"));
    dlg.exec();
    return dlg.chosen();
}

void TfrmTrovaScadenze::btnCercaClick()
{
    const std::vector<FieldCriterion> criteria = typedCriteria();

    // The appointments found are kept packed, with the fields their lines show, and each line is
    // made when it is shown: the list of a whole archive then holds no text.
    auto found = std::make_shared<AppointmentLines::SummaryList>();
    const bool read = ArchiveAccess::run(this, OnFailure::PlainBox, [&] {
        RecordFile file = RecordFile::open<TSchedaAppuntamento>();
        lstRecords->clear();
        found->reserve(file.count());
        file.readInOrder([&](RecordView v, int) {
            for (const FieldCriterion &c : criteria)
                if (!c.foundIn(v))
                    return;
            found->add(v);
        });
        file.close();
    });
    // The lines gathered before a failure stay in the list; the criteria stay in view.
    lstRecords->setLines(
        found->count(), [found](int row) { return found->line(row); }, found->widestRow());
    if (!read) {
        searchFailed();
        return;
    }
    showResults();
}

void TfrmTrovaScadenze::lineChosen(int row)
{
    // Only a search opened by the appointment card picks an appointment. Any failure closes the window
    // silently; an appointment found before it is still picked.
    if (row >= 0 && Text::trim(lblMemory->text()) == QLatin1String("scadenze"))
        ArchiveAccess::run(this, OnFailure::Silent,
                           [this, row] { appointmentOfLine(lstRecords->line(row), m_chosen); });
    accept();
}

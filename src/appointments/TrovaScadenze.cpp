#include "appointments/TrovaScadenze.h"

#include "appointments/AppointmentLines.h"
#include "appointments/RiepilogoImpegni.h"
#include "storage/FieldSearch.h"
#include "ui/ArchiveAccess.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

using A = TSchedaAppuntamento;
using WindowLook::command;
using WindowLook::label;

constexpr int kPanelLeft = 10, kPanelTop = 10, kPanelWidth = 880, kPanelHeight = 620;

} // namespace

TfrmTrovaScadenze::TfrmTrovaScadenze(QWidget *owner)
    : TListFrame(owner,
                 {QStringLiteral("TfrmTrovaScadenze"), QStringLiteral(" Trova appuntamenti in archivio"),
                  QSize(900, 640), QStringLiteral("Riepilogo appuntamenti in archivio")})
{
    createCriteriaPanel();
    createResultsPanel();
    panContainer->hide();

    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaScadenze::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaScadenze::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaScadenze::btnAnnullaClick);
}

void TfrmTrovaScadenze::createCriteriaPanel()
{
    panAvvio = WindowLook::panel(this, QStringLiteral("panAvvio"));
    panAvvio->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);

    auto *picture = new TPicture(panAvvio, QStringLiteral("imgIstruzioni"),
                                 QStringLiteral(":/icons/trova_istruzioni.svg"));
    picture->setGeometry(20, 14, 48, 48);
    auto *hint =
        label(panAvvio, "lblIstruzioni",
              QStringLiteral("Digitare una o più parole consecutive presenti negli appuntamenti da cercare "
                             "nei campi prescelti e lasciare vuoti tutti gli altri. È possibile compilare "
                             "più campi nella stessa ricerca."),
              QRect(84, 10, 770, 56));
    hint->setWordWrap(true);

    struct Row {
        QLineEdit **field;
        QWidget **eff;
        const char *name;
        const char *effName;
        const char *caption;
        int maxLength;
    };
    // Two columns of five; the Enter chain runs down the first column, then down the second.
    const Row rows[] = {
        {&txtData, &effData, "txtData", "effData", "Data appuntamento (gg/mm/aaaa):", A::Data.maxChars},
        {&txtOra, &effOra, "txtOra", "effOra", "Ora (hh:mm):", A::Ora.maxChars},
        {&txtTipologia, &effTipologia, "txtTipologia", "effTipologia",
         "Parrucchiere:", A::Tipologia.maxChars},
        {&txtCausale, &effCausale, "txtCausale", "effCausale", "Trattamenti richiesti:", A::Causale.maxChars},
        {&txtDettagli, &effDettagli, "txtDettagli", "effDettagli", "Dettagli:", A::Dettagli.maxChars},
        {&txtContatto, &effContatto, "txtContatto", "effContatto",
         "Cognome e nome cliente:", A::Contatto.maxChars},
        {&txtTel, &effTel, "txtTel", "effTel", "Telefono:", A::Tel.maxChars},
        {&txtCel, &effCel, "txtCel", "effCel", "Cellulare:", A::Cel.maxChars},
        {&txtLuogo, &effLuogo, "txtLuogo", "effLuogo", "Modalità di pagamento:", A::Luogo.maxChars},
        {&txtNote, &effNote, "txtNote", "effNote", "Note:", A::Note.maxChars},
    };
    QList<QPair<QWidget *, QWidget *>> highlights;
    QList<QWidget *> chain;
    int index = 0;
    for (const Row &r : rows) {
        const int x = index < 5 ? 24 : 452;
        const int y = 84 + (index % 5) * 84;
        label(panAvvio, "", QString::fromUtf8(r.caption), QRect(x, y, 400, 24));
        *r.eff = new THighlight(panAvvio, QLatin1String(r.effName));
        auto *e = new QLineEdit(panAvvio);
        e->setObjectName(QLatin1String(r.name));
        e->setMaxLength(r.maxLength);
        e->setFont(WindowLook::fieldFont());
        e->setGeometry(x, y + 30, 400, 28);
        *r.field = e;
        highlights.append({e, *r.eff});
        chain.append(e);
        ++index;
    }
    chain.append(txtData);
    ScreenConventions::installHighlights(highlights);
    ScreenConventions::installEnterChain(chain);

    lblAttendere = label(panAvvio, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."),
                         QRect(24, 570, 400, 28));
    QFont wait = lblAttendere->font();
    wait.setBold(true);
    lblAttendere->setFont(wait);
    lblAttendere->hide();
    lblConta = label(panAvvio, "lblConta", QStringLiteral("0"), QRect(0, 0, 0, 0));
    lblConta->hide();
    lblMemory = label(panAvvio, "lblMemory", QString(), QRect(0, 0, 0, 0));
    lblMemory->hide();

    btnCerca = command(panAvvio, "btnCerca", QStringLiteral("Cerca"), QRect(570, 568, 130, 34));
    btnAnnulla = command(panAvvio, "btnAnnulla", QStringLiteral("Chiudi"), QRect(714, 568, 130, 34));
}

void TfrmTrovaScadenze::createResultsPanel()
{
    panContainer = WindowLook::panel(this, QStringLiteral("panContainer"));
    panContainer->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);

    auto *picture =
        new TPicture(panContainer, QStringLiteral("imgElenco"), QStringLiteral(":/icons/trova_elenco.svg"));
    picture->setGeometry(20, 14, 48, 48);
    auto *hint =
        label(panContainer, "lblIstruzioniElenco",
              QStringLiteral("Digitare una o più parole consecutive presenti nella voce da cercare e premere "
                             "Trova; premere di nuovo Trova per passare alla voce successiva con la stessa "
                             "chiave."),
              QRect(84, 10, 770, 56));
    hint->setWordWrap(true);

    createListControls(panContainer);
    txtTrova->setGeometry(24, 78, 680, 28);
    btnTrova->setGeometry(714, 75, 130, 34);
    lstRecords->setGeometry(24, 122, 820, 380);
    label(panContainer, "lblRigo03",
          QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
          QRect(24, 506, 820, 24));
    lblTrovate = label(panContainer, "lblTrovate", QStringLiteral("Il presente riepilogo contiene 0 schede"),
                       QRect(24, 536, 520, 24));
    btnStampa->setGeometry(570, 568, 130, 34);
    btnChiudi->setGeometry(714, 568, 130, 34);
}

std::optional<Chosen<TSchedaAppuntamento>> TfrmTrovaScadenze::choose(QWidget *owner)
{
    TfrmTrovaScadenze dlg(owner);
    dlg.lblMemory->setText(QStringLiteral("scadenze"));
    dlg.exec();
    return dlg.chosen();
}

void TfrmTrovaScadenze::FormShow()
{
    TListFrame::FormShow();
    txtData->setFocus();
}

void TfrmTrovaScadenze::done(int result)
{
    lblAttendere->hide();
    TListFrame::done(result);
}

void TfrmTrovaScadenze::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

void TfrmTrovaScadenze::btnCercaClick()
{
    const QPair<QLineEdit *, Field> fields[] = {
        {txtData, A::Data},       {txtOra, A::Ora},           {txtTipologia, A::Tipologia},
        {txtCausale, A::Causale}, {txtDettagli, A::Dettagli}, {txtContatto, A::Contatto},
        {txtTel, A::Tel},         {txtCel, A::Cel},           {txtLuogo, A::Luogo},
        {txtNote, A::Note}};
    // A criterion of blanks takes no part; the others are searched as typed, blanks included.
    std::vector<FieldCriterion> criteria;
    for (const auto &[edit, field] : fields) {
        FieldCriterion c(edit->text(), field);
        if (!c.blank())
            criteria.push_back(std::move(c));
    }
    lblConta->setText(QString::number(criteria.size()));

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
        lblAttendere->hide();
        return;
    }
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));

    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus();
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

void TfrmTrovaScadenze::btnAnnullaClick() { reject(); }

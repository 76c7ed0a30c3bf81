#include "customers/TrovaClienti.h"

#include "customers/CustomerLines.h"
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

using WindowLook::label;

using WindowLook::command;

constexpr int kPanelLeft = 10, kPanelTop = 10, kPanelWidth = 880, kPanelHeight = 620;

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner)
    : TListFrame(owner, {QStringLiteral("TfrmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"),
                         QSize(900, 640), QStringLiteral("Riepilogo clienti in archivio")})
{
    createCriteriaPanel();
    createResultsPanel();
    panContainer->hide();

    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaClienti::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaClienti::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaClienti::btnAnnullaClick);
}

void TfrmTrovaClienti::createCriteriaPanel()
{
    panAvvio = WindowLook::panel(this, QStringLiteral("panAvvio"));
    panAvvio->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);

    auto *picture = new TPicture(panAvvio, QStringLiteral("imgIstruzioni"),
                                 QStringLiteral(":/icons/trova_istruzioni.svg"));
    picture->setGeometry(20, 14, 48, 48);
    auto *hint =
        label(panAvvio, "lblIstruzioni",
              QStringLiteral("Digitare una o più parole consecutive presenti nelle schede da cercare nei "
                             "campi prescelti e lasciare vuoti tutti gli altri. È possibile compilare più "
                             "campi nella stessa ricerca."),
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
    const Row rows[] = {
        {&txtCliente, &effCliente, "txtCliente", "effCliente", "Cognome e nome:", 50},
        {&txtComuneRes, &effComuneRes, "txtComuneRes", "effComuneRes", "Comune di residenza:", 50},
        {&txtPartitaIva, &effPartitaIva, "txtPartitaIva", "effPartitaIva", "Partita IVA:", 11},
        {&txtCodFisc, &effCodFisc, "txtCodFisc", "effCodFisc", "Codice fiscale:", 16},
        {&txtDocumento, &effDocumento, "txtDocumento", "effDocumento", "Estremi documento:", 120},
        {&txtOccupazione, &effOccupazione, "txtOccupazione", "effOccupazione", "Occupazione:", 50},
        {&txtProdotti, &effProdotti, "txtProdotti", "effProdotti", "Prodotti e servizi di interesse:", 120},
        {&txtZona, &effZona, "txtZona", "effZona", "Zona di appartenenza:", 50},
        {&txtQuestioni, &effQuestioni, "txtQuestioni", "effQuestioni", "Questioni in sospeso:", 250},
        {&txtNote, &effNote, "txtNote", "effNote", "Note:", 250},
    };
    QList<QPair<QWidget *, QWidget *>> highlights;
    QList<QWidget *> chain;
    int y = 84;
    for (const Row &r : rows) {
        label(panAvvio, "", QString::fromUtf8(r.caption), QRect(24, y, 250, 24));
        *r.eff = new THighlight(panAvvio, QLatin1String(r.effName));
        auto *e = new QLineEdit(panAvvio);
        e->setObjectName(QLatin1String(r.name));
        e->setMaxLength(r.maxLength);
        e->setFont(WindowLook::fieldFont());
        e->setGeometry(284, y, 560, 24);
        *r.field = e;
        highlights.append({e, *r.eff});
        chain.append(e);
        y += 42;
    }
    chain.append(txtCliente);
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

void TfrmTrovaClienti::createResultsPanel()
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

std::optional<Chosen<TSchedaCliente>> TfrmTrovaClienti::choose(QWidget *owner, const QString &mode)
{
    TfrmTrovaClienti dlg(owner);
    dlg.lblMemory->setText(mode);
    dlg.exec();
    return dlg.chosen();
}

void TfrmTrovaClienti::FormShow()
{
    TListFrame::FormShow();
    txtCliente->setFocus();
}

void TfrmTrovaClienti::done(int result)
{
    lblAttendere->hide();
    TListFrame::done(result);
}

void TfrmTrovaClienti::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

void TfrmTrovaClienti::btnCercaClick()
{
    using S = TSchedaCliente;
    const QPair<QLineEdit *, Field> fields[] = {
        {txtCliente, S::Cliente},   {txtComuneRes, S::ComuneRes}, {txtPartitaIva, S::PartitaIva},
        {txtCodFisc, S::CodFisc},   {txtDocumento, S::Documento}, {txtOccupazione, S::Occupazione},
        {txtProdotti, S::Prodotti}, {txtZona, S::Zona},           {txtQuestioni, S::Questioni},
        {txtNote, S::Note}};
    // A criterion of blanks takes no part; the others are searched as typed, blanks included.
    std::vector<FieldCriterion> criteria;
    for (const auto &[edit, field] : fields) {
        FieldCriterion c(edit->text(), field);
        if (!c.blank())
            criteria.push_back(std::move(c));
    }
    lblConta->setText(QString::number(criteria.size()));

    // The customers found are kept as the bytes of their lines, sorted once; each line is made into
    // text when it is shown.
    auto found = std::make_shared<CustomerLines::KeptLines>(CustomerLines::Kind::Search);
    const bool read = ArchiveAccess::run(this, OnFailure::PlainBox, [&] {
        RecordFile file = RecordFile::open<TSchedaCliente>();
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
    if (!read) {
        lblAttendere->hide();
        return;
    }
    found->sort();
    lstRecords->setLines(
        found->count(), [found](int row) { return found->line(row); }, found->widestRow());
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));

    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus();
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

void TfrmTrovaClienti::btnAnnullaClick() { reject(); }

#include "customers/TrovaClienti.h"

#include "app/Formats.h"
#include "app/Messages.h"
#include "app/ScreenConventions.h"
#include "app/Widgets.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/Clienti.h"
#include "customers/CustomerLines.h"
#include "output/ListReport.h"
#include "storage/SchedaCliente.h"
#include "storage/Win1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using WindowLook::label;

using WindowLook::command;

constexpr int kPanelLeft = 10, kPanelTop = 10, kPanelWidth = 880, kPanelHeight = 620;

// A field as the record holds it, without trimming: a criterion with a trailing blank must find that
// blank in the field.
QString storedText(RecordView v, const Field &f)
{
    const char *p = v.data() + f.offset;
    const int len = std::min<int>(static_cast<unsigned char>(p[0]), f.maxChars);
    return Win1252::decode(p + 1, len);
}

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner, TfrmClienti *customerCard,
                                   TfrmArchivio_Scadenze *appointmentCard)
    : TDialog(owner, QStringLiteral("TfrmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"),
              QSize(900, 640)),
      m_customerCard(customerCard), m_appointmentCard(appointmentCard)
{
    Formats::install();
    createCriteriaPanel();
    createResultsPanel();
    panContainer->hide();

    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaClienti::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaClienti::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaClienti::btnAnnullaClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaClienti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaClienti::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaClienti::btnChiudiClick);
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, &TfrmTrovaClienti::lstRecordsDblClick);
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

    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(WindowLook::fieldFont());
    txtTrova->setGeometry(24, 78, 680, 28);
    btnTrova = command(panContainer, "btnTrova", QStringLiteral("Trova"), QRect(714, 75, 130, 34));
    ScreenConventions::installEnterChain({txtTrova, btnTrova});

    lstRecords = new TListBox(panContainer, QStringLiteral("lstRecords"));
    lstRecords->setGeometry(24, 122, 820, 380);
    label(panContainer, "lblRigo03",
          QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
          QRect(24, 506, 820, 24));
    lblTrovate = label(panContainer, "lblTrovate", QStringLiteral("Il presente riepilogo contiene 0 schede"),
                       QRect(24, 536, 520, 24));
    btnStampa = command(panContainer, "btnStampa", QStringLiteral("Stampa"), QRect(570, 568, 130, 34));
    btnChiudi = command(panContainer, "btnChiudi", QStringLiteral("Chiudi"), QRect(714, 568, 130, 34));
}

void TfrmTrovaClienti::openFrom(TfrmClienti *customerCard)
{
    TfrmTrovaClienti dlg(customerCard, customerCard, nullptr);
    dlg.lblMemory->setText(QStringLiteral("clienti"));
    dlg.exec();
}

void TfrmTrovaClienti::openFrom(TfrmArchivio_Scadenze *appointmentCard)
{
    TfrmTrovaClienti dlg(appointmentCard, nullptr, appointmentCard);
    dlg.lblMemory->setText(QStringLiteral("scadenze"));
    dlg.exec();
}

void TfrmTrovaClienti::FormShow()
{
    m_finder.clear();
    txtTrova->clear();
    txtCliente->setFocus();
}

void TfrmTrovaClienti::done(int result)
{
    FormClose();
    TDialog::done(result);
}

void TfrmTrovaClienti::FormClose()
{
    lstRecords->clear();
    lblAttendere->hide();
}

void TfrmTrovaClienti::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

void TfrmTrovaClienti::btnCercaClick()
{
    using S = TSchedaCliente;
    struct Criterion {
        QString key;
        Field field;
    };
    const QPair<QLineEdit *, Field> fields[] = {
        {txtCliente, S::Cliente},   {txtComuneRes, S::ComuneRes}, {txtPartitaIva, S::PartitaIva},
        {txtCodFisc, S::CodFisc},   {txtDocumento, S::Documento}, {txtOccupazione, S::Occupazione},
        {txtProdotti, S::Prodotti}, {txtZona, S::Zona},           {txtQuestioni, S::Questioni},
        {txtNote, S::Note}};
    // A criterion of blanks takes no part; the others are searched as typed, blanks included.
    QList<Criterion> criteria;
    for (const auto &[edit, field] : fields)
        if (!Text::trim(edit->text()).isEmpty())
            criteria.append({Text::lower(edit->text()), field});
    lblConta->setText(QString::number(criteria.size()));

    QStringList lines;
    try {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        lstRecords->clear();
        file.readInOrder([&](RecordView v, int) {
            for (const Criterion &c : std::as_const(criteria))
                if (!Text::lower(storedText(v, c.field)).contains(c.key))
                    return;
            lines.append(CustomerLines::searchLine(v));
        });
        file.close();
    } catch (const StorageError &) {
        lblAttendere->hide();
        Messages::plain(this, Messages::accessText());
        return;
    }
    ListSupport::sortCaseInsensitive(lines);
    lstRecords->setLines(lines);
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));

    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus();
}

void TfrmTrovaClienti::btnTrovaClick() { m_finder.find(lstRecords, txtTrova->text()); }

void TfrmTrovaClienti::btnStampaClick()
{
    ListReport::print(this, QStringLiteral("Riepilogo clienti in archivio"), lstRecords->lines());
}

void TfrmTrovaClienti::lstRecordsDblClick()
{
    // Any failure closes the window silently; what was written into the card stays.
    const QString chosen = lstRecords->selectedLine();
    if (lstRecords->selectedRow() >= 0) {
        const QString mode = Text::trim(lblMemory->text());
        try {
            RecordFile file = RecordFile::open<TSchedaCliente>();
            ListSupport::loadByLine(file, chosen, CustomerLines::searchLine, [&](RecordView v, int position) {
                if (mode == QLatin1String("clienti") && m_customerCard) {
                    m_customerCard->loadRecord(TSchedaCliente(v), position);
                } else if (mode == QLatin1String("scadenze") && m_appointmentCard) {
                    m_appointmentCard->txtContatto->setText(v.text(TSchedaCliente::Cliente));
                    m_appointmentCard->txtTel->setText(v.text(TSchedaCliente::Recapito));
                    m_appointmentCard->txtCel->setText(v.text(TSchedaCliente::TelCel));
                    m_appointmentCard->txtEmail->setText(v.text(TSchedaCliente::Email));
                    m_appointmentCard->txtLuogo->setText(v.text(TSchedaCliente::Estremi));
                }
            });
            file.close();
        } catch (const StorageError &) {
        }
    }
    accept();
}

void TfrmTrovaClienti::btnAnnullaClick() { reject(); }

void TfrmTrovaClienti::btnChiudiClick() { reject(); }

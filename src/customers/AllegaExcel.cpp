/*
 * Shows one customer's treatment history in a modal window with two panels over the same area: a
 * list panel with the history lines and their total, and an entry panel for adding or changing one
 * entry. The constructor builds both and hides the entry panel. FormShow reads the history file
 * named from the card position into the list. Modifica loads the selected record into the fields
 * and records its position through setEntry. Salva writes the fields over that position, or
 * appends them as a new record whose position then becomes the current entry.
 */
#include "customers/AllegaExcel.h"

#include "customers/CustomerLines.h"
#include "storage/ProgramFolder.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Amount.h"
#include "ui/ArchiveAccess.h"
#include "ui/Clock.h"
#include "ui/Formats.h"
#include "ui/Messages.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {

using WindowLook::label;

using WindowLook::command;

using T = TSchedaTrattamento;

// The entry fields paint their own look instead of a highlight rectangle: alice blue with a sky-blue
// border, yellow while focused.
const QString kFieldLook =
    QStringLiteral("QLineEdit { background-color: #F0F8FF; border: 1px solid #87CEEB; }"
                   "QLineEdit:focus { background-color: #FFFF00; }");

} // namespace

TfrmAllegaExcel::TfrmAllegaExcel(QWidget *owner, const QString &customerName, int position)
    : TListFrame(owner,
                 {QStringLiteral("TfrmAllegaExcel"), QStringLiteral(" Riepilogo trattamenti"),
                  windowSize(owner), QStringLiteral("Riepilogo trattamenti di ") + Text::trim(customerName),
                  QStringLiteral("Stampa riepilogo")}),
      m_customerName(Text::trim(customerName)), m_cardPosition(position)
{
    // Both panels take the same geometry, so only one is visible at a time; hiding the entry panel
    // leaves the list showing.
    createListPanel();
    createEntryPanel();
    panCosti->hide();
    // These two hidden zero-size labels hold state rather than show it: lblPosizione mirrors the
    // current entry's position, and lblFile holds the history file path that every reading and
    // saving step opens.
    lblPosizione = label(this, "lblPosizione", QString(), QRect(0, 0, 0, 0));
    lblPosizione->hide();
    lblFile = label(this, "lblFile", QString(), QRect(0, 0, 0, 0));
    lblFile->hide();

    connect(btnAggiungi, &QPushButton::clicked, this, &TfrmAllegaExcel::btnAggiungiClick);
    connect(btnModifica, &QPushButton::clicked, this, &TfrmAllegaExcel::btnModificaClick);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmAllegaExcel::btnSalvaClick);
    connect(cmdClose, &QPushButton::clicked, this, &TfrmAllegaExcel::cmdCloseClick);
    connect(impData, &QAbstractButton::clicked, this, &TfrmAllegaExcel::impDataClick);
    connect(impOra, &QAbstractButton::clicked, this, &TfrmAllegaExcel::impOraClick);
}

// Static, because the size is needed before the base frame is built.
QSize TfrmAllegaExcel::windowSize(const QWidget *owner)
{
    // As wide as a whole history line where the screen allows, so that the hairdresser and the amount
    // need no sideways scrolling; never narrower than the entry panel needs.
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSize(12);
    // The width of 160 zeros in the list font measures one full history line.
    const int line = QFontMetrics(listFont).horizontalAdvance(QString(160, QLatin1Char('0')));
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024-wide area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The outer max keeps the upper bound at or above 1000, as std::clamp requires. For a line of
    // 1600 on a 1920-wide screen: clamp(1710, 1000, 1880) = 1710. On a 1024-wide screen the upper
    // bound is max(1000, 984) = 1000, so the width is 1000.
    return {std::clamp(line + 110, 1000, std::max(1000, area.width() - 40)), 620};
}

void TfrmAllegaExcel::createListPanel()
{
    panContainer = WindowLook::panel(this, QStringLiteral("panContainer"));
    panContainer->setGeometry(10, 10, width() - 20, 600);
    auto *column = new QVBoxLayout(panContainer);
    column->setContentsMargins(24, 12, 24, 20);
    column->setSpacing(6);

    auto *picture = new TPicture(panContainer, QStringLiteral("imgTrattamenti"),
                                 QStringLiteral(":/icons/storico_trattamenti.svg"));
    picture->setFixedSize(40, 40);
    lblTitolo = label(panContainer, "lblTitolo", QStringLiteral("Trattamenti di "), QRect());
    lblTitolo->setFont(WindowLook::fieldFont(16));
    auto *title = new QHBoxLayout;
    title->setSpacing(12);
    title->addWidget(picture);
    title->addWidget(lblTitolo, 1);
    column->addLayout(title);
    lblRigo01 = label(
        panContainer, "lblRigo01",
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare "
                       "e premere il pulsante Trova."),
        QRect());
    column->addWidget(lblRigo01);

    // This must run before the lines that size txtTrova, btnTrova and lstRecords, since it
    // supplies them. btnStampa and btnChiudi are only sized and placed here.
    createListControls(panContainer);
    txtTrova->setFixedHeight(28);
    btnTrova->setFixedSize(130, 34);
    auto *find = new QHBoxLayout;
    find->setSpacing(10);
    find->addWidget(txtTrova, 1);
    find->addWidget(btnTrova);
    column->addLayout(find);
    // Stretch factor 1 gives the list all spare height.
    column->addWidget(lstRecords, 1);

    lblRigo03 =
        label(panContainer, "lblRigo03",
              QStringLiteral("Per modificare una scheda in elenco, selezionarla con un clic e premere il "
                             "pulsante Modifica voce."),
              QRect());
    // The label shows "0,00" until FormShow sets the real total.
    lblTotale = label(panContainer, "lblTotale", QStringLiteral("0,00"), QRect());
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotale->setFont(WindowLook::fieldFont(13));
    lblTotale->setMinimumWidth(300);
    auto *total = new QHBoxLayout;
    total->addWidget(lblRigo03, 1);
    total->addWidget(lblTotale);
    column->addLayout(total);
    column->addSpacing(14);

    btnAggiungi = command(panContainer, "btnAggiungi", QStringLiteral("Aggiungi voce"), QRect());
    btnModifica = command(panContainer, "btnModifica", QStringLiteral("Modifica voce"), QRect());
    btnAggiungi->setFixedSize(150, 36);
    btnModifica->setFixedSize(150, 36);
    btnStampa->setFixedSize(160, 36);
    btnChiudi->setFixedSize(130, 36);
    auto *commands = new QHBoxLayout;
    commands->setSpacing(10);
    commands->addWidget(btnAggiungi);
    commands->addWidget(btnModifica);
    commands->addWidget(btnStampa);
    commands->addStretch(1);
    commands->addWidget(btnChiudi);
    column->addLayout(commands);
}

void TfrmAllegaExcel::createEntryPanel()
{
    panCosti = WindowLook::panel(this, QStringLiteral("panCosti"));
    panCosti->setGeometry(10, 10, width() - 20, 600);

    titIstruzioni = label(panCosti, "titIstruzioni",
                          QStringLiteral("Immettere i dati nei campi sottostanti e premere Salva."),
                          QRect(40, 24, 900, 32));
    titIstruzioni->setFont(WindowLook::fieldFont(14));

    struct Row {
        QLineEdit **field;
        const char *name;
        const char *caption;
        int maxLength;
        int width;
    };
    // Each field's maximum length is its record field's size, so typed text always fits the
    // record.
    const Row rows[] = {
        {&txtData, "txtData", "Data:", T::Data.maxChars, 140},
        {&txtOra, "txtOra", "Ora:", T::Ora.maxChars, 90},
        {&txtTrattamenti, "txtTrattamenti", "Trattamenti:", T::Trattamenti.maxChars, 640},
        {&txtParrucchiere, "txtParrucchiere", "Parrucchiere:", T::Parrucchiere.maxChars, 400},
        {&txtImporto, "txtImporto", "Importo: €", T::Importo.maxChars, 180},
    };
    // Rows start at y 90 and step by 56, giving 90, 146, 202, 258 and 314. impData at 89 sits
    // right of the date field (210 + 140 = 350), and impOra at 145 right of the time field (210 +
    // 90 = 300).
    int y = 90;
    for (const Row &r : rows) {
        label(panCosti, "", QString::fromUtf8(r.caption), QRect(40, y, 160, 30));
        auto *e = new QLineEdit(panCosti);
        e->setObjectName(QLatin1String(r.name));
        e->setMaxLength(r.maxLength);
        e->setFont(WindowLook::fieldFont());
        e->setStyleSheet(kFieldLook);
        e->setGeometry(210, y, r.width, 30);
        *r.field = e;
        y += 56;
    }
    // The amount starts at "0,00", the same value btnAggiungiClick restores.
    txtImporto->setText(QStringLiteral("0,00"));

    impData = new TPictureCommand(panCosti, QStringLiteral("impData"), QStringLiteral("storico_data"));
    impData->setGeometry(360, 89, 32, 32);
    impOra = new TPictureCommand(panCosti, QStringLiteral("impOra"), QStringLiteral("storico_ora"));
    impOra->setGeometry(310, 145, 32, 32);

    // The list ends with txtData again, so Enter on the amount returns to the date.
    ScreenConventions::installEnterChain(
        {txtData, txtOra, txtTrattamenti, txtParrucchiere, txtImporto, txtData});
    ScreenConventions::installFilter(txtImporto, ScreenConventions::Filter::DigitsAndComma);
    // The window watches the amount's events so that eventFilter can normalise it when focus
    // leaves.
    txtImporto->installEventFilter(this);

    // The two commands at the bottom right, where Chiudi is on the list panel too.
    const int right = panCosti->width() - 24;
    // With right = panel width - 24, Salva covers right-270 to right-140 and Chiudi covers
    // right-130 to right, leaving a 10-pixel gap.
    btnSalva = command(panCosti, "btnSalva", QStringLiteral("Salva"), QRect(right - 270, 544, 130, 36));
    cmdClose = command(panCosti, "cmdClose", QStringLiteral("Chiudi"), QRect(right - 130, 544, 130, 36));
}

void TfrmAllegaExcel::open(QWidget *owner, const QString &customerName, int position)
{
    // The window is local, so it is destroyed when exec returns.
    TfrmAllegaExcel dlg(owner, customerName, position);
    dlg.exec();
}

bool TfrmAllegaExcel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the amount's FocusOut is acted on, and every event, including that one, still goes on
    // to TDialog::eventFilter, so none is swallowed.
    if (watched == txtImporto && event->type() == QEvent::FocusOut)
        txtImportoExit();
    return TDialog::eventFilter(watched, event);
}

void TfrmAllegaExcel::FormShow()
{
    // The base FormShow runs first, before this window's title and list are filled.
    TListFrame::FormShow();
    lblTitolo->setText(QStringLiteral("Trattamenti di ") + m_customerName);
    // A card position that is not a position names no file: the history then cannot be read or saved.
    const QString name = T::fileName(QString::number(m_cardPosition));
    lblFile->setText(name.isEmpty() ? QString() : ProgramFolder::file(name));

    // The treatments listed are kept as the bytes of their lines; each line is made into text when it
    // is shown.
    auto kept = std::make_shared<CustomerLines::KeptLines>(CustomerLines::Kind::Treatment);
    double total = 0;
    // A failed reading shows what was read so far, and the running total as it stood, not formatted.
    // The list and the total are replaced once, after the reading, whatever its outcome: each change
    // of either makes the window lay itself out again.
    const bool complete = ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file(lblFile->text(), T::Size); // a full path stays as it is
        kept->reserve(file.count());
        file.readInOrder([&](RecordView v, int) {
            // An entry without an amount, or with one that cannot be read, is neither listed nor
            // counted: skipping it keeps the rest of the history and a right total.
            if (v.isBlank(T::Importo))
                return;
            bool ok = false;
            const double amount = CustomerLines::treatmentAmount(v, &ok);
            if (!ok)
                return;
            kept->add(v);
            total += amount;
        });
        file.close();
    });
    // Row count, row getter and widest row come from the same kept set, so they always agree.
    lstRecords->setLines(
        kept->count(), [kept](int row) { return kept->line(row); }, kept->widestRow());
    // A formatted euro total, and the focus on the search field, are given only after a complete
    // reading.
    lblTotale->setText(complete ? Amount::euro(total) : Amount::shortText(total));
    if (complete)
        txtTrova->setFocus();
}

// Position 0 marks a new entry; a positive value is the record position that Salva overwrites.
void TfrmAllegaExcel::setEntry(int position)
{
    m_entry = position;
    lblPosizione->setText(position > 0 ? QString::number(position) : QString());
}

void TfrmAllegaExcel::showEntryPanel()
{
    panCosti->show();
    panContainer->hide();
    txtData->setFocus();
}

void TfrmAllegaExcel::btnAggiungiClick()
{
    // The fields are cleared and the position reset to 0, so the next Salva appends.
    txtData->clear();
    txtOra->clear();
    txtTrattamenti->clear();
    txtParrucchiere->clear();
    txtImporto->setText(QStringLiteral("0,00"));
    setEntry(0);
    showEntryPanel();
}

void TfrmAllegaExcel::btnModificaClick()
{
    // An empty list is reported first, and a missing selection only after that.
    if (lstRecords->count() == 0) {
        Messages::information(
            this, QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    if (lstRecords->selectedRow() < 0) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: selezionare una voce dall'elenco prima di premere il "
                                         "pulsante di modifica."));
        return;
    }
    // A failure closes the history silently.
    const bool read = ArchiveAccess::run(this, OnFailure::Silent, [this] {
        RecordFile file(lblFile->text(), T::Size);
        // loadByLine finds the record whose treatmentLine text matches the selected line, then
        // passes it with its position to the callback, which fills the fields.
        ListSupport::loadByLine(file, lstRecords->selectedLine(), CustomerLines::treatmentLine,
                                [this](RecordView v, int position) {
                                    txtData->setText(v.text(T::Data));
                                    txtOra->setText(v.text(T::Ora));
                                    txtTrattamenti->setText(v.text(T::Trattamenti));
                                    txtParrucchiere->setText(v.text(T::Parrucchiere));
                                    txtImporto->setText(v.text(T::Importo));
                                    setEntry(position);
                                });
        file.close();
    });
    if (!read) {
        reject();
        return;
    }
    showEntryPanel();
}

void TfrmAllegaExcel::btnSalvaClick()
{
    const QPair<QLineEdit *, const char *> required[] = {
        {txtData, "Attenzione: per salvare la scheda è necessario indicare la data in cui è stato effettuato "
                  "il servizio."},
        {txtOra, "Attenzione: per salvare la scheda è necessario indicare l'ora in cui è stato effettuato il "
                 "servizio."},
        {txtTrattamenti, "Attenzione: per salvare la scheda è necessario indicare i trattamenti effettuati."},
        {txtParrucchiere,
         "Attenzione: per salvare la scheda è necessario indicare il nome del parrucchiere che ha "
         "effettuato il trattamento."},
        {txtImporto, "Attenzione: per salvare la scheda è necessario indicare l'importo pagato dal cliente."},
    };
    // Fields are checked in table order; the first empty one, after trimming, is warned about and
    // focused, and nothing is saved.
    for (const auto &[field, warning] : required) {
        if (Text::trim(field->text()).isEmpty()) {
            Messages::warning(this, QString::fromUtf8(warning));
            field->setFocus();
            return;
        }
    }

    // The record is built from the untrimmed field texts.
    T record;
    record.setText(T::Data, txtData->text());
    record.setText(T::Ora, txtOra->text());
    record.setText(T::Trattamenti, txtTrattamenti->text());
    record.setText(T::Parrucchiere, txtParrucchiere->text());
    record.setText(T::Importo, txtImporto->text());

    // The choice is fixed before writing. After an append, setEntry stores the new position, so
    // the next Salva overwrites that record instead of appending again. For example, an append at
    // 5 sets m_entry to 5, and a second Salva overwrites record 5.
    const bool changed = m_entry > 0;
    const bool saved = ArchiveAccess::run(this, OnFailure::Warning, [&] {
        RecordFile file(lblFile->text(), T::Size);
        if (changed)
            file.overwriteAt(m_entry, record.data());
        else
            setEntry(file.append(record.data()));
        file.close();
    });
    // When the write fails, Warning has already reported it; the entry panel stays open with the
    // fields as they were.
    if (!saved)
        return;
    Messages::information(this, changed
                                    ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state "
                                                     "salvate in archivio.")
                                    : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

QStringList TfrmAllegaExcel::reportLines() const
{
    // The base report lines are followed by a separator and the total as shown in lblTotale.
    QStringList lines = TListFrame::reportLines();
    lines << QStringLiteral("--------------------------")
          << QStringLiteral("TOTALE IMPORTI:    ") + Text::trim(lblTotale->text());
    return lines;
}

void TfrmAllegaExcel::impDataClick() { txtData->setText(Formats::dateText(Clock::today())); }

// The time is written as 24-hour hours and minutes, such as "09:05".
void TfrmAllegaExcel::impOraClick() { txtOra->setText(Clock::time().toString(QStringLiteral("HH:mm"))); }

// Runs on every FocusOut of the amount, through eventFilter.
void TfrmAllegaExcel::txtImportoExit() { txtImporto->setText(Amount::normalise(txtImporto->text())); }

void TfrmAllegaExcel::cmdCloseClick() { reject(); }

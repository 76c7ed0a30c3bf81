/*
 * The customer card window. The constructor builds the fields, the command column, the browse bar
 * and the side buttons through a TCardLayout, then adds the focus highlights, the Enter chain, the
 * input filters and the hover hints, and connects each command to its handler. Data moves between
 * the controls and a TSchedaCliente through one table, fieldControls, which loadRecord,
 * storeRecord and clearCard all walk. The archive position lives in m_position and is shown in
 * lblPosizione through setPosition. A position of 0 marks a card not yet in the archive: Save then
 * appends instead of overwriting, and Duplicate and the treatment history refuse to run.
 */
#include "customers/Clienti.h"

#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"
#include "customers/AllegaCartella.h"
#include "customers/AllegaExcel.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "output/ClienteSheet.h"
#include "storage/RecordFile.h"
#include "storage/SchedaCliente.h"
#include "storage/Text.h"
#include "ui/ArchiveAccess.h"
#include "ui/CardBrowsing.h"
#include "ui/CardLayout.h"
#include "ui/Guida.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Reads the shown text of a card control by trying each of the three kinds it can be. Any other
// widget gives an empty string, so storeRecord would write an empty field for it. For the editable
// province combos currentText is the typed text, so a code typed but not in the list is still
// stored.
QString textOf(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

// Writes a text into a control of any of the three kinds and leaves other widgets alone. On a
// combo only the edit text changes and the current index stays, which is why clearCard resets the
// index as well.
void setTextOf(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(t);
        // A text longer than its field shows from its start, as the user reads it.
        e->setCursorPosition(0);
    } else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(t);
}

// Accepts only the ASCII digits 0 to 9. It returns true for an empty string because the loop never
// runs, so btnCodFiscClick checks for emptiness first.
bool digitsOnly(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A province selector shows its list with no item marked: whenever it receives the focus its list
// selection is cleared again, keeping the text typed or picked.
class ClearSelectionOnFocus : public QObject {
public:
    // Parented to the combo so the filter is destroyed with it. It is installed on the combo
    // itself, where the focus events arrive.
    explicit ClearSelectionOnFocus(QComboBox *combo) : QObject(combo), m_combo(combo)
    {
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Focus that comes back from the selector's own popup list is skipped, so an item just
        // picked stays current until the field is entered again. When no item is current there is
        // nothing to clear.
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason &&
            m_combo->currentIndex() != -1) {
            // The text is saved before the index is reset, because moving an editable combo to
            // index -1 may empty its edit text. Setting it again afterwards keeps what the user
            // sees.
            const QString text = m_combo->currentText();
            m_combo->setCurrentIndex(-1);
            m_combo->setEditText(text);
        }
        // Returning false lets the combo still receive the focus event, so it takes the focus
        // normally.
        return false;
    }

private:
    QComboBox *m_combo;
};

} // namespace

// Built once, on the first call, by splitting one space-separated literal; for example "AG AL"
// gives "AG" and "AL". Both selectors show their items in this list order.
const QStringList &TfrmClienti::provinceCodes()
{
    // clang-format off
    static const QStringList codes = QStringLiteral(
        "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT CZ EE EN FC "
        "FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS MT NA NO NU OG OR OT PA "
        "PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS "
        "TV UD VA VB VC VE VI VR VT VV").split(QLatin1Char(' '));
    // clang-format on
    return codes;
}

// The order is required. The side buttons in createCommands are placed beside fields made by
// createControls, the conventions use both fields and commands, and the handlers are connected
// once every button exists.
TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("TfrmClienti"), QStringLiteral(" Tressaro 3.0 - Clienti e Trattamenti"),
                  Kind::Maximised)
{
    TCardLayout card(this);
    createControls(card);
    createCommands(card);
    installConventions();
    connectHandlers();
}

void TfrmClienti::createControls(TCardLayout &card)
{
    // Kept so that the lambdas below and the hidden labels all use the same parent canvas.
    m_canvas = card.canvas();
    // Creates a line edit named "txt" plus the suffix, caps its length and hands it to card.field.
    // The card places it in row r with its caption and sizes, and returns its highlight in eff.
    // For example, suffix "Cliente" gives the object "txtCliente", captioned "Cognome e nome:",
    // 430 wide.
    auto edit = [&](QLineEdit *&e, THighlight *&eff, QHBoxLayout *r, const char *suffix, int maxLength,
                    const QString &text, int stretch, int fixed = 0) {
        e = new QLineEdit(m_canvas);
        e->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        e->setMaxLength(maxLength);
        card.field(r, e, QLatin1String(suffix), text, stretch, fixed, &eff);
    };
    // Builds a province selector with a fixed width of 80 and the caption "Prov.". It is editable,
    // but NoInsert keeps typed text out of the list, it has no completer, and it starts with no
    // item chosen.
    auto combo = [&](QComboBox *&c, THighlight *&eff, QHBoxLayout *r, const char *suffix) {
        c = new QComboBox(m_canvas);
        c->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->addItems(provinceCodes());
        c->setMaxVisibleItems(16);
        c->setCurrentIndex(-1);
        // The two-character cap is set on the combo's line edit, where the typing happens.
        c->lineEdit()->setMaxLength(2);
        // The filter object is owned by the combo, so it needs no further handling here.
        new ClearSelectionOnFocus(c);
        card.field(r, c, QLatin1String(suffix), QStringLiteral("Prov."), 0, 80, &eff);
    };

    // Personal data.
    panAnagrafica = card.section("panAnagrafica", "imgAnagrafica", "clienti_anagrafica", &imgAnagrafica);
    // Each card.row() starts a new row in the section opened last, so rows must be created after
    // their section.
    QHBoxLayout *r = card.row();
    edit(txtCliente, effCliente, r, "Cliente", 50, QStringLiteral("Cognome e nome:"), 430);
    edit(txtDataNasc, effDataNasc, r, "DataNasc", 30, QStringLiteral("Data di nascita:"), 150);
    edit(txtComuneNasc, effComuneNasc, r, "ComuneNasc", 50, QStringLiteral("Comune di nascita:"), 310);
    combo(txtProvNasc, effProvNasc, r, "ProvNasc");
    r = card.row();
    // A stretch of 0 with a fixed width of 80 keeps the one-letter field narrow while the others
    // share the row.
    edit(txtSesso, effSesso, r, "Sesso", 1, QStringLiteral("Sesso:"), 0, 80);
    edit(txtRecapito, effRecapito, r, "Recapito", 50, QStringLiteral("Tel. preferenziale:"), 250);
    edit(txtIndirizzoRes, effIndirizzoRes, r, "IndirizzoRes", 50,
         QStringLiteral("Residente in Via / Piazza e numero civico:"), 560);
    combo(txtProvRes, effProvRes, r, "ProvRes");
    r = card.row();
    edit(txtComuneRes, effComuneRes, r, "ComuneRes", 50, QStringLiteral("Comune di residenza:"), 360);
    edit(txtCapRes, effCapRes, r, "CapRes", 5, QStringLiteral("CAP:"), 0, 100);
    edit(txtEstremi, effEstremi, r, "Estremi", 250, QStringLiteral("Modalità di pagamento:"), 522);

    // Contacts.
    panContatti = card.section("panContatti", "imgContatti", "clienti_contatti", &imgContatti);
    r = card.row();
    edit(txtTelCasa, effTelCasa, r, "TelCasa", 30, QStringLiteral("Tel. casa:"), 145);
    edit(txtTelUff, effTelUff, r, "TelUff", 30, QStringLiteral("Tel. ufficio:"), 145);
    edit(txtTelCel, effTelCel, r, "TelCel", 30, QStringLiteral("Tel. cellulare:"), 145);
    edit(txtFax, effFax, r, "Fax", 30, QStringLiteral("PEC:"), 240);
    edit(txtEmail, effEmail, r, "Email", 50, QStringLiteral("E-mail:"), 300);

    // Payment and tax data.
    panPagamenti = card.section("panPagamenti", "imgPagamenti", "clienti_pagamenti", &imgPagamenti);
    r = card.row();
    edit(txtCodFisc, effCodFisc, r, "CodFisc", 16, QStringLiteral("Codice fiscale:"), 296);
    edit(txtCarta, effCarta, r, "Carta", 30, QStringLiteral("Carta di credito n."), 366);
    edit(txtScadeCarta, effScadeCarta, r, "ScadeCarta", 30, QStringLiteral("Scadenza:"), 304);
    r = card.row();
    edit(txtPartitaIva, effPartitaIva, r, "PartitaIva", 11, QStringLiteral("Partita IVA:"), 296);
    edit(txtIban, effIban, r, "Iban", 27, QStringLiteral("IBAN:"), 556);
    // The stretch fills the rest of the second payment row, which has only two fields.
    r->addStretch(114);

    // Other data.
    panAltri = card.section("panAltri", "imgAltri", "clienti_altri", &imgAltri);
    r = card.row();
    edit(txtDocumento, effDocumento, r, "Documento", 120, QStringLiteral("Estremi documento:"), 500);
    edit(txtOccupazione, effOccupazione, r, "Occupazione", 50, QStringLiteral("Occupazione:"), 240);
    edit(txtCivile, effCivile, r, "Civile", 50, QStringLiteral("Stato civile:"), 242);
    r = card.row();
    edit(txtTitoli, effTitoli, r, "Titoli", 120, QStringLiteral("Titoli e qualifiche:"), 330);
    edit(txtProdotti, effProdotti, r, "Prodotti", 120, QStringLiteral("Prodotti o servizi di interesse:"),
         400);
    edit(txtZona, effZona, r, "Zona", 50, QStringLiteral("Zona:"), 252);

    // Open issues and notes, the recontact flag, the treatments and the decoration.
    panNote = card.section("panNote", "imgNote", "clienti_note", &imgNote);
    // The notes row nests a column of two text rows (card.row(texts)) beside a column holding the
    // check box and the history button, followed by the decoration picture.
    QHBoxLayout *notes = card.row();
    auto *texts = new QVBoxLayout;
    texts->setSpacing(10);
    notes->addLayout(texts, 1);
    edit(txtQuestioni, effQuestioni, card.row(texts), "Questioni", 250,
         QStringLiteral("Questioni in sospeso:"), 720);
    edit(txtNote, effNote, card.row(texts), "Note", 250, QStringLiteral("Note:"), 720);
    auto *side = new QVBoxLayout;
    side->setSpacing(4);
    // Parented to the section frame rather than to the canvas. Its state is read only when a
    // record is stored, so it has no handler of its own.
    chkRicontatta = new QCheckBox(QStringLiteral("Da ricontattare"), panNote);
    chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
    chkRicontatta->setFont(card.captionFont());
    chkRicontatta->setCursor(Qt::PointingHandCursor);
    side->addWidget(chkRicontatta);
    btnProve = new TPictureCommand(panNote, QStringLiteral("btnProve"), QStringLiteral("clienti_trattamenti"),
                                   QStringLiteral("TRATTAMENTI"));
    btnProve->setFixedSize(120, 64);
    side->addWidget(btnProve, 0, Qt::AlignHCenter);
    notes->addLayout(side);
    imgDecoro =
        new TPicture(panNote, QStringLiteral("imgDecoro"), QStringLiteral(":/icons/clienti_decoro.svg"));
    imgDecoro->setFixedSize(100, 88);
    notes->addWidget(imgDecoro, 0, Qt::AlignTop);

    // The six attachment labels are never shown. fieldControls maps them to record fields, so they
    // load, store and clear exactly like the visible fields.
    auto hidden = [this](QLabel *&l, const char *name) {
        l = new QLabel(m_canvas);
        l->setObjectName(QLatin1String(name));
        l->hide();
    };
    hidden(lblFile01, "lblFile01");
    hidden(lblFile02, "lblFile02");
    hidden(lblFile03, "lblFile03");
    hidden(lblDesc01, "lblDesc01");
    hidden(lblDesc02, "lblDesc02");
    hidden(lblDesc03, "lblDesc03");

    // The status line where the hover hints below appear.
    panInfo = card.statusLine();
}

void TfrmClienti::createCommands(TCardLayout &card)
{
    // One command of the column: the member to fill, its object name, its icon and its caption.
    struct Entry {
        TPictureCommand **command;
        const char *name;
        const char *icon;
        QString caption;
    };
    // The commands are created in the order of this array.
    const Entry column[] = {
        {&cmdNuovo, "cmdNuovo", "clienti_nuovo", QStringLiteral("Nuovo")},
        {&cmdDuplica, "cmdDuplica", "clienti_duplica", QStringLiteral("Duplica")},
        {&cmdFile, "cmdFile", "clienti_allega", QStringLiteral("Allega file")},
        {&cmdSalva, "cmdSalva", "clienti_salva", QStringLiteral("Salva")},
        {&cmdTrova, "cmdTrova", "clienti_trova", QStringLiteral("Trova")},
        {&cmdAnteprima, "cmdAnteprima", "clienti_anteprima", QStringLiteral("Anteprima")},
        {&cmdStampa, "cmdStampa", "clienti_stampa", QStringLiteral("Stampa")},
        {&cmdPDF, "cmdPDF", "clienti_pdf", QStringLiteral("Crea PDF")},
        {&cmdRicontatta, "cmdRicontatta", "clienti_ricontatta", QStringLiteral("Da ricontattare")},
        {&cmdEsporta, "cmdEsporta", "clienti_esporta", QStringLiteral("Esporta archivio")},
        {&cmdGuida, "cmdGuida", "clienti_guida", QStringLiteral("Guida")},
        {&cmdEsci, "cmdEsci", "clienti_esci", QStringLiteral("Esci")},
    };
    for (const Entry &e : column) {
        *e.command = card.command(e.name, e.icon, e.caption);
    }

    // The browse bar provides five widgets. Its position label becomes lblPosizione, so the text
    // written by setPosition appears between the arrows.
    const TCardLayout::BrowseBar bar = card.browseBar();
    cmdPrimo = bar.first;
    cmdIndietro = bar.previous;
    lblPosizione = bar.position;
    cmdAvanti = bar.next;
    cmdUltimo = bar.last;

    // Each side button is attached to the field it acts on, which is why the fields must already
    // exist.
    btnEmail = card.sideButton(txtEmail, "btnEmail", "clienti_email");
    btnCodFisc = card.sideButton(txtCodFisc, "btnCodFisc", "checks_codfisc");
    btnCarta = card.sideButton(txtCarta, "btnCarta", "checks_carta");
    btnPartitaIva = card.sideButton(txtPartitaIva, "btnPartitaIva", "checks_partitaiva");
    btnIban = card.sideButton(txtIban, "btnIban", "checks_iban");
}

void TfrmClienti::installConventions()
{
    using ScreenConventions::Filter;
    // Pairs each field with the highlight that edit or combo produced for it. The check box has no
    // highlight.
    ScreenConventions::installHighlights({
        {txtCliente, effCliente},
        {txtDataNasc, effDataNasc},
        {txtComuneNasc, effComuneNasc},
        {txtProvNasc, effProvNasc},
        {txtSesso, effSesso},
        {txtRecapito, effRecapito},
        {txtIndirizzoRes, effIndirizzoRes},
        {txtProvRes, effProvRes},
        {txtComuneRes, effComuneRes},
        {txtCapRes, effCapRes},
        {txtEstremi, effEstremi},
        {txtTelCasa, effTelCasa},
        {txtTelUff, effTelUff},
        {txtTelCel, effTelCel},
        {txtFax, effFax},
        {txtEmail, effEmail},
        {txtCodFisc, effCodFisc},
        {txtCarta, effCarta},
        {txtScadeCarta, effScadeCarta},
        {txtPartitaIva, effPartitaIva},
        {txtIban, effIban},
        {txtDocumento, effDocumento},
        {txtOccupazione, effOccupazione},
        {txtCivile, effCivile},
        {txtTitoli, effTitoli},
        {txtProdotti, effProdotti},
        {txtZona, effZona},
        {txtQuestioni, effQuestioni},
        {txtNote, effNote},
    });

    // Enter moves through the fields in record order. The chain ends with txtCliente again, so
    // Enter on the notes wraps back to the first field.
    ScreenConventions::installEnterChain(
        {txtCliente,      txtDataNasc,   txtComuneNasc, txtProvNasc,  txtSesso,       txtRecapito,
         txtIndirizzoRes, txtProvRes,    txtComuneRes,  txtCapRes,    txtEstremi,     txtTelCasa,
         txtTelUff,       txtTelCel,     txtFax,        txtEmail,     txtCodFisc,     txtCarta,
         txtScadeCarta,   txtPartitaIva, txtIban,       txtDocumento, txtOccupazione, txtCivile,
         txtTitoli,       txtProdotti,   txtZona,       txtQuestioni, txtNote,        txtCliente});

    // The mobile number, the card number and the VAT number are limited to digits.
    ScreenConventions::installFilter(txtTelCel, Filter::Digits);
    ScreenConventions::installFilter(txtCarta, Filter::Digits);
    ScreenConventions::installFilter(txtPartitaIva, Filter::Digits);
    // The fiscal code and the IBAN are set in upper case and trimmed. The province selectors use
    // the same filter through their combo.
    ScreenConventions::installFilter(txtCodFisc, Filter::UpperTrim);
    ScreenConventions::installFilter(txtIban, Filter::UpperTrim);
    ScreenConventions::installFilter(txtProvNasc, Filter::UpperTrim, true);
    ScreenConventions::installFilter(txtProvRes, Filter::UpperTrim, true);
    // The sex letter is upper-cased, and the postal code gets the key-release variant.
    ScreenConventions::installFilter(txtSesso, Filter::Upper);
    ScreenConventions::installFilter(txtCapRes, Filter::UpperOnKeyRelease);
    ScreenConventions::installFilter(txtEmail, Filter::Trim, true);
    ScreenConventions::installFilter(txtFax, Filter::Trim);

    // Each command, side button and the check box shows its hint in panInfo.
    ScreenConventions::installHoverHints(
        this, panInfo,
        {
            {cmdNuovo, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
            {cmdDuplica, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda "
                                        "duplicando i dati correnti.")},
            {cmdFile, QStringLiteral("Allega file alla scheda corrente.")},
            {cmdSalva, QStringLiteral("Salva la scheda corrente in archivio.")},
            {cmdTrova, QStringLiteral("Trova una scheda in archivio.")},
            {cmdAnteprima, QStringLiteral("Visualizza l'anteprima di stampa.")},
            {cmdStampa, QStringLiteral("Stampa la scheda corrente.")},
            {cmdPDF, QStringLiteral("Esporta la scheda in formato PDF.")},
            {cmdRicontatta, QStringLiteral("Visualizza il riepilogo delle persone da ricontattare.")},
            {cmdEsporta, QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
            {cmdGuida, QStringLiteral("Visualizza la guida in linea.")},
            {cmdEsci, QStringLiteral("Esci dalla schermata di lavoro corrente.")},
            {cmdPrimo, QStringLiteral("Visualizza la prima scheda in archivio.")},
            {cmdIndietro, QStringLiteral("Visualizza la scheda precedente in archivio.")},
            {cmdAvanti, QStringLiteral("Visualizza la scheda successiva in archivio.")},
            {cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
            {btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
            {btnCodFisc, QStringLiteral("Controlla il codice fiscale.")},
            {btnPartitaIva, QStringLiteral("Controlla il numero di partita IVA.")},
            {btnCarta, QStringLiteral("Controlla il numero di carta di credito.")},
            {btnIban, QStringLiteral("Controlla l'IBAN.")},
            {btnProve, QStringLiteral("Visualizza il riepilogo storico dei trattamenti del cliente.")},
            {chkRicontatta,
             QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso.")},
        });
}

// Every button is connected through clicked to one handler. The check box needs no handler because
// storeRecord reads it directly.
void TfrmClienti::connectHandlers()
{
    connect(cmdNuovo, &QAbstractButton::clicked, this, &TfrmClienti::cmdNuovoClick);
    connect(cmdDuplica, &QAbstractButton::clicked, this, &TfrmClienti::cmdDuplicaClick);
    connect(cmdFile, &QAbstractButton::clicked, this, &TfrmClienti::cmdFileClick);
    connect(cmdSalva, &QAbstractButton::clicked, this, &TfrmClienti::cmdSalvaClick);
    connect(cmdTrova, &QAbstractButton::clicked, this, &TfrmClienti::cmdTrovaClick);
    connect(cmdAnteprima, &QAbstractButton::clicked, this, &TfrmClienti::cmdAnteprimaClick);
    connect(cmdStampa, &QAbstractButton::clicked, this, &TfrmClienti::cmdStampaClick);
    connect(cmdPDF, &QAbstractButton::clicked, this, &TfrmClienti::cmdPDFClick);
    connect(cmdRicontatta, &QAbstractButton::clicked, this, &TfrmClienti::cmdRicontattaClick);
    connect(cmdEsporta, &QAbstractButton::clicked, this, &TfrmClienti::cmdEsportaClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmClienti::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmClienti::cmdEsciClick);
    connect(cmdPrimo, &QAbstractButton::clicked, this, &TfrmClienti::cmdPrimoClick);
    connect(cmdIndietro, &QAbstractButton::clicked, this, &TfrmClienti::cmdIndietroClick);
    connect(cmdAvanti, &QAbstractButton::clicked, this, &TfrmClienti::cmdAvantiClick);
    connect(cmdUltimo, &QAbstractButton::clicked, this, &TfrmClienti::cmdUltimoClick);
    connect(btnEmail, &QAbstractButton::clicked, this, &TfrmClienti::btnEmailClick);
    connect(btnCodFisc, &QAbstractButton::clicked, this, &TfrmClienti::btnCodFiscClick);
    connect(btnPartitaIva, &QAbstractButton::clicked, this, &TfrmClienti::btnPartitaIvaClick);
    connect(btnCarta, &QAbstractButton::clicked, this, &TfrmClienti::btnCartaClick);
    connect(btnIban, &QAbstractButton::clicked, this, &TfrmClienti::btnIbanClick);
    connect(btnProve, &QAbstractButton::clicked, this, &TfrmClienti::btnProveClick);
}

namespace {
// The controls of fields 1-29 and 31-36 of the record, in record order (30 is the check box).
template <class Card> QList<QPair<QWidget *, Field>> fieldControls(Card *c)
{
    using S = TSchedaCliente;
    // The pairs follow record order, so adding a field here is enough for load, store and clear.
    // The template accepts both the const this of storeRecord and the non-const callers.
    return {{c->txtCliente, S::Cliente},
            {c->txtDataNasc, S::DataNasc},
            {c->txtComuneNasc, S::ComuneNasc},
            {c->txtProvNasc, S::ProvNasc},
            {c->txtSesso, S::Sesso},
            {c->txtRecapito, S::Recapito},
            {c->txtIndirizzoRes, S::IndirizzoRes},
            {c->txtProvRes, S::ProvRes},
            {c->txtComuneRes, S::ComuneRes},
            {c->txtCapRes, S::CapRes},
            {c->txtEstremi, S::Estremi},
            {c->txtTelCasa, S::TelCasa},
            {c->txtTelUff, S::TelUff},
            {c->txtTelCel, S::TelCel},
            {c->txtFax, S::Fax},
            {c->txtEmail, S::Email},
            {c->txtCodFisc, S::CodFisc},
            {c->txtCarta, S::Carta},
            {c->txtScadeCarta, S::ScadeCarta},
            {c->txtPartitaIva, S::PartitaIva},
            {c->txtIban, S::Iban},
            {c->txtDocumento, S::Documento},
            {c->txtOccupazione, S::Occupazione},
            {c->txtCivile, S::Civile},
            {c->txtTitoli, S::Titoli},
            {c->txtProdotti, S::Prodotti},
            {c->txtZona, S::Zona},
            {c->txtQuestioni, S::Questioni},
            {c->txtNote, S::Note},
            {c->lblFile01, S::File01},
            {c->lblFile02, S::File02},
            {c->lblFile03, S::File03},
            {c->lblDesc01, S::Desc01},
            {c->lblDesc02, S::Desc02},
            {c->lblDesc03, S::Desc03}};
}
} // namespace

// Fills every control from its field, then sets the recontact box, then the position. The position
// comes last, so the bar changes only after the card holds the new record.
void TfrmClienti::loadRecord(const TSchedaCliente &record, int position)
{
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, record.text(field));
    // With Neither the box keeps its old state. For example, a record with "Sì" followed by one
    // with neither value leaves the box checked.
    switch (record.yesNo(TSchedaCliente::Ricontatta)) {
    case YesNo::Yes:
        chkRicontatta->setChecked(true);
        break;
    case YesNo::No:
        chkRicontatta->setChecked(false);
        break;
    case YesNo::Neither:
        break;
    }
    setPosition(position);
}

// Records the position and shows it. For example, 7 shows "7", while 0 empties the label to mark a
// new card.
void TfrmClienti::setPosition(int position)
{
    m_position = position;
    lblPosizione->setText(position != 0 ? QString::number(position) : QString());
}

// Starts from an empty record and copies each control's text into its field. The box is saved as a
// yes/no value, so a stored record always has one of the two.
TSchedaCliente TfrmClienti::storeRecord() const
{
    TSchedaCliente r;
    for (const auto &[control, field] : fieldControls(this))
        r.setText(field, textOf(control));
    r.setYesNo(TSchedaCliente::Ricontatta, chkRicontatta->isChecked());
    return r;
}

// Empties every mapped control, including the hidden attachment labels. The combos need two more
// steps, because setTextOf changes only their edit text and would leave a previously chosen item
// current.
void TfrmClienti::clearCard()
{
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, QString());
    for (QComboBox *c : {txtProvNasc, txtProvRes}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    // Unchecks the box, marks the card as new so that Save appends, and puts the cursor on the
    // name field.
    chkRicontatta->setChecked(false);
    setPosition(0);
    txtCliente->setFocus(Qt::OtherFocusReason);
}

// Each time the window is shown it starts as an empty new card.
void TfrmClienti::FormShow() { clearCard(); }

void TfrmClienti::cmdNuovoClick() { clearCard(); }

// A name and a mobile number are both required. They are trimmed first, so a field holding only
// spaces counts as empty, and the cursor goes to the first missing field.
void TfrmClienti::cmdSalvaClick()
{
    if (Text::trim(txtCliente->text()).isEmpty()) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome "
                                         "del cliente."));
        txtCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Text::trim(txtTelCel->text()).isEmpty()) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero "
                                         "di cellulare del cliente."));
        txtTelCel->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Whether to overwrite or append is decided from the position before the archive is touched. A
    // nonzero position rewrites that record, while 0 appends and takes the position the file
    // returns.
    const bool stored = m_position != 0;
    // The record is built before the archive is opened, so the lambda only writes data that is
    // already prepared.
    const TSchedaCliente record = storeRecord();
    int position = m_position;
    // The lambda captures by reference and updates position when it appends. If run reports
    // failure, the handler returns and the card keeps its old position.
    const bool saved = ArchiveAccess::run(this, OnFailure::ErrorBox, [&] {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        if (stored)
            file.overwriteAt(position, record.data());
        else
            position = file.append(record.data());
    });
    if (!saved)
        return;
    // For example, a new card appended as the twelfth record gets position 12, and the next Save
    // overwrites record 12.
    setPosition(position);
    if (stored)
        Messages::information(this,
                              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate "
                                             "in archivio."));
    else
        Messages::information(this, QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

// Asks CardBrowsing for the record one step from the current position. It also learns whether the
// archive proved empty, in which case no record comes back.
void TfrmClienti::browse(CardBrowsing::Step step)
{
    bool emptied = false;
    const auto shown = CardBrowsing::step<TSchedaCliente>(this, step, m_position, &emptied);
    // Next in an empty archive leaves a new card; Previous keeps what it showed.
    if (emptied && step == CardBrowsing::Step::Next)
        setPosition(0);
    // When there is no record the fields stay as they were.
    if (shown)
        loadRecord(shown->record, shown->position);
}

void TfrmClienti::cmdPrimoClick() { browse(CardBrowsing::Step::First); }

void TfrmClienti::cmdUltimoClick() { browse(CardBrowsing::Step::Last); }

void TfrmClienti::cmdAvantiClick() { browse(CardBrowsing::Step::Next); }

void TfrmClienti::cmdIndietroClick() { browse(CardBrowsing::Step::Previous); }

// Only a card already in the archive can be copied. The copy keeps every field except the
// attachments and has position 0, so the next Save appends it as a new record.
void TfrmClienti::cmdDuplicaClick()
{
    if (m_position == 0) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                         "dopo che questa è stata inserita in archivio."));
        return;
    }
    // Attachments are not duplicated, and the copy is a new card.
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    setPosition(0);
    // The archive is opened (and created when missing) as every command does.
    if (!ArchiveAccess::run(this, OnFailure::ErrorBox, [] { RecordFile::open<TSchedaCliente>(); }))
        return;
    // Reached only once the archive has opened. By this point the attachments are already cleared
    // and the position is already 0, even if opening fails.
    txtCliente->setFocus(Qt::OtherFocusReason);
    Messages::information(this,
                          QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                         "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                         "in archivio."));
}

void TfrmClienti::cmdEsciClick() { close(); }

void TfrmClienti::cmdGuidaClick() { TfrmGuida::showTopic(this, QStringLiteral("App Clienti e Trattamenti")); }

// A card the user picks replaces the whole card, position included; cancelling leaves it
// unchanged.
void TfrmClienti::cmdTrovaClick()
{
    // The search in mode "clienti" hands back a whole card.
    if (const auto chosen = TfrmTrovaClienti::choose(this, QStringLiteral("clienti")))
        loadRecord(chosen->record, chosen->position);
}

void TfrmClienti::cmdRicontattaClick()
{
    // The same applies to a customer picked from the recontact list.
    if (const auto chosen = TfrmRicontatta::choose(this))
        loadRecord(chosen->record, chosen->position);
}

// The export window is modal and lives on the stack, so it is destroyed when exec returns.
void TfrmClienti::cmdEsportaClick()
{
    TfrmExpClienti exportWindow(this);
    exportWindow.exec();
}

void TfrmClienti::cmdFileClick()
{
    // The window receives the six hidden labels and hands them back when applied; the archive changes
    // on Save.
    const QList<QLabel *> files{lblFile01, lblFile02, lblFile03};
    const QList<QLabel *> descriptions{lblDesc01, lblDesc02, lblDesc03};
    Attachments current;
    // Copies the three label pairs into the Attachments arrays by index. For example, i = 0 pairs
    // lblFile01 with lblDesc01.
    for (std::size_t i = 0; i < current.files.size(); ++i) {
        current.files[i] = files.at(qsizetype(i))->text();
        current.descriptions[i] = descriptions.at(qsizetype(i))->text();
    }
    // If the window hands back nothing, the labels are left untouched. Otherwise all three pairs
    // are replaced, and the archive changes only on the next Save.
    if (const auto applied = TfrmAllegaCartella::edit(this, current)) {
        for (std::size_t i = 0; i < applied->files.size(); ++i) {
            files.at(qsizetype(i))->setText(applied->files[i]);
            descriptions.at(qsizetype(i))->setText(applied->descriptions[i]);
        }
    }
}

// The sheet shows the card as it would be saved, saved or not.
void TfrmClienti::cmdAnteprimaClick() { ClienteSheet::preview(this, storeRecord()); }

// Printing and the PDF also use the card as it stands, unsaved edits included.
void TfrmClienti::cmdStampaClick() { ClienteSheet::print(this, storeRecord()); }

void TfrmClienti::cmdPDFClick() { ClienteSheet::exportPdf(this, storeRecord()); }

// Two checks, in this order: the card must be saved, since the position names the history file,
// and it must have a non-blank name. For example, a card at position 5 opens the history for
// position 5.
void TfrmClienti::btnProveClick()
{
    if (m_position == 0) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: lo storico dei trattamenti può essere visualizzato "
                                         "soltanto dopo aver salvato la scheda del cliente."));
        return;
    }
    if (Text::trim(txtCliente->text()).isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: per visualizzare lo storico dei trattamenti è "
                                               "necessario indicare il nome del cliente."));
        txtCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The position names the customer's treatment file.
    TfrmAllegaExcel::open(this, txtCliente->text(), m_position);
}

void TfrmClienti::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + Text::trim(txtEmail->text()) + QLatin1Char('"'));
}

void TfrmClienti::btnCodFiscClick()
{
    // A fiscal code made of digits only is a company's, which equals its VAT number.
    const QString code = Text::trim(txtCodFisc->text());
    // An empty code goes to the fiscal-code check. A code such as "01234567890", all digits, opens
    // the VAT number check instead.
    if (!code.isEmpty() && digitsOnly(code)) {
        TfrmPartitaIva check(this);
        check.setValue(code);
        check.exec();
    } else {
        TfrmCodFisc check(this);
        check.setValue(code);
        check.exec();
    }
}

// Each field check opens a modal window on the stack with the trimmed value. Nothing is copied
// back to the card.
void TfrmClienti::btnPartitaIvaClick()
{
    TfrmPartitaIva check(this);
    check.setValue(Text::trim(txtPartitaIva->text()));
    check.exec();
}

void TfrmClienti::btnCartaClick()
{
    TfrmCarta check(this);
    check.setValue(Text::trim(txtCarta->text()));
    check.exec();
}

void TfrmClienti::btnIbanClick()
{
    TfrmIban check(this);
    check.setValue(Text::trim(txtIban->text()));
    check.exec();
}

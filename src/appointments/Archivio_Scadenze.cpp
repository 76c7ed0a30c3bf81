/*
 * Shows and edits one appointment card of the appointment archive. The constructor builds the
 * fields section by section, then the command column, browse bar and side buttons, then the input
 * rules, then the click handlers. Each step uses widgets made by the steps before it.
 * fieldControls pairs each control with its record field, so loadRecord, storeRecord and clearCard
 * move a whole card in one loop. m_position is the card's place in the archive file, 0 for a card
 * not yet stored. Salva overwrites at that place, or appends and takes the new place, and
 * browsing, searches and summaries load a record together with its place.
 */
#include "appointments/Archivio_Scadenze.h"

#include "appointments/Assolti.h"
#include "appointments/Calendario.h"
#include "appointments/Confermati.h"
#include "appointments/ExpScadenzario.h"
#include "appointments/Scaduti.h"
#include "appointments/StampaScadenza.h"
#include "appointments/Startup.h"
#include "appointments/TrovaScadenze.h"
#include "customers/TrovaClienti.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "ui/Amount.h"
#include "ui/ArchiveAccess.h"
#include "ui/CardBrowsing.h"
#include "ui/CardLayout.h"
#include "ui/Formats.h"
#include "ui/Guida.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"
#include "ui/ScreenConventions.h"
#include "ui/WhatsApp.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Size of the card's content; it is centred in the maximised window.

// The entries of a time selector: "00" up to `last`, two digits each.
QStringList twoDigitList(int last)
{
    // With last 23 the list holds 24 entries, "00" to "23"; arg pads a single digit with a zero,
    // so 5 gives "05".
    QStringList entries;
    for (int i = 0; i <= last; ++i)
        entries << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return entries;
}

// Calls `onEnter` when the watched field is about to get the focus and `onExit` when it loses it; a
// drop-down list opening or closing over the field is neither.
class FocusRules : public QObject {
public:
    // The rule is a child of its field, so it is destroyed with the field, and it filters only
    // that field's events.
    FocusRules(QWidget *field, std::function<void()> onEnter, std::function<void()> onExit)
        : QObject(field), m_onEnter(std::move(onEnter)), m_onExit(std::move(onExit))
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        // Without this check, opening the list would run the exit rule, clearing or rewriting the
        // time before the user has picked an entry.
        if (static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
            return false;
        if (e->type() == QEvent::FocusIn && m_onEnter)
            m_onEnter();
        else if (e->type() == QEvent::FocusOut && m_onExit)
            m_onExit();
        // The events always go on, so the field still gains and loses the focus as usual.
        return false;
    }

private:
    std::function<void()> m_onEnter, m_onExit;
};

// Key presses of the watched objects go to `onKey`; true swallows the key.
class KeyRule : public QObject {
public:
    KeyRule(QObject *owner, std::function<bool(int key)> onKey) : QObject(owner), m_onKey(std::move(onKey)) {}
    // One rule may watch several objects, all sharing the same key handler.
    void watch(QObject *o) { o->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // Only key presses reach the handler; when it returns true, the watched object never sees
        // the key.
        return m_onKey(static_cast<QKeyEvent *>(e)->key());
    }

private:
    std::function<bool(int key)> m_onKey;
};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A modifier pressed alone is half of a key, not a key of its own.
bool isModifier(int key)
{
    // In the date field these keys pass through, so holding Shift or Control before a key does not
    // by itself open the calendar.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

void setComboText(QComboBox *c, const QString &text)
{
    // Clearing the current index first detaches the text from any entry. setEditText then puts the
    // text in the edit part, even a text that matches no entry, such as an empty one.
    c->setCurrentIndex(-1);
    c->setEditText(text);
}

void setEditText(QLineEdit *e, const QString &text)
{
    e->setText(text);
    // A text longer than its field shows from its start, as the user reads it.
    e->setCursorPosition(0);
}

} // namespace

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze()
    : TMainWindow(QStringLiteral("TfrmArchivio_Scadenze"),
                  QStringLiteral(" Tressaro 3.0 - Schedario Appuntamenti"), Kind::Maximised)
{
    // The layout object is local: the construction steps share it by reference.
    TCardLayout card(this);
    // Fields come before commands because the side buttons are placed beside txtData, txtContatto,
    // txtCel and txtEmail.
    createControls(card);
    createCommands(card);
    // Conventions and handlers come last, since they reach both the fields and the commands made
    // above.
    installConventions();
    connectHandlers();
}

void TfrmArchivio_Scadenze::createControls(TCardLayout &card)
{
    m_canvas = card.canvas();

    // A one-pixel widget that takes the focus only from a click or the program. Salva moves the
    // focus here so that the field being edited loses it and its exit rule runs.
    m_focusSink = new QWidget(m_canvas);
    m_focusSink->setObjectName(QStringLiteral("panFuoco"));
    m_focusSink->setFocusPolicy(Qt::ClickFocus);
    m_focusSink->setGeometry(0, 0, 1, 1);

    // The object name is "txt" plus the suffix, so "Data" names txtData. The suffix, caption text,
    // stretch and fixed values go to card.field.
    auto edit = [&](QLineEdit *&e, QHBoxLayout *r, const char *suffix, int maxLength, const QString &text,
                    int stretch, int fixed = 0) {
        e = new QLineEdit(m_canvas);
        e->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        e->setMaxLength(maxLength);
        card.field(r, e, QLatin1String(suffix), text, stretch, fixed);
    };
    // NoInsert and the missing completer keep the entries fixed to the two-digit list; the edit
    // part takes two characters at most.
    auto selector = [&](QComboBox *&c, QHBoxLayout *r, const char *suffix, const QString &text, int last) {
        c = new QComboBox(m_canvas);
        c->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->addItems(twoDigitList(last));
        c->setMaxVisibleItems(12);
        c->lineEdit()->setMaxLength(2);
        card.field(r, c, QLatin1String(suffix), text, 0, 80);
    };

    panAppuntamento =
        card.section("panAppuntamento", "imgAppuntamento", "appuntamenti_data", &imgAppuntamento);
    QHBoxLayout *r = card.row();
    edit(txtData, r, "Data", 10, QStringLiteral("Data appuntamento:"), 0, 150);
    // The date cannot be typed. It comes from the calendar import, or is cleared by Backspace and
    // Delete through the key rule.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    // Hours run from 00 to 23 and minutes from 00 to 59.
    selector(txtOreApp, r, "OreApp", QStringLiteral("Ore:"), 23);
    selector(txtMinutiApp, r, "MinutiApp", QStringLiteral("Minuti:"), 59);
    edit(txtAvviso, r, "Avviso", 3, QStringLiteral("Giorni di preavviso:"), 0, 160);
    txtAvviso->setAlignment(Qt::AlignCenter);
    edit(txtTipologia, r, "Tipologia", 50, QStringLiteral("Parrucchiere:"), 450);

    panTrattamenti =
        card.section("panTrattamenti", "imgTrattamenti", "appuntamenti_trattamenti", &imgTrattamenti);
    edit(txtCausale, card.row(), "Causale", 250, QStringLiteral("Trattamenti richiesti:"), 1006);
    edit(txtDettagli, card.row(), "Dettagli", 250, QStringLiteral("Dettagli:"), 1006);

    panCliente = card.section("panCliente", "imgCliente", "appuntamenti_cliente", &imgCliente);
    r = card.row();
    edit(txtContatto, r, "Contatto", 50, QStringLiteral("Cognome e nome:"), 400);
    edit(txtTel, r, "Tel", 30, QStringLiteral("Telefono:"), 240);
    edit(txtCel, r, "Cel", 30, QStringLiteral("Cellulare:"), 252);
    r = card.row();
    edit(txtEmail, r, "Email", 50, QStringLiteral("E-mail:"), 400);
    edit(txtLuogo, r, "Luogo", 250, QStringLiteral("Modalità di pagamento:"), 556);

    panPagamento = card.section("panPagamento", "imgPagamento", "appuntamenti_importo", &imgPagamento);
    r = card.row();
    edit(txtImporto, r, "Importo", 15, QStringLiteral("Importo:"), 0, 180);
    txtImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkOttemperata = new QCheckBox(QStringLiteral("Impegno assolto"), panPagamento);
    chkOttemperata->setObjectName(QStringLiteral("chkOttemperata"));
    chkOttemperata->setFont(card.captionFont());
    chkOttemperata->setCursor(Qt::PointingHandCursor);
    r->addWidget(chkOttemperata, 0, Qt::AlignBottom);
    r->addStretch(1);
    edit(txtNote, card.row(), "Note", 250, QStringLiteral("Note"), 1006);

    // The hidden label holds the time as "hh:mm", built by Salva from the two selectors. As the
    // control of the Ora field, it is stored and loaded with the rest of the card.
    lblOra = WindowLook::label(m_canvas, "lblOra", QString(), QRect(0, 0, 0, 0));
    lblOra->hide();

    panInfo = card.statusLine();
}

void TfrmArchivio_Scadenze::createCommands(TCardLayout &card)
{
    // Each entry makes one command with its icon and caption and stores it in the member its first
    // value points to, in the order of the array.
    struct Entry {
        TPictureCommand **command;
        const char *name;
        const char *icon;
        QString caption;
    };
    const Entry column[] = {
        {&cmdNuovo, "cmdNuovo", "clienti_nuovo", QStringLiteral("Nuovo")},
        {&cmdDuplica, "cmdDuplica", "clienti_duplica", QStringLiteral("Duplica")},
        {&cmdSalva, "cmdSalva", "clienti_salva", QStringLiteral("Salva")},
        {&cmdTrova, "cmdTrova", "clienti_trova", QStringLiteral("Trova")},
        {&cmdAnteprima, "cmdAnteprima", "clienti_anteprima", QStringLiteral("Anteprima")},
        {&cmdStampa, "cmdStampa", "clienti_stampa", QStringLiteral("Stampa")},
        {&cmdAssolti, "cmdAssolti", "appuntamenti_assolti", QStringLiteral("Assolti")},
        {&cmdDaAssolvere, "cmdDaAssolvere", "appuntamenti_daassolvere", QStringLiteral("Da assolvere")},
        {&cmdScaduti, "cmdScaduti", "appuntamenti_scaduti", QStringLiteral("Scaduti")},
        {&cmdEsporta, "cmdEsporta", "clienti_esporta", QStringLiteral("Esporta archivio")},
        {&cmdGuida, "cmdGuida", "clienti_guida", QStringLiteral("Guida")},
        {&cmdEsci, "cmdEsci", "clienti_esci", QStringLiteral("Esci")},
    };
    for (const Entry &e : column) {
        *e.command = card.command(e.name, e.icon, e.caption);
    }

    // The browse bar supplies the first, previous, next and last commands and the position label
    // between them; setPosition writes the card's place into that label.
    const TCardLayout::BrowseBar bar = card.browseBar();
    cmdPrimo = bar.first;
    cmdIndietro = bar.previous;
    lblPosizione = bar.position;
    cmdAvanti = bar.next;
    cmdUltimo = bar.last;

    // Each side button sits beside the field it serves: the calendar by the date, the customer
    // search by the name, WhatsApp by the mobile and e-mail by the address.
    impData = card.sideButton(txtData, "impData", "appuntamenti_calendario");
    impContatto = card.sideButton(txtContatto, "impContatto", "trova_elenco");
    btnWhatsApp = card.sideButton(txtCel, "btnWhatsApp", "appuntamenti_whatsapp");
    btnEmail = card.sideButton(txtEmail, "btnEmail", "clienti_email");
}

// The focus rules call this window's handlers. They go first: as the window is taken apart its
// fields lose the focus, and the handlers must not run once the window's own part is gone.
TfrmArchivio_Scadenze::~TfrmArchivio_Scadenze()
{
    // These four fields are exactly those given focus rules in installConventions.
    for (QWidget *field : std::initializer_list<QWidget *>{txtOreApp, txtMinutiApp, txtAvviso, txtImporto}) {
        // children() is copied into a local list, so deleting a rule does not change the list
        // being walked. dynamic_cast picks the rules out from the field's other children.
        const QObjectList children = field->children();
        for (QObject *child : children)
            if (auto *rules = dynamic_cast<FocusRules *>(child))
                delete rules;
    }
}

void TfrmArchivio_Scadenze::installConventions()
{
    using ScreenConventions::Filter;
    // This is the order of the Enter chain; the date field, filled only by import, stands last.
    ScreenConventions::installEnterChain({txtOreApp, txtMinutiApp, txtAvviso, txtTipologia, txtCausale,
                                          txtDettagli, txtContatto, txtTel, txtCel, txtEmail, txtLuogo,
                                          txtImporto, txtNote, txtData});
    // Days of notice and the mobile take digits only; the amount takes digits and a comma.
    ScreenConventions::installFilter(txtAvviso, Filter::Digits);
    ScreenConventions::installFilter(txtCel, Filter::Digits);
    ScreenConventions::installFilter(txtImporto, Filter::DigitsAndComma);
    ScreenConventions::installFilter(txtEmail, Filter::Trim, true);

    // The date is only imported: Backspace and Delete empty it, any other key opens the import.
    auto *dateKeys = new KeyRule(this, [this](int key) { return txtDataKeyDown(key); });
    // The rule returns whatever txtDataKeyDown returns, which swallows every key except a modifier
    // pressed alone.
    dateKeys->watch(txtData);
    // The time is only chosen from the list: every key but Enter (the Enter chain's) is swallowed.
    auto *timeKeys = new KeyRule(this, [](int key) { return !isEnter(key); });
    // Both the combo and its edit part are watched, since keys typed into an editable combo go to
    // the edit part.
    for (QComboBox *c : {txtOreApp, txtMinutiApp}) {
        timeKeys->watch(c);
        timeKeys->watch(c->lineEdit());
    }

    // The time selectors get both enter and exit rules; days of notice and the amount get exit
    // rules only.
    new FocusRules(
        txtOreApp, [this] { txtOreAppEnter(); }, [this] { txtOreAppExit(); });
    new FocusRules(
        txtMinutiApp, [this] { txtMinutiAppEnter(); }, [this] { txtMinutiAppExit(); });
    new FocusRules(txtAvviso, nullptr, [this] { txtAvvisoExit(); });
    new FocusRules(txtImporto, nullptr, [this] { txtImportoExit(); });

    // Each command, each side button and the check box gets a hint text, which installHoverHints
    // shows in the status line panInfo.
    ScreenConventions::installHoverHints(
        this, panInfo,
        {
            {cmdNuovo, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
            {cmdDuplica, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda "
                                        "duplicando i dati correnti.")},
            {cmdSalva, QStringLiteral("Salva la scheda corrente in archivio.")},
            {cmdTrova, QStringLiteral("Trova una scheda in archivio.")},
            {cmdAnteprima, QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente.")},
            {cmdStampa, QStringLiteral("Stampa la scheda corrente.")},
            {cmdAssolti, QStringLiteral("Visualizza il riepilogo degli impegni assolti.")},
            {cmdDaAssolvere,
             QStringLiteral("Visualizza il riepilogo degli impegni da assolvere, sia scaduti che non.")},
            {cmdScaduti, QStringLiteral("Visualizza il riepilogo degli impegni scaduti e non assolti.")},
            {cmdEsporta, QStringLiteral("Esporta l'archivio in un file di Excel.")},
            {cmdGuida, QStringLiteral("Visualizza la guida in linea.")},
            {cmdEsci, QStringLiteral("Esci da questa schermata di lavoro.")},
            {cmdPrimo, QStringLiteral("Visualizza la prima scheda in archivio.")},
            {cmdIndietro, QStringLiteral("Visualizza la scheda precedente in archivio.")},
            {cmdAvanti, QStringLiteral("Visualizza la scheda successiva in archivio.")},
            {cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
            {impData, QStringLiteral("Importa la data dal calendario.")},
            {impContatto, QStringLiteral("Importa i dati dall'archivio anagrafico dei clienti.")},
            {btnWhatsApp, QStringLiteral("Invia conferma appuntamento al cliente tramite WhatsApp.")},
            {btnEmail, QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
            {chkOttemperata,
             QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto.")},
        });
}

void TfrmArchivio_Scadenze::connectHandlers()
{
    using W = TfrmArchivio_Scadenze;
    connect(cmdNuovo, &QAbstractButton::clicked, this, &W::cmdNuovoClick);
    connect(cmdDuplica, &QAbstractButton::clicked, this, &W::cmdDuplicaClick);
    connect(cmdSalva, &QAbstractButton::clicked, this, &W::cmdSalvaClick);
    connect(cmdTrova, &QAbstractButton::clicked, this, &W::cmdTrovaClick);
    connect(cmdAnteprima, &QAbstractButton::clicked, this, &W::cmdAnteprimaClick);
    connect(cmdStampa, &QAbstractButton::clicked, this, &W::cmdStampaClick);
    connect(cmdAssolti, &QAbstractButton::clicked, this, &W::cmdAssoltiClick);
    connect(cmdDaAssolvere, &QAbstractButton::clicked, this, &W::cmdDaAssolvereClick);
    connect(cmdScaduti, &QAbstractButton::clicked, this, &W::cmdScadutiClick);
    connect(cmdEsporta, &QAbstractButton::clicked, this, &W::cmdEsportaClick);
    connect(cmdGuida, &QAbstractButton::clicked, this, &W::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &W::cmdEsciClick);
    connect(cmdPrimo, &QAbstractButton::clicked, this, &W::cmdPrimoClick);
    connect(cmdIndietro, &QAbstractButton::clicked, this, &W::cmdIndietroClick);
    connect(cmdAvanti, &QAbstractButton::clicked, this, &W::cmdAvantiClick);
    connect(cmdUltimo, &QAbstractButton::clicked, this, &W::cmdUltimoClick);
    connect(impData, &QAbstractButton::clicked, this, &W::impDataClick);
    connect(impContatto, &QAbstractButton::clicked, this, &W::impContattoClick);
    connect(btnWhatsApp, &QAbstractButton::clicked, this, &W::btnWhatsAppClick);
    connect(btnEmail, &QAbstractButton::clicked, this, &W::btnEmailClick);
}

namespace {
// The controls of fields 1-15 of the record, in record order (16 is the check box).
template <class Card> QList<QPair<QWidget *, Field>> fieldControls(Card *c)
{
    using A = TSchedaAppuntamento;
    // The template takes the window as it is passed, so the const storeRecord gets the same list
    // as loadRecord and clearCard. The order is the record's field order, with the hidden lblOra
    // as the fourth field.
    return {{c->txtData, A::Data},       {c->txtOreApp, A::OreApp},     {c->txtMinutiApp, A::MinutiApp},
            {c->lblOra, A::Ora},         {c->txtAvviso, A::Avviso},     {c->txtTipologia, A::Tipologia},
            {c->txtCausale, A::Causale}, {c->txtDettagli, A::Dettagli}, {c->txtContatto, A::Contatto},
            {c->txtTel, A::Tel},         {c->txtCel, A::Cel},           {c->txtEmail, A::Email},
            {c->txtLuogo, A::Luogo},     {c->txtImporto, A::Importo},   {c->txtNote, A::Note}};
}

QString textOf(const QWidget *w)
{
    // For an editable combo, currentText is the text in its edit part, whether typed or chosen.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

void setTextOf(QWidget *w, const QString &t)
{
    // Widgets of any other type are left unchanged.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        setEditText(e, t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        setComboText(c, t);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(t);
}
} // namespace

void TfrmArchivio_Scadenze::loadRecord(const TSchedaAppuntamento &record, int position)
{
    // Each field goes through setTextOf, so edits show from their start and the time combos mark
    // no entry.
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, record.text(field));
    // A flag read as Neither leaves the check box as it was.
    switch (record.yesNo(TSchedaAppuntamento::Ottemperata)) {
    case YesNo::Yes:
        chkOttemperata->setChecked(true);
        break;
    case YesNo::No:
        chkOttemperata->setChecked(false);
        break;
    case YesNo::Neither:
        break;
    }
    // From here on the card counts as stored at that place.
    setPosition(position);
}

TSchedaAppuntamento TfrmArchivio_Scadenze::storeRecord() const
{
    // Builds a new record from the screen: the fields in fieldControls order, including lblOra's
    // time, plus the check box as the yes/no flag.
    TSchedaAppuntamento r;
    for (const auto &[control, field] : fieldControls(this))
        r.setText(field, textOf(control));
    r.setYesNo(TSchedaAppuntamento::Ottemperata, chkOttemperata->isChecked());
    return r;
}

void TfrmArchivio_Scadenze::setPosition(int position)
{
    m_position = position;
    // 0 marks a card not yet stored and shows an empty label; place 7 shows "7".
    lblPosizione->setText(position != 0 ? QString::number(position) : QString());
}

// The values are read from the controls as they are, so preview and print show unsaved edits too.
ScadenzaSheet::Values TfrmArchivio_Scadenze::sheetValues() const
{
    ScadenzaSheet::Values v;
    v.data = txtData->text();
    v.ore = txtOreApp->currentText();
    v.minuti = txtMinutiApp->currentText();
    v.tipologia = txtTipologia->text();
    v.causale = txtCausale->text();
    v.dettagli = txtDettagli->text();
    v.contatto = txtContatto->text();
    v.tel = txtTel->text();
    v.cel = txtCel->text();
    v.email = txtEmail->text();
    v.luogo = txtLuogo->text();
    v.importo = txtImporto->text();
    v.note = txtNote->text();
    v.ottemperata = chkOttemperata->isChecked();
    return v;
}

void TfrmArchivio_Scadenze::clearCard()
{
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, QString());
    // After all fields are blanked, time, notice and amount get their defaults of 00, 00, 0 and
    // 0,00; lblOra stays empty.
    setComboText(txtOreApp, QStringLiteral("00"));
    setComboText(txtMinutiApp, QStringLiteral("00"));
    txtAvviso->setText(QStringLiteral("0"));
    txtImporto->setText(QStringLiteral("0,00"));
    chkOttemperata->setChecked(false);
    setPosition(0);
    // The focus starts on the read-only date field.
    txtData->setFocus(Qt::OtherFocusReason);
}

// Every showing of the window starts from a new, empty card.
void TfrmArchivio_Scadenze::FormShow() { clearCard(); }

void TfrmArchivio_Scadenze::cmdNuovoClick() { clearCard(); }

void TfrmArchivio_Scadenze::cmdSalvaClick()
{
    // Leaving the field being edited applies its leave rule before anything is read.
    m_focusSink->setFocus(Qt::OtherFocusReason);

    // The required fields are checked in this order. The first one that is blank after trimming
    // gets its warning and the focus, and nothing is saved. With both the date and the mobile
    // empty, only the date warning shows.
    const QList<QPair<QLineEdit *, QString>> required = {
        {txtData, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                 "dell'appuntamento.")},
        {txtAvviso, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare i giorni di "
                                   "preavviso rispetto alla data dell'appuntamento.")},
        {txtCausale, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare i trattamenti "
                                    "richiesti dal cliente.")},
        {txtContatto,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
        {txtCel, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di "
                                "cellulare del cliente.")},
    };
    for (const auto &[field, message] : required) {
        if (Text::trim(field->text()).isEmpty()) {
            Messages::warning(this, message);
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A blank amount is stored as 0,00.
    if (Text::trim(txtImporto->text()).isEmpty())
        txtImporto->setText(QStringLiteral("0,00"));
    // The hidden time field gets the selectors' texts joined by a colon, so "09" and "30" give
    // "09:30".
    lblOra->setText(Text::trim(txtOreApp->currentText()) + QLatin1Char(':') +
                    Text::trim(txtMinutiApp->currentText()));

    // The place is read before saving: a stored card overwrites its record, while a new one is
    // appended and takes the place that append returns.
    const bool stored = m_position != 0;
    const TSchedaAppuntamento record = storeRecord();
    int position = m_position;
    // run reports whether the archive step finished. On a failure it shows an error box, the card
    // keeps its place and no success message appears.
    const bool saved = ArchiveAccess::run(this, OnFailure::ErrorBox, [&] {
        RecordFile file = RecordFile::open<TSchedaAppuntamento>();
        if (stored)
            file.overwriteAt(position, record.data());
        else
            // The position this record was written at, even when another computer appends meanwhile.
            position = file.append(record.data());
    });
    if (!saved)
        return;
    setPosition(position);
    if (stored)
        Messages::information(this,
                              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate "
                                             "in archivio."));
    else
        Messages::information(this, QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

void TfrmArchivio_Scadenze::cmdDuplicaClick()
{
    // Only a card with a place in the archive can be duplicated.
    if (m_position == 0) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                         "dopo che questa è stata inserita in archivio."));
        return;
    }
    // Dropping the place makes the copy a new card, so the next Salva appends it rather than
    // overwriting the original.
    setPosition(0);
    // The archive is opened (and created when missing) as every command does.
    if (!ArchiveAccess::run(this, OnFailure::ErrorBox, [] { RecordFile::open<TSchedaAppuntamento>(); }))
        return;
    // A recurring appointment: everything but its date and time.
    setComboText(txtOreApp, QStringLiteral("00"));
    setComboText(txtMinutiApp, QStringLiteral("00"));
    // The date is emptied, so Salva will ask for a new one before the copy is stored.
    txtData->clear();
    txtData->setFocus(Qt::OtherFocusReason);
    Messages::information(this,
                          QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                         "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                         "in archivio."));
}

void TfrmArchivio_Scadenze::browse(CardBrowsing::Step step)
{
    bool emptied = false;
    // step receives the current place and returns the record to show with its place, or nothing;
    // emptied reports an empty archive.
    const auto shown = CardBrowsing::step<TSchedaAppuntamento>(this, step, m_position, &emptied);
    // Next in an empty archive leaves a new card; Previous keeps what it showed.
    if (emptied && step == CardBrowsing::Step::Next)
        setPosition(0);
    if (shown)
        loadRecord(shown->record, shown->position);
}

void TfrmArchivio_Scadenze::cmdPrimoClick() { browse(CardBrowsing::Step::First); }

void TfrmArchivio_Scadenze::cmdUltimoClick() { browse(CardBrowsing::Step::Last); }

void TfrmArchivio_Scadenze::cmdAvantiClick() { browse(CardBrowsing::Step::Next); }

void TfrmArchivio_Scadenze::cmdIndietroClick() { browse(CardBrowsing::Step::Previous); }

// The commitment summaries and the appointment search hand back the chosen appointment with its
// position; the card shows it as a stored card.
void TfrmArchivio_Scadenze::showChosen(const std::optional<Chosen<TSchedaAppuntamento>> &chosen)
{
    // A choice window closed without a choice leaves the card unchanged.
    if (chosen)
        loadRecord(chosen->record, chosen->position);
}

void TfrmArchivio_Scadenze::cmdTrovaClick() { showChosen(TfrmTrovaScadenze::choose(this)); }
void TfrmArchivio_Scadenze::cmdAssoltiClick() { showChosen(TfrmAssolti::choose(this)); }
void TfrmArchivio_Scadenze::cmdDaAssolvereClick() { showChosen(TfrmConfermati::choose(this)); }
void TfrmArchivio_Scadenze::cmdScadutiClick() { showChosen(TfrmScaduti::choose(this)); }

void TfrmArchivio_Scadenze::cmdEsportaClick()
{
    // The export window is modal and lives only until it closes.
    TfrmExpScadenzario exportWindow(this);
    exportWindow.exec();
}

// The sheet shows the card as it is on screen, saved or not.
void TfrmArchivio_Scadenze::cmdAnteprimaClick()
{
    TfrmStartup window(this, sheetValues());
    window.exec();
}

void TfrmArchivio_Scadenze::cmdStampaClick()
{
    // Printing takes the same screen values as the preview.
    TfrmStampaScadenza window(this, sheetValues());
    window.exec();
}

void TfrmArchivio_Scadenze::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, QStringLiteral("App Schedario Appuntamenti"));
}

void TfrmArchivio_Scadenze::cmdEsciClick() { close(); }

void TfrmArchivio_Scadenze::impDataClick()
{
    // A cancelled calendar returns no date, and the date field keeps its text.
    if (const auto date = TfrmCalendario::choose(this, QStringLiteral("data")))
        txtData->setText(Formats::dateText(*date));
}

void TfrmArchivio_Scadenze::impContattoClick()
{
    // The search in mode "scadenze": name, preferred telephone, mobile, e-mail and payment method.
    const auto chosen = TfrmTrovaClienti::choose(this, QStringLiteral("scadenze"));
    // Without a chosen customer nothing changes. A choice overwrites the five customer fields and
    // leaves the appointment's own fields as they were.
    if (!chosen)
        return;
    using S = TSchedaCliente;
    setEditText(txtContatto, chosen->record.text(S::Cliente));
    setEditText(txtTel, chosen->record.text(S::Recapito));
    setEditText(txtCel, chosen->record.text(S::TelCel));
    setEditText(txtEmail, chosen->record.text(S::Email));
    setEditText(txtLuogo, chosen->record.text(S::Estremi));
}

void TfrmArchivio_Scadenze::btnWhatsAppClick()
{
    // The date is checked first, then the mobile; the first blank one gets a warning and the
    // focus.
    if (Text::trim(txtData->text()).isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: per inviare la conferma dell'appuntamento al "
                                               "cliente tramite WhatsApp è necessario indicare la data."));
        txtData->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Text::trim(txtCel->text()).isEmpty()) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: per inviare la conferma dell'appuntamento al cliente "
                                         "tramite WhatsApp è necessario indicare il suo numero di "
                                         "cellulare."));
        txtCel->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The message gives the time as shown in the selectors, so "09" and "30" read "alle ore
    // 09:30", followed by the day.
    const QString text =
        QStringLiteral("Gentile Cliente, le confermiamo l'appuntamento presso il nostro salone alle ore ") +
        Text::trim(txtOreApp->currentText()) + QLatin1Char(':') + Text::trim(txtMinutiApp->currentText()) +
        QStringLiteral(" del giorno ") + Text::trim(txtData->text());
    // WhatsApp::sendAddress builds the address from the trimmed mobile and the message, and
    // TMisc::Open hands it on.
    TMisc::Open(WhatsApp::sendAddress(Text::trim(txtCel->text()), text));
}

void TfrmArchivio_Scadenze::btnEmailClick()
{
    // The trimmed address follows "mailto:", and the whole is wrapped in double quotes.
    TMisc::Open(QStringLiteral("\"mailto:") + Text::trim(txtEmail->text()) + QLatin1Char('"'));
}

bool TfrmArchivio_Scadenze::txtDataKeyDown(int key)
{
    // Backspace and Delete empty the date and are swallowed.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        txtData->clear();
        return true;
    }
    if (isModifier(key))
        return false;
    // Any other key opens the calendar instead of reaching the field, and is swallowed.
    impDataClick();
    return true;
}

void TfrmArchivio_Scadenze::txtOreAppEnter()
{
    // The list shows no entry marked; the text stays.
    setComboText(txtOreApp, txtOreApp->currentText());
}

void TfrmArchivio_Scadenze::txtMinutiAppEnter() { setComboText(txtMinutiApp, txtMinutiApp->currentText()); }

void TfrmArchivio_Scadenze::txtOreAppExit()
{
    // A text that is not exactly one of the entries, such as "7" or "24" for the hour, empties the
    // selector; "07" stays.
    if (txtOreApp->findText(Text::trim(txtOreApp->currentText()), Qt::MatchExactly) < 0)
        setComboText(txtOreApp, QString());
}

void TfrmArchivio_Scadenze::txtMinutiAppExit()
{
    if (txtMinutiApp->findText(Text::trim(txtMinutiApp->currentText()), Qt::MatchExactly) < 0)
        setComboText(txtMinutiApp, QString());
}

void TfrmArchivio_Scadenze::txtAvvisoExit()
{
    // A blank notice becomes 0 days.
    if (Text::trim(txtAvviso->text()).isEmpty())
        txtAvviso->setText(QStringLiteral("0"));
}

// Amount::normalise rewrites the typed amount each time the field is left.
void TfrmArchivio_Scadenze::txtImportoExit() { txtImporto->setText(Amount::normalise(txtImporto->text())); }

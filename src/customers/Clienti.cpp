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
    explicit ClearSelectionOnFocus(QComboBox *combo) : QObject(combo), m_combo(combo)
    {
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason &&
            m_combo->currentIndex() != -1) {
            const QString text = m_combo->currentText();
            m_combo->setCurrentIndex(-1);
            m_combo->setEditText(text);
        }
        return false;
    }

private:
    QComboBox *m_combo;
};

} // namespace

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

TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("TfrmClienti"), QStringLiteral(" Tressaro 3.0 - Clienti e Trattamenti"),
                  Kind::Maximised)
{
    createControls();
    createCommands();
    installConventions();
    connectHandlers();
}

void TfrmClienti::createControls()
{
    // The card fills the window: the five sections and the status line on the left, growing with the
    // window in the proportions of their fields; the command column and the browse bar on the right.
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("panSchermo"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_canvas);
    auto *grid = new QGridLayout(m_canvas);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    auto *sections = new QVBoxLayout;
    sections->setSpacing(8);
    grid->addLayout(sections, 0, 0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    // A section: a white panel with its picture on the left and rows of fields beside it.
    auto section = [&](QWidget *&panel, TPicture *&picture, const char *name, const char *pictureName,
                       const char *icon) {
        panel = WindowLook::panel(m_canvas, QLatin1String(name));
        picture = new TPicture(panel, QLatin1String(pictureName),
                               QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)));
        picture->setFixedSize(44, 44);
        auto *h = new QHBoxLayout(panel);
        h->setContentsMargins(10, 8, 14, 8);
        h->setSpacing(12);
        h->addWidget(picture, 0, Qt::AlignTop);
        auto *rows = new QVBoxLayout;
        rows->setSpacing(10);
        h->addLayout(rows, 1);
        // Sections keep their height; a taller window spaces them out evenly.
        if (sections->count() > 0)
            sections->addStretch(1);
        sections->addWidget(panel);
        return rows;
    };
    auto row = [](QVBoxLayout *rows) {
        auto *r = new QHBoxLayout;
        r->setSpacing(12);
        rows->addLayout(r);
        return r;
    };

    const QFont fieldFont = WindowLook::fieldFont(12);
    QFont captionFont = font();
    captionFont.setPointSize(9);
    captionFont.setBold(true);

    // A field with its caption above it and its highlight rectangle behind it. `stretch` is the
    // field's share of its row; a `fixed` width keeps short codes short.
    auto cell = [&](QHBoxLayout *r, QWidget *panel, QWidget *field, THighlight *&eff, const QString &suffix,
                    const QString &text, int stretch, int fixed) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(QStringLiteral("tit") + suffix);
        l->setFont(captionFont);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0x1E, 0x3A, 0x5F));
        l->setPalette(pal);
        // The caption stays on its field however tall the row becomes.
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        eff = new THighlight(panel, QStringLiteral("eff") + suffix);
        field->setParent(panel);
        field->setFont(fieldFont);
        field->setFixedHeight(26);
        if (fixed > 0)
            field->setFixedWidth(fixed);
        else
            field->setMinimumWidth(stretch / 3);
        auto *c = new QVBoxLayout;
        c->setSpacing(2);
        c->addWidget(l);
        auto *line = new QHBoxLayout;
        line->setSpacing(7);
        // As tall as a side button, so that fields with and without one line up.
        line->addStrut(30);
        line->addWidget(field, 1);
        c->addLayout(line);
        r->addLayout(c, fixed > 0 ? 0 : stretch);
        m_fieldLines.insert(field, line);
    };
    auto edit = [&](QLineEdit *&e, THighlight *&eff, QHBoxLayout *r, QWidget *panel, const char *suffix,
                    int maxLength, const QString &text, int stretch, int fixed = 0) {
        e = new QLineEdit(panel);
        e->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        e->setMaxLength(maxLength);
        cell(r, panel, e, eff, QLatin1String(suffix), text, stretch, fixed);
    };
    auto combo = [&](QComboBox *&c, THighlight *&eff, QHBoxLayout *r, QWidget *panel, const char *suffix) {
        c = new QComboBox(panel);
        c->setObjectName(QStringLiteral("txt") + QLatin1String(suffix));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->addItems(provinceCodes());
        c->setMaxVisibleItems(16);
        c->setCurrentIndex(-1);
        c->lineEdit()->setMaxLength(2);
        new ClearSelectionOnFocus(c);
        cell(r, panel, c, eff, QLatin1String(suffix), QStringLiteral("Prov."), 0, 80);
    };

    // Personal data.
    QVBoxLayout *rows =
        section(panAnagrafica, imgAnagrafica, "panAnagrafica", "imgAnagrafica", "clienti_anagrafica");
    QWidget *p = panAnagrafica;
    QHBoxLayout *r = row(rows);
    edit(txtCliente, effCliente, r, p, "Cliente", 50, QStringLiteral("Cognome e nome:"), 430);
    edit(txtDataNasc, effDataNasc, r, p, "DataNasc", 30, QStringLiteral("Data di nascita:"), 150);
    edit(txtComuneNasc, effComuneNasc, r, p, "ComuneNasc", 50, QStringLiteral("Comune di nascita:"), 310);
    combo(txtProvNasc, effProvNasc, r, p, "ProvNasc");
    r = row(rows);
    edit(txtSesso, effSesso, r, p, "Sesso", 1, QStringLiteral("Sesso:"), 0, 80);
    edit(txtRecapito, effRecapito, r, p, "Recapito", 50, QStringLiteral("Tel. preferenziale:"), 250);
    edit(txtIndirizzoRes, effIndirizzoRes, r, p, "IndirizzoRes", 50,
         QStringLiteral("Residente in Via / Piazza e numero civico:"), 560);
    combo(txtProvRes, effProvRes, r, p, "ProvRes");
    r = row(rows);
    edit(txtComuneRes, effComuneRes, r, p, "ComuneRes", 50, QStringLiteral("Comune di residenza:"), 360);
    edit(txtCapRes, effCapRes, r, p, "CapRes", 5, QStringLiteral("CAP:"), 0, 100);
    edit(txtEstremi, effEstremi, r, p, "Estremi", 250, QStringLiteral("Modalità di pagamento:"), 522);

    // Contacts.
    rows = section(panContatti, imgContatti, "panContatti", "imgContatti", "clienti_contatti");
    p = panContatti;
    r = row(rows);
    edit(txtTelCasa, effTelCasa, r, p, "TelCasa", 30, QStringLiteral("Tel. casa:"), 145);
    edit(txtTelUff, effTelUff, r, p, "TelUff", 30, QStringLiteral("Tel. ufficio:"), 145);
    edit(txtTelCel, effTelCel, r, p, "TelCel", 30, QStringLiteral("Tel. cellulare:"), 145);
    edit(txtFax, effFax, r, p, "Fax", 30, QStringLiteral("PEC:"), 240);
    edit(txtEmail, effEmail, r, p, "Email", 50, QStringLiteral("E-mail:"), 300);

    // Payment and tax data.
    rows = section(panPagamenti, imgPagamenti, "panPagamenti", "imgPagamenti", "clienti_pagamenti");
    p = panPagamenti;
    r = row(rows);
    edit(txtCodFisc, effCodFisc, r, p, "CodFisc", 16, QStringLiteral("Codice fiscale:"), 296);
    edit(txtCarta, effCarta, r, p, "Carta", 30, QStringLiteral("Carta di credito n."), 366);
    edit(txtScadeCarta, effScadeCarta, r, p, "ScadeCarta", 30, QStringLiteral("Scadenza:"), 304);
    r = row(rows);
    edit(txtPartitaIva, effPartitaIva, r, p, "PartitaIva", 11, QStringLiteral("Partita IVA:"), 296);
    edit(txtIban, effIban, r, p, "Iban", 27, QStringLiteral("IBAN:"), 556);
    r->addStretch(114);

    // Other data.
    rows = section(panAltri, imgAltri, "panAltri", "imgAltri", "clienti_altri");
    p = panAltri;
    r = row(rows);
    edit(txtDocumento, effDocumento, r, p, "Documento", 120, QStringLiteral("Estremi documento:"), 500);
    edit(txtOccupazione, effOccupazione, r, p, "Occupazione", 50, QStringLiteral("Occupazione:"), 240);
    edit(txtCivile, effCivile, r, p, "Civile", 50, QStringLiteral("Stato civile:"), 242);
    r = row(rows);
    edit(txtTitoli, effTitoli, r, p, "Titoli", 120, QStringLiteral("Titoli e qualifiche:"), 330);
    edit(txtProdotti, effProdotti, r, p, "Prodotti", 120, QStringLiteral("Prodotti o servizi di interesse:"),
         400);
    edit(txtZona, effZona, r, p, "Zona", 50, QStringLiteral("Zona:"), 252);

    // Open issues and notes, the recontact flag, the treatments and the decoration.
    rows = section(panNote, imgNote, "panNote", "imgNote", "clienti_note");
    p = panNote;
    auto *notes = new QHBoxLayout;
    notes->setSpacing(12);
    rows->addLayout(notes);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    notes->addLayout(texts, 1);
    edit(txtQuestioni, effQuestioni, row(texts), p, "Questioni", 250, QStringLiteral("Questioni in sospeso:"),
         720);
    edit(txtNote, effNote, row(texts), p, "Note", 250, QStringLiteral("Note:"), 720);
    auto *side = new QVBoxLayout;
    side->setSpacing(4);
    chkRicontatta = new QCheckBox(QStringLiteral("Da ricontattare"), p);
    chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
    chkRicontatta->setFont(captionFont);
    chkRicontatta->setCursor(Qt::PointingHandCursor);
    side->addWidget(chkRicontatta);
    btnProve = new TPictureCommand(p, QStringLiteral("btnProve"), QStringLiteral("clienti_trattamenti"),
                                   QStringLiteral("TRATTAMENTI"));
    btnProve->setFixedSize(120, 64);
    side->addWidget(btnProve, 0, Qt::AlignHCenter);
    notes->addLayout(side);
    imgDecoro = new TPicture(p, QStringLiteral("imgDecoro"), QStringLiteral(":/icons/clienti_decoro.svg"));
    imgDecoro->setFixedSize(100, 88);
    notes->addWidget(imgDecoro, 0, Qt::AlignTop);

    // Taller sections take a larger share of the height.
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

    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), m_canvas);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    WindowLook::styleStatus(panInfo);
    panInfo->setFixedHeight(28);
    grid->addWidget(panInfo, 1, 0);

    lblPosizione = new QLabel(m_canvas);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setAutoFillBackground(true);
    QPalette pal = lblPosizione->palette();
    pal.setColor(QPalette::Window, Qt::white);
    lblPosizione->setPalette(pal);
    lblPosizione->setFont(WindowLook::fieldFont(11));
    lblPosizione->setFixedSize(52, 28);
}

void TfrmClienti::createCommands()
{
    auto *grid = static_cast<QGridLayout *>(m_canvas->layout());
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    grid->addLayout(column, 0, 1);
    auto command = [&](TPictureCommand *&c, const char *name, const char *icon, const QString &caption) {
        c = new TPictureCommand(m_canvas, QLatin1String(name), QLatin1String(icon), caption);
        c->setFixedSize(166, 48);
        column->addWidget(c);
    };
    const char *const names[] = {"cmdNuovo",      "cmdDuplica",   "cmdFile",   "cmdSalva",
                                 "cmdTrova",      "cmdAnteprima", "cmdStampa", "cmdPDF",
                                 "cmdRicontatta", "cmdEsporta",   "cmdGuida",  "cmdEsci"};
    const char *const icons[] = {"clienti_nuovo",      "clienti_duplica",   "clienti_allega", "clienti_salva",
                                 "clienti_trova",      "clienti_anteprima", "clienti_stampa", "clienti_pdf",
                                 "clienti_ricontatta", "clienti_esporta",   "clienti_guida",  "clienti_esci"};
    const QString captions[] = {QStringLiteral("Nuovo"),           QStringLiteral("Duplica"),
                                QStringLiteral("Allega file"),     QStringLiteral("Salva"),
                                QStringLiteral("Trova"),           QStringLiteral("Anteprima"),
                                QStringLiteral("Stampa"),          QStringLiteral("Crea PDF"),
                                QStringLiteral("Da ricontattare"), QStringLiteral("Esporta archivio"),
                                QStringLiteral("Guida"),           QStringLiteral("Esci")};
    TPictureCommand **commands[] = {&cmdNuovo,      &cmdDuplica,   &cmdFile,   &cmdSalva,
                                    &cmdTrova,      &cmdAnteprima, &cmdStampa, &cmdPDF,
                                    &cmdRicontatta, &cmdEsporta,   &cmdGuida,  &cmdEsci};
    for (int i = 0; i < 12; ++i)
        command(*commands[i], names[i], icons[i], captions[i]);
    column->addStretch(1);

    // The browse bar under the column, beside the status line.
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    grid->addLayout(bar, 1, 1);
    auto arrow = [&](TPictureCommand *&c, const char *name, const char *icon) {
        c = new TPictureCommand(m_canvas, QLatin1String(name), QLatin1String(icon));
        c->setFixedSize(28, 28);
        bar->addWidget(c);
    };
    arrow(cmdPrimo, "cmdPrimo", "clienti_primo");
    arrow(cmdIndietro, "cmdIndietro", "clienti_indietro");
    bar->addStretch(1);
    bar->addWidget(lblPosizione);
    bar->addStretch(1);
    arrow(cmdAvanti, "cmdAvanti", "clienti_avanti");
    arrow(cmdUltimo, "cmdUltimo", "clienti_ultimo");

    // The side buttons right after their fields.
    auto side = [this](TPictureCommand *&c, QWidget *panel, const char *name, const char *icon,
                       QWidget *field) {
        c = new TPictureCommand(panel, QLatin1String(name), QLatin1String(icon));
        c->setFixedSize(30, 30);
        m_fieldLines.value(field)->addWidget(c);
    };
    side(btnEmail, panContatti, "btnEmail", "clienti_email", txtEmail);
    side(btnCodFisc, panPagamenti, "btnCodFisc", "checks_codfisc", txtCodFisc);
    side(btnCarta, panPagamenti, "btnCarta", "checks_carta", txtCarta);
    side(btnPartitaIva, panPagamenti, "btnPartitaIva", "checks_partitaiva", txtPartitaIva);
    side(btnIban, panPagamenti, "btnIban", "checks_iban", txtIban);
}

void TfrmClienti::installConventions()
{
    using ScreenConventions::Filter;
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

    ScreenConventions::installEnterChain(
        {txtCliente,      txtDataNasc,   txtComuneNasc, txtProvNasc,  txtSesso,       txtRecapito,
         txtIndirizzoRes, txtProvRes,    txtComuneRes,  txtCapRes,    txtEstremi,     txtTelCasa,
         txtTelUff,       txtTelCel,     txtFax,        txtEmail,     txtCodFisc,     txtCarta,
         txtScadeCarta,   txtPartitaIva, txtIban,       txtDocumento, txtOccupazione, txtCivile,
         txtTitoli,       txtProdotti,   txtZona,       txtQuestioni, txtNote,        txtCliente});

    ScreenConventions::installFilter(txtTelCel, Filter::Digits);
    ScreenConventions::installFilter(txtCarta, Filter::Digits);
    ScreenConventions::installFilter(txtPartitaIva, Filter::Digits);
    ScreenConventions::installFilter(txtCodFisc, Filter::UpperTrim);
    ScreenConventions::installFilter(txtIban, Filter::UpperTrim);
    ScreenConventions::installFilter(txtProvNasc, Filter::UpperTrim, true);
    ScreenConventions::installFilter(txtProvRes, Filter::UpperTrim, true);
    ScreenConventions::installFilter(txtSesso, Filter::Upper);
    ScreenConventions::installFilter(txtCapRes, Filter::UpperOnKeyRelease);
    ScreenConventions::installFilter(txtEmail, Filter::Trim, true);
    ScreenConventions::installFilter(txtFax, Filter::Trim);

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

void TfrmClienti::loadRecord(const TSchedaCliente &record, int position)
{
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, record.text(field));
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

void TfrmClienti::setPosition(int position)
{
    m_position = position;
    lblPosizione->setText(position != 0 ? QString::number(position) : QString());
}

TSchedaCliente TfrmClienti::storeRecord() const
{
    TSchedaCliente r;
    for (const auto &[control, field] : fieldControls(this))
        r.setText(field, textOf(control));
    r.setYesNo(TSchedaCliente::Ricontatta, chkRicontatta->isChecked());
    return r;
}

void TfrmClienti::clearCard()
{
    for (const auto &[control, field] : fieldControls(this))
        setTextOf(control, QString());
    for (QComboBox *c : {txtProvNasc, txtProvRes}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
    chkRicontatta->setChecked(false);
    setPosition(0);
    txtCliente->setFocus(Qt::OtherFocusReason);
}

void TfrmClienti::FormShow() { clearCard(); }

void TfrmClienti::cmdNuovoClick() { clearCard(); }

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
    const bool stored = m_position != 0;
    const TSchedaCliente record = storeRecord();
    int position = m_position;
    const bool saved = ArchiveAccess::run(this, OnFailure::ErrorBox, [&] {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        if (stored)
            file.overwriteAt(position, record.data());
        else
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

void TfrmClienti::browse(CardBrowsing::Step step)
{
    bool emptied = false;
    const auto shown = CardBrowsing::step<TSchedaCliente>(this, step, m_position, &emptied);
    // Next in an empty archive leaves a new card; Previous keeps what it showed.
    if (emptied && step == CardBrowsing::Step::Next)
        setPosition(0);
    if (shown)
        loadRecord(shown->record, shown->position);
}

void TfrmClienti::cmdPrimoClick() { browse(CardBrowsing::Step::First); }

void TfrmClienti::cmdUltimoClick() { browse(CardBrowsing::Step::Last); }

void TfrmClienti::cmdAvantiClick() { browse(CardBrowsing::Step::Next); }

void TfrmClienti::cmdIndietroClick() { browse(CardBrowsing::Step::Previous); }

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
    txtCliente->setFocus(Qt::OtherFocusReason);
    Messages::information(this,
                          QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                         "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                         "in archivio."));
}

void TfrmClienti::cmdEsciClick() { close(); }

void TfrmClienti::cmdGuidaClick() { TfrmGuida::showTopic(this, QStringLiteral("App Clienti e Trattamenti")); }

void TfrmClienti::cmdTrovaClick()
{
    // The search in mode "clienti" hands back a whole card.
    if (const auto chosen = TfrmTrovaClienti::choose(this, QStringLiteral("clienti")))
        loadRecord(chosen->record, chosen->position);
}

void TfrmClienti::cmdRicontattaClick()
{
    if (const auto chosen = TfrmRicontatta::choose(this))
        loadRecord(chosen->record, chosen->position);
}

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
    for (std::size_t i = 0; i < current.files.size(); ++i) {
        current.files[i] = files.at(qsizetype(i))->text();
        current.descriptions[i] = descriptions.at(qsizetype(i))->text();
    }
    if (const auto applied = TfrmAllegaCartella::edit(this, current)) {
        for (std::size_t i = 0; i < applied->files.size(); ++i) {
            files.at(qsizetype(i))->setText(applied->files[i]);
            descriptions.at(qsizetype(i))->setText(applied->descriptions[i]);
        }
    }
}

// The sheet shows the card as it would be saved, saved or not.
void TfrmClienti::cmdAnteprimaClick() { ClienteSheet::preview(this, storeRecord()); }

void TfrmClienti::cmdStampaClick() { ClienteSheet::print(this, storeRecord()); }

void TfrmClienti::cmdPDFClick() { ClienteSheet::exportPdf(this, storeRecord()); }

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

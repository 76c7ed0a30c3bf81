#include "customers/Clienti.h"

#include "app/Formats.h"
#include "storage/SchedaCliente.h"
#include "storage/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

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
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(t);
}

} // namespace

TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("TfrmClienti"), QStringLiteral(" Tressaro 3.0 - Clienti e Trattamenti"),
                  Kind::Maximised)
{
    Formats::install();
    createControls();
}

void TfrmClienti::createControls()
{
    auto edit = [this](QLineEdit *&e, const char *name, int maxLength) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
    };
    auto combo = [this](QComboBox *&c, const char *name) {
        c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->lineEdit()->setMaxLength(2);
    };
    auto label = [this](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
    };
    edit(txtCliente, "txtCliente", 50);
    edit(txtDataNasc, "txtDataNasc", 30);
    edit(txtComuneNasc, "txtComuneNasc", 50);
    combo(txtProvNasc, "txtProvNasc");
    edit(txtSesso, "txtSesso", 1);
    edit(txtRecapito, "txtRecapito", 50);
    edit(txtIndirizzoRes, "txtIndirizzoRes", 50);
    combo(txtProvRes, "txtProvRes");
    edit(txtComuneRes, "txtComuneRes", 50);
    edit(txtCapRes, "txtCapRes", 5);
    edit(txtEstremi, "txtEstremi", 250);
    edit(txtTelCasa, "txtTelCasa", 30);
    edit(txtTelUff, "txtTelUff", 30);
    edit(txtTelCel, "txtTelCel", 30);
    edit(txtFax, "txtFax", 30);
    edit(txtEmail, "txtEmail", 50);
    edit(txtCodFisc, "txtCodFisc", 16);
    edit(txtCarta, "txtCarta", 30);
    edit(txtScadeCarta, "txtScadeCarta", 30);
    edit(txtPartitaIva, "txtPartitaIva", 11);
    edit(txtIban, "txtIban", 27);
    edit(txtDocumento, "txtDocumento", 120);
    edit(txtOccupazione, "txtOccupazione", 50);
    edit(txtCivile, "txtCivile", 50);
    edit(txtTitoli, "txtTitoli", 120);
    edit(txtProdotti, "txtProdotti", 120);
    edit(txtZona, "txtZona", 50);
    edit(txtQuestioni, "txtQuestioni", 250);
    edit(txtNote, "txtNote", 250);
    chkRicontatta = new QCheckBox(QStringLiteral("Da ricontattare"), this);
    chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
    label(lblFile01, "lblFile01");
    label(lblFile02, "lblFile02");
    label(lblFile03, "lblFile03");
    label(lblDesc01, "lblDesc01");
    label(lblDesc02, "lblDesc02");
    label(lblDesc03, "lblDesc03");
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->hide();
    label(lblPosizione, "lblPosizione");
    label(panInfo, "panInfo");
}

namespace {
// The controls of fields 1-29 and 31-36 of the record, in record order (30 is the check box).
template <class Card>
QList<QPair<QWidget *, Field>> fieldControls(Card *c)
{
    using S = TSchedaCliente;
    return {{c->txtCliente, S::Cliente},       {c->txtDataNasc, S::DataNasc},     {c->txtComuneNasc, S::ComuneNasc},
            {c->txtProvNasc, S::ProvNasc},     {c->txtSesso, S::Sesso},           {c->txtRecapito, S::Recapito},
            {c->txtIndirizzoRes, S::IndirizzoRes}, {c->txtProvRes, S::ProvRes},   {c->txtComuneRes, S::ComuneRes},
            {c->txtCapRes, S::CapRes},         {c->txtEstremi, S::Estremi},       {c->txtTelCasa, S::TelCasa},
            {c->txtTelUff, S::TelUff},         {c->txtTelCel, S::TelCel},         {c->txtFax, S::Fax},
            {c->txtEmail, S::Email},           {c->txtCodFisc, S::CodFisc},       {c->txtCarta, S::Carta},
            {c->txtScadeCarta, S::ScadeCarta}, {c->txtPartitaIva, S::PartitaIva}, {c->txtIban, S::Iban},
            {c->txtDocumento, S::Documento},   {c->txtOccupazione, S::Occupazione}, {c->txtCivile, S::Civile},
            {c->txtTitoli, S::Titoli},         {c->txtProdotti, S::Prodotti},     {c->txtZona, S::Zona},
            {c->txtQuestioni, S::Questioni},   {c->txtNote, S::Note},             {c->lblFile01, S::File01},
            {c->lblFile02, S::File02},         {c->lblFile03, S::File03},         {c->lblDesc01, S::Desc01},
            {c->lblDesc02, S::Desc02},         {c->lblDesc03, S::Desc03}};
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
    lblPosizione->setText(QString::number(position));
}

TSchedaCliente TfrmClienti::storeRecord() const
{
    TSchedaCliente r;
    for (const auto &[control, field] : fieldControls(this))
        r.setText(field, textOf(control));
    r.setYesNo(TSchedaCliente::Ricontatta, chkRicontatta->isChecked());
    return r;
}

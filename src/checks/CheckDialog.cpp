/*
 * Builds the window the check tools share: a picture, a white title, one large field and two
 * commands, with the field wired by setField. A tool's check ends through refuse, which keeps the
 * window open, or through informAndClose and warnAndClose, which accept it; "Chiudi" rejects it.
 * limitTyping caps what the keyboard adds through an event filter instead of the field's own
 * maximum length.
 */
#include "checks/CheckDialog.h"

#include "ui/Formats.h"
#include "ui/Messages.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The field is the filter's parent, so the filter is deleted with the field.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit *field, int maxLength) : QObject(field), m_field(field), m_max(maxLength)
    {
        field->installEventFilter(this);
    }

    // Lets every event through except a printable key press that would make the text longer than
    // the limit; keys with no text or with a control character, such as Backspace or the arrows,
    // always pass.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        // Typing replaces the selection: with a limit of 27, a text of 27 characters with 3
        // selected becomes 25 after one key, so the key is let through.
        const qsizetype after = m_field->text().size() - m_field->selectedText().size() + k->text().size();
        return after > m_max;
    }

private:
    QLineEdit *m_field;
    int m_max;
};

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter in the field is not taken by a button and is left to the Enter
    // chain.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

void limitTyping(QLineEdit *field, int maxLength)
{
    // The field's own cap is set to the QLineEdit default, so a longer value written in by setText
    // stays whole.
    field->setMaxLength(32767);
    new TypingLimit(field, maxLength);
}

TCheckDialog::TCheckDialog(QWidget *owner, const QString &className, const QString &caption,
                           const QString &title, const QString &picture)
    : TDialog(owner, className, caption, QSize(640, 230))
{

    imgControllo =
        new TPicture(this, QStringLiteral("imgControllo"), QStringLiteral(":/icons/%1.svg").arg(picture));
    imgControllo->setGeometry(20, 20, 64, 64);

    lblTitolo = new QLabel(title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setWordWrap(true);
    QFont f = WindowLook::fieldFont(10);
    lblTitolo->setFont(f);
    QPalette pal = lblTitolo->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    lblTitolo->setPalette(pal);
    lblTitolo->setGeometry(100, 20, 520, 48);

    btnControlla = commandButton(this, "btnControlla", QStringLiteral("Controlla"));
    btnControlla->setGeometry(390, 170, 110, 34);
    btnChiudi = commandButton(this, "btnChiudi", QStringLiteral("Chiudi"));
    btnChiudi->setGeometry(510, 170, 110, 34);
    connect(btnChiudi, &QPushButton::clicked, this, &TCheckDialog::btnChiudiClick);
}

void TCheckDialog::setField(QLineEdit *field)
{
    m_field = field;
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(20);
    mono.setBold(true);
    field->setFont(mono);
    // Wide enough for the longest value, a card number of 30 digits, shown whole.
    field->setGeometry(100, 84, 520, 48);
    ScreenConventions::installEnterChain({field, btnControlla});
    setTabOrder(field, btnControlla);
    setTabOrder(btnControlla, btnChiudi);
}

void TCheckDialog::setValue(const QString &value)
{
    // Without a field set by setField, the value is dropped.
    if (m_field)
        m_field->setText(value);
}

void TCheckDialog::FormShow()
{
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

void TCheckDialog::refuse(const QString &warning)
{
    Messages::warning(this, warning);
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

void TCheckDialog::informAndClose(const QString &information)
{
    Messages::information(this, information);
    accept();
}

void TCheckDialog::warnAndClose(const QString &warning)
{
    Messages::warning(this, warning);
    accept();
}

void TCheckDialog::btnChiudiClick() { reject(); }

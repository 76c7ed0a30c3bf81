/*
 * Implements the shared window behaviours as event filters. Each install function creates a filter
 * object parented to a widget or window, so the filter is deleted with it, and installs it on the
 * widgets it watches. Highlight and typing filters serve one field each. An Enter chain is one
 * filter holding a map from each widget to the next. Hover hints use one application-wide filter
 * with a table per window, and a table is dropped when its window is destroyed. The filters let
 * events through except where a key is consumed, so the widgets still see their events.
 */
#include "ui/ScreenConventions.h"

#include "storage/Text.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Keeps the rectangle placed behind its field, shown only while the field has the focus. The
// filter is parented to the field, so it lives exactly as long as the field.
class HighlightFilter : public QObject {
public:
    HighlightFilter(QWidget *field, QWidget *rect) : QObject(field), m_field(field), m_rect(rect)
    {
        m_rect->hide();
        place();
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        // The rectangle is held by a QPointer, so once it is deleted the filter stops acting
        // instead of touching it.
        if (!m_rect)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            place();
            m_rect->show();
            break;
        case QEvent::FocusOut:
            m_rect->hide();
            break;
        // Move, resize and show re-place the rectangle. place copies the field's geometry, which
        // is in its parent's coordinates, so the rectangle must share the field's parent.
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
            m_rect->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place()
    {
        // The rectangle is 4 px larger on every side: a 100x20 field at (10,10) gives a 108x28
        // rectangle at (6,6). stackUnder keeps it behind the field, so only its border shows.
        m_rect->setGeometry(m_field->geometry().adjusted(-4, -4, 4, 4));
        m_rect->stackUnder(m_field);
    }

    QWidget *m_field;
    QPointer<QWidget> m_rect;
};

// next maps each watched widget to where Enter sends the focus. The QPointer value turns null when
// the target is deleted, and the key is then let through.
class EnterChainFilter : public QObject {
public:
    explicit EnterChainFilter(QObject *parent) : QObject(parent) {}
    QHash<QObject *, QPointer<QWidget>> next;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        const auto it = next.constFind(watched);
        if (it == next.constEnd() || !*it)
            return false;
        (*it)->setFocus(Qt::TabFocusReason);
        // Consuming the key keeps the field, or a default button, from acting on the same Enter.
        return true;
    }
};

// These are the widgets the user types in. QAbstractScrollArea also covers list and text views.
// The hover walk stops at these, so a hint shown while the mouse is over a field stays.
bool isTextField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// One filter on the application for every window's hover hints: a mouse move is looked up in the
// table of the window it happens in, so the cost of a move does not grow with the number of windows.
class HoverFilter : public QObject {
public:
    struct WindowHints {
        QPointer<QLabel> panInfo;
        QHash<const QWidget *, QString> hints;
    };

    // The filter is created on first use, parented to the application and installed on it once.
    // The QPointer lets it be created again if it was deleted.
    static HoverFilter *instance()
    {
        static QPointer<HoverFilter> filter;
        if (!filter) {
            filter = new HoverFilter(qApp);
            qApp->installEventFilter(filter);
        }
        return filter;
    }

    // The first time a window is seen, its destroyed signal is connected to remove its table, so a
    // deleted window is never looked up again.
    WindowHints &hintsOf(QWidget *window)
    {
        if (!m_windows.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
        return m_windows[window];
    }

    // Only mouse moves and enters carry a position; every other event passes straight through.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        QPointF pos;
        if (e->type() == QEvent::MouseMove)
            pos = static_cast<QMouseEvent *>(e)->position();
        else if (e->type() == QEvent::Enter)
            pos = static_cast<QEnterEvent *>(e)->position();
        else
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        QWidget *window = w->window();
        const auto entry = m_windows.constFind(window);
        if (entry == m_windows.constEnd() || !entry->panInfo)
            return false;
        // Mouse events also reach the parents of the widget under the mouse: act only for the
        // deepest one, so that a panel does not undo the hint of the command lying on it.
        if (w->childAt(pos.toPoint()))
            return false;
        // Walks from the widget under the mouse up to its window. The nearest widget with a hint
        // wins, and a text field on the way keeps the current text. Reaching the window with
        // neither empties the label: over a label lying on an unhinted panel, the walk reaches the
        // window and clears the text.
        for (const QWidget *at = w; at; at = at->parentWidget()) {
            const auto it = entry->hints.constFind(at);
            if (it != entry->hints.constEnd()) {
                entry->panInfo->setText(*it);
                return false;
            }
            if (isTextField(at))
                return false;
            if (at == window)
                break;
        }
        entry->panInfo->clear();
        return false;
    }

private:
    using QObject::QObject;
    QHash<const QWidget *, WindowHints> m_windows;
};

using ScreenConventions::Filter;

// Applies one Filter to a line edit. For an editable combo box it watches both the combo and its
// line edit, because the keys reach the line edit. Digit filters act on key presses; the
// correcting filters act on textChanged, on key release or on focus loss.
class TypingFilter : public QObject {
public:
    TypingFilter(QWidget *field, QLineEdit *edit, Filter filter, bool onFocusOut)
        : QObject(field), m_edit(edit), m_filter(filter), m_onFocusOut(onFocusOut)
    {
        field->installEventFilter(this);
        if (edit != field)
            edit->installEventFilter(this);
        // textChanged also fires for pasted text and for setText, so these three filters correct
        // every change whatever its source.
        if (filter == Filter::UpperTrim || filter == Filter::Upper || filter == Filter::Trim)
            connect(edit, &QLineEdit::textChanged, this, &TypingFilter::correct);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (m_filter == Filter::Digits || m_filter == Filter::DigitsAndComma)
                return !accepted(static_cast<QKeyEvent *>(e));
            break;
        case QEvent::KeyRelease:
            if (m_filter == Filter::UpperOnKeyRelease)
                correct();
            break;
        case QEvent::FocusOut:
            if (m_onFocusOut)
                correct();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool accepted(const QKeyEvent *k) const
    {
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Return: // Enter belongs to the window's Enter-key chain
        case Qt::Key_Enter:
            return true;
        default:
            break;
        }
        const QString t = k->text();
        // Only keys that produce exactly one character are tested; any other key not listed above
        // is refused.
        if (t.size() != 1)
            return false;
        const QChar c = t.at(0);
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (m_filter == Filter::DigitsAndComma && c == QLatin1Char(','));
    }

    void correct()
    {
        // m_busy stops the setText below from running the correction again through textChanged.
        if (m_busy)
            return;
        const QString before = m_edit->text();
        QString after;
        switch (m_filter) {
        case Filter::UpperTrim:
            after = Text::upperTrim(before);
            break;
        case Filter::Upper:
        case Filter::UpperOnKeyRelease:
            after = Text::upper(before);
            break;
        case Filter::Trim:
            after = Text::trim(before);
            break;
        default:
            return;
        }
        if (after == before)
            return;
        // Keep the caret where it was relative to the text that remains.
        int lead = 0;
        if (m_filter == Filter::UpperTrim || m_filter == Filter::Trim)
            while (lead < before.size() && Text::isBlank(before.at(lead)))
                ++lead;
        const int cursor = std::clamp(m_edit->cursorPosition() - lead, 0, int(after.size()));
        m_busy = true;
        m_edit->setText(after);
        m_edit->setCursorPosition(cursor);
        m_busy = false;
    }

    QLineEdit *m_edit;
    Filter m_filter;
    bool m_onFocusOut;
    bool m_busy = false;
};

} // namespace

namespace ScreenConventions {

// Each filter is parented to its field and deleted with it, so nothing has to be kept.
void installHighlights(const QList<QPair<QWidget *, QWidget *>> &pairs)
{
    for (const auto &[field, rect] : pairs)
        new HighlightFilter(field, rect);
}

void installHighlights(std::initializer_list<QPair<QWidget *, QWidget *>> pairs)
{
    installHighlights(QList<QPair<QWidget *, QWidget *>>(pairs));
}

void installEnterChain(const QList<QWidget *> &chain)
{
    // Fewer than two widgets make no link, so nothing is installed.
    if (chain.size() < 2)
        return;
    // One filter serves the whole chain and is parented to the first widget's window. The last
    // element only receives the focus and is not watched.
    auto *f = new EnterChainFilter(chain.first()->window());
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *w = chain.at(i);
        f->next.insert(w, chain.at(i + 1));
        w->installEventFilter(f);
        // An editable combo box passes its keys on to its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit()) {
            f->next.insert(combo->lineEdit(), chain.at(i + 1));
            combo->lineEdit()->installEventFilter(f);
        }
    }
}

void installHoverHints(QWidget *window, QLabel *panInfo, const QList<QPair<QWidget *, QString>> &hints)
{
    // Calling again for the same window replaces panInfo and adds or overwrites hints in the same
    // table.
    HoverFilter::WindowHints &table = HoverFilter::instance()->hintsOf(window);
    table.panInfo = panInfo;
    for (const auto &[w, text] : hints)
        table.hints.insert(w, text);
}

void installFilter(QWidget *field, Filter filter, bool alsoOnFocusOut)
{
    // Only an editable combo box has a line edit. With neither a line edit nor an editable combo,
    // no filter is installed, after the assert in debug builds.
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        if (auto *combo = qobject_cast<QComboBox *>(field))
            edit = combo->lineEdit();
    Q_ASSERT_X(edit, "installFilter", "a typing filter needs a line edit or an editable combo box");
    if (edit)
        new TypingFilter(field, edit, filter, alsoOnFocusOut);
}

} // namespace ScreenConventions

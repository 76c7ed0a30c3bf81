#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QWidget;

// The behaviour every window shares, written once and configured per window by a table.
namespace ScreenConventions {

// Focus highlight: each eff rectangle lies behind its field, 4 px larger on every side, and is
// shown while the field has the focus. The rectangle follows the field when it moves or resizes.
void installHighlights(std::initializer_list<QPair<QWidget *, QWidget *>> fieldAndRectangle);
void installHighlights(const QList<QPair<QWidget *, QWidget *>> &fieldAndRectangle);

// Enter-key chain: Enter (Return or the keypad's Enter) in chain[i] moves the focus to chain[i+1].
// The last element is where Enter in the last field leads: the first field again, or a button.
void installEnterChain(const QList<QWidget *> &chain);

// Hover hints: moving the mouse over a command writes its hint into panInfo; over the window's
// background, a panel, a frame, a label or a decoration empties it; over a text field leaves it.
void installHoverHints(QWidget *window, QLabel *panInfo, const QList<QPair<QWidget *, QString>> &hints);

// Typing filters.
enum class Filter {
    Digits,            // keys other than Backspace, Delete, Left, Right and 0-9 are discarded
    DigitsAndComma,    // as Digits, plus ","
    UpperTrim,         // after every change: upper-case a-z, blanks at both ends removed
    Upper,             // after every change: upper-case a-z
    UpperOnKeyRelease, // each time a key is released: upper-case a-z
    Trim,              // after every change: blanks at both ends removed
};
// field is a QLineEdit or an editable QComboBox. With alsoOnFocusOut the correcting filters run
// again when the field loses the focus.
void installFilter(QWidget *field, Filter filter, bool alsoOnFocusOut = false);

} // namespace ScreenConventions

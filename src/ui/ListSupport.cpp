/*
 * Provides the list tools: padding and case-insensitive sorting of lines, a model whose lines are
 * either kept in a list or made on demand by a function, the fixed-pitch list box that shows them,
 * and a finder that searches it. The list box gives every item the width of its widest line,
 * measured after each fill and each font change, and its delegate reports that width to the view.
 * TListFinder remembers its last key, so repeating a search moves on to the next match.
 */
#include "ui/ListSupport.h"

#include "ui/Messages.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ListSupport {

// Trims, then cuts or fills with spaces to exactly `width` characters: width 5 makes "abcdefg"
// into "abcde" and "ab" into "ab   ".
QString pad(const QString &text, int width)
{
    QString t = Text::trim(text);
    if (t.size() >= width)
        return t.left(width);
    return t + QString(width - t.size(), QLatin1Char(' '));
}

void sortCaseInsensitive(QStringList &lines)
{
    // Fold once per line, then sort positions: comparing folded copies on every comparison would
    // allocate for each of the n log n comparisons.
    std::vector<QString> keys;
    keys.reserve(std::size_t(lines.size()));
    for (const QString &l : std::as_const(lines))
        keys.push_back(Text::lower(l));
    std::vector<qsizetype> order(std::size_t(lines.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // stable_sort keeps lines that fold to the same key in their original order.
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return QStringView(keys[std::size_t(a)])
                   .compare(QStringView(keys[std::size_t(b)]), Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (qsizetype i : order)
        sorted.append(lines.at(i));
    lines = std::move(sorted);
}

} // namespace ListSupport

// The lines of a list box: kept texts, or texts made on demand by the window that filled the list.
class TListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // With a line function the count comes from m_count, otherwise from the kept lines; a
        // child index has no rows.
        return parent.isValid() ? 0 : (m_lineAt ? m_count : int(m_lines.size()));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return line(index.row());
    }

    QString line(int row) const
    {
        // Out-of-range rows give an empty string rather than calling the line function.
        if (row < 0 || row >= rowCount())
            return {};
        return m_lineAt ? m_lineAt(row) : m_lines.at(row);
    }

    QStringList lines() const
    {
        if (!m_lineAt)
            return m_lines;
        QStringList all;
        all.reserve(m_count);
        // Every on-demand line is built here, which can be slow on a large list.
        for (int row = 0; row < m_count; ++row)
            all.append(m_lineAt(row));
        return all;
    }

    void setLines(const QStringList &lines)
    {
        beginResetModel();
        m_lines = lines;
        m_lineAt = nullptr;
        m_count = 0;
        endResetModel();
    }

    void setLines(int count, std::function<QString(int)> lineAt)
    {
        beginResetModel();
        m_lines.clear();
        m_lineAt = std::move(lineAt);
        // A negative count is taken as an empty list.
        m_count = std::max(count, 0);
        endResetModel();
    }

    const QStringList &keptLines() const { return m_lines; }
    bool madeOnDemand() const { return bool(m_lineAt); }

private:
    QStringList m_lines;
    std::function<QString(int)> m_lineAt;
    int m_count = 0;
};

namespace {
// Every line is as wide as the list's item width, whatever its text.
class FixedWidthDelegate : public QStyledItemDelegate {
public:
    explicit FixedWidthDelegate(TListBox *list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Height comes from the style and width from the list, so all items share one width.
        return QSize(m_list->itemWidth(), QStyledItemDelegate::sizeHint(option, index).height());
    }

private:
    TListBox *m_list;
};
} // namespace

TListBox::TListBox(QWidget *parent, const QString &name, int pointSize)
    : QListView(parent), m_model(new TListModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new FixedWidthDelegate(this));
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes let the view measure one item for all, which is why measureLines() must ask
    // for a new item layout when the width changes.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(pointSize);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}

void TListBox::setLines(const QStringList &lines)
{
    m_model->setLines(lines);
    measureLines();
}

void TListBox::setLines(int count, std::function<QString(int row)> lineAt, int widestRow)
{
    m_model->setLines(count, std::move(lineAt));
    // The caller names the widest row, since on-demand lines are not all built; a row out of range
    // measures as empty and keeps ItemWidth.
    m_widestRow = widestRow;
    measureLines();
}

void TListBox::measureLines()
{
    // The font is fixed-pitch, so the line with the most characters is the widest; only that one is
    // measured, which keeps a list of 200,000 lines quick to fill.
    QString widest;
    if (m_model->madeOnDemand()) {
        widest = m_model->line(m_widestRow);
    } else {
        const QStringList &all = m_model->keptLines();
        qsizetype longest = -1;
        // Only lengths are compared; on a tie the first of the longest lines wins.
        for (qsizetype i = 0; i < all.size(); ++i)
            if (longest < 0 || all.at(i).size() > all.at(longest).size())
                longest = i;
        if (longest >= 0)
            widest = all.at(longest);
    }
    // ItemWidth is the least width, also for an empty list.
    int width = ItemWidth;
    if (!widest.isEmpty()) {
        // The margins the style draws around an item's text, on both sides.
        const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
        width = std::max(width, fontMetrics().horizontalAdvance(widest) + margins);
    }
    if (width != m_itemWidth) {
        m_itemWidth = width;
        // The view keeps the size of its uniform items: let it ask again.
        scheduleDelayedItemsLayout();
    }
}

void TListBox::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    // A new font changes the pixel width of the same text, so the lines are measured again.
    if (event->type() == QEvent::FontChange)
        measureLines();
}

QStringList TListBox::lines() const { return m_model->lines(); }

int TListBox::count() const { return m_model->rowCount(); }

QString TListBox::line(int row) const { return m_model->line(row); }

// Clearing also drops a line function and returns the model to kept lines.
void TListBox::clear() { setLines({}); }

int TListBox::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString TListBox::selectedLine() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : line(row);
}

void TListBox::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

int TListFinder::find(TListBox *list, const QString &findText)
{
    const int n = list->count();
    if (n == 0) {
        Messages::plain(list->window(),
                        QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return -1;
    }
    // With nothing selected the first row is selected, so the search has a place to start from.
    if (list->selectedRow() < 0)
        list->selectRow(0);
    const QString key = Text::lower(findText);
    int found = -1;
    if (!key.isEmpty()) {
        // A new key tests the first line first; the same key starts after the selected line and
        // tests that line last.
        const int first = key == m_last ? (list->selectedRow() + 1) % n : 0;
        // Example with 5 lines, the same key and row 2 selected: the search tests rows 3, 4, 0, 1
        // and 2, wrapping with modulo n.
        for (int i = 0; i < n; ++i) {
            const int row = (first + i) % n;
            // Both sides are lowered with Text::lower, so matching ignores case and finds the key
            // anywhere in the line.
            if (Text::lower(list->line(row)).contains(key)) {
                found = row;
                break;
            }
        }
    }
    if (found >= 0)
        list->selectRow(found);
    // The key is kept even when nothing is found; an empty key tests no line and returns -1.
    m_last = key;
    return found;
}

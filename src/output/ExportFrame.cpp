/*
 * Holds an export window's rows and draws the window around them. ExportGridModel keeps one list
 * of texts per row, either given whole through setRows/appendRow or made on demand by a maker
 * function set with setLazyRows. cell() makes and keeps a lazy row the first time it is read,
 * while exportRow hands a row not yet made straight to the writer's cells without keeping it.
 * GridCells writes a maker's output into a row's list of texts. TExportFrame builds the grid with
 * its own column 0 "N." ahead of the declared columns, and its export command streams the model's
 * rows to ExportWriter::run.
 */
#include "output/ExportFrame.h"

#include "ui/Guida.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QCollator>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTableView>

#include <algorithm>
#include <numeric>

// ---- ExportGridModel ----

ExportGridModel::ExportGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// The reset makes views reread the column count; kept rows are not touched, so a row longer than
// the new headings hides its extra texts and a shorter one shows empty cells.
void ExportGridModel::setColumns(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    endResetModel();
}

void ExportGridModel::setEditableColumns(const QList<int> &columns)
{
    // Replaces the earlier set without a signal; views see the change the next time they ask for
    // flags().
    m_editable = QSet<int>(columns.begin(), columns.end());
}

int ExportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant ExportGridModel::data(const QModelIndex &index, int role) const
{
    // The editor opens with the same text the cell shows; reading through cell() makes and keeps a
    // lazy row.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.row(), index.column());
}

bool ExportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditableColumn(index.column()))
        return false;
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditableColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_headings.size())
        return {};
    return m_headings.at(section);
}

QStringList ExportGridModel::madeRow(int row) const
{
    // One empty text per heading, so GridCells drops any column past the headings; m_make is
    // called unchecked, so callers test it first.
    QStringList cells(m_headings.size());
    GridCells texts(cells);
    m_make(row, texts);
    return cells;
}

void ExportGridModel::exportRow(int row, ExportWriter::Cells &cells) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    // An empty list means the row was never made: the maker writes into the writer's cells and
    // nothing is stored, so exporting 200,000 lazy rows does not fill m_rows. A kept row passes
    // every text, column 0 included; the writer's first column decides which ones land in the
    // file.
    const QStringList &kept = m_rows[std::size_t(row)];
    if (kept.isEmpty()) {
        if (m_make)
            m_make(row, cells);
        return;
    }
    for (int c = 0; c < kept.size(); ++c)
        cells.text(c, kept.at(c));
}

const QStringList &ExportGridModel::rowAt(int row) const
{
    // A made row holds one text per heading and so is non-empty, which means it is made only once;
    // with no headings it would be made again on every read.
    QStringList &cells = m_rows[std::size_t(row)];
    if (cells.isEmpty() && m_make)
        cells = madeRow(row);
    return cells;
}

QString ExportGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    const QStringList &cells = rowAt(row);
    return column < cells.size() ? cells.at(column) : QString();
}

QString ExportGridModel::cellOnce(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return {};
    // Only the most recent made row is cached: reading row 5 column by column makes it once, and
    // moving on to row 6 drops row 5's texts.
    const QStringList *cells = &m_rows[std::size_t(row)];
    if (cells->isEmpty() && m_make) {
        if (m_onceRow != row) {
            m_onceCells = madeRow(row);
            m_onceRow = row;
        }
        cells = &m_onceCells;
    }
    return column < cells->size() ? cells->at(column) : QString();
}

void ExportGridModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_headings.size())
        return;
    // The lazy row is made and kept first, so typing into one cell of a row never shown keeps its
    // other texts; the copy cellOnce may hold of this row is then dropped.
    rowAt(row);
    if (m_onceRow == row)
        m_onceRow = -1;
    QStringList &cells = m_rows[std::size_t(row)];
    // Rows given through setRows or appendRow may be shorter than the column being typed into.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void ExportGridModel::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // With the maker gone, every row is exactly what was given; an empty list stays empty for
    // good.
    m_make = nullptr;
    m_onceRow = -1;
    endResetModel();
}

void ExportGridModel::setLazyRows(int count, RowMaker make)
{
    beginResetModel();
    // A negative count gives no rows; every row starts as an empty list, meaning not made yet.
    m_rows.assign(std::size_t(std::max(count, 0)), QStringList());
    m_make = std::move(make);
    m_onceRow = -1;
    endResetModel();
}

void ExportGridModel::appendRow(const QStringList &cells)
{
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    // An empty list appended while a maker is set counts as a row not made yet.
    m_rows.push_back(cells);
    endInsertRows();
}

void ExportGridModel::sortRowsByColumn(int column)
{
    // QCollator's default locale is the system's, so accents and letters order as that locale
    // does.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // cell() makes and keeps every lazy row here, so the later setRows can drop the maker without
    // losing texts; column 0 keeps each row's old running number.
    std::vector<QString> keys(m_rows.size());
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        keys[i] = cell(int(i), column);
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Stable order: for keys "b", "A", "a" the case-blind compare ties "A" with "a", giving rows
    // 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return collator.compare(keys[a], keys[b]) < 0; });
    std::vector<QStringList> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(m_rows[i]));
    setRows(std::move(sorted));
}

// ---- GridCells ----

QString *GridCells::at(int column)
{
    // A column outside the row's texts gives nullptr, so every setter below quietly ignores it.
    return column >= 0 && column < m_cells.size() ? &m_cells[column] : nullptr;
}

void GridCells::text(int column, QStringView text)
{
    if (QString *c = at(column))
        *c = text.toString();
}

void GridCells::number(int column, int value)
{
    if (QString *c = at(column))
        *c = QString::number(value);
}

void GridCells::field(int column, const RecordView &record, const Field &f)
{
    if (QString *c = at(column))
        *c = record.text(f);
}

void GridCells::joined(int column, const RecordView &record, const Field &first, const Field &second)
{
    // Nothing is trimmed: a blank second field leaves a trailing space in the grid text.
    if (QString *c = at(column))
        *c = record.text(first) + QLatin1Char(' ') + record.text(second);
}

void GridCells::clear()
{
    // The texts are emptied but their count stays, so a record the rule leaves out gives a
    // full-width row of empty cells.
    for (QString &c : m_cells)
        c.clear();
}

// ---- TExportFrame ----

namespace {

// The title picture: the export icon and the window's title beside it.
class TitlePicture : public QWidget {
public:
    TitlePicture(QWidget *parent, const QString &title)
        : QWidget(parent), m_title(title),
          m_svg(new QSvgRenderer(QStringLiteral(":/icons/export_logo.svg"), this))
    {
        setObjectName(QStringLiteral("imgLogo"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The icon is a square filling the height less 2 px above and below: at 52 px high it is
        // 48×48 at y 2, and the title starts at x 60.
        const int side = height() - 4;
        // A missing or unreadable icon leaves the space blank; the title is still drawn in the
        // same place.
        if (m_svg->isValid())
            m_svg->render(&p, QRectF(0, 2, side, side));
        QFont f = WindowLook::fieldFont(16);
        p.setFont(f);
        p.setPen(Qt::white);
        const QRect text(side + 12, 0, width() - side - 12, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_title);
    }

private:
    QString m_title;
    QSvgRenderer *m_svg;
};

// The grid, its headers and scroll bars count as background for the hover hints: the pointer over
// them empties the status line.
class ClearOnHover : public QObject {
public:
    // Parented to the grid, the filter lives as long as the grid; only children present now
    // (viewport, headers, scroll bars) get it.
    ClearOnHover(QWidget *area, QLabel *panInfo) : QObject(area), m_panInfo(panInfo)
    {
        // Moves without a button reach a widget's own filters only while it tracks the mouse.
        QList<QWidget *> widgets = area->findChildren<QWidget *>();
        widgets.prepend(area);
        for (QWidget *w : widgets) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
            m_panInfo->clear();
        // Returning false lets the grid handle every event as usual.
        return false;
    }

private:
    QLabel *m_panInfo;
};

} // namespace

TExportFrame::TExportFrame(QWidget *owner, const Settings &settings, const QList<Column> &columns)
    : TDialog(owner, settings.className, settings.caption, QSize(862, 560)), m_settings(settings),
      m_columns(columns), m_records(new ExportGridModel(this))
{
    setMouseTracking(true);

    imgLogo = new TitlePicture(this, settings.title);
    imgLogo->setGeometry(20, 10, 560, 52);

    icoHand = new TPicture(this, QStringLiteral("icoHand"), QStringLiteral(":/icons/export_hand.svg"));
    icoHand->setGeometry(598, 16, 44, 44);
    cmdEsporta = new TPictureCommand(this, QStringLiteral("cmdEsporta"), QStringLiteral("export_excel"));
    cmdEsporta->setGeometry(646, 8, 58, 58);
    cmdGuida = new TPictureCommand(this, QStringLiteral("cmdGuida"), QStringLiteral("export_guida"));
    cmdGuida->setGeometry(718, 12, 52, 52);
    cmdEsci = new TPictureCommand(this, QStringLiteral("cmdEsci"), QStringLiteral("export_esci"));
    cmdEsci->setGeometry(784, 12, 52, 52);

    // Declared column i becomes grid column i + 1, behind the running number.
    QStringList headings{QStringLiteral("N.")};
    for (const Column &c : columns)
        headings << c.heading;
    m_records->setColumns(headings);

    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(20, 72, 821, 409);
    grdRecords->setModel(m_records);
    grdRecords->setAlternatingRowColors(true);
    QPalette pal = grdRecords->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(0xE8, 0xF0, 0xFA));
    grdRecords->setPalette(pal);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing starts an edit only where flags() allows it, that is on the editable columns.
    grdRecords->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    grdRecords->setWordWrap(false);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setMinimumSectionSize(1);
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setColumnWidth(0, 60);
    for (int i = 0; i < columns.size(); ++i)
        grdRecords->setColumnWidth(i + 1, columns.at(i).width);

    panInfo = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    WindowLook::styleStatus(panInfo);
    QPalette strip = panInfo->palette();
    strip.setColor(QPalette::Window, QColor(0x6A, 0x5A, 0xCD));
    panInfo->setPalette(strip);
    panInfo->setGeometry(20, 489, 821, 28);

    ScreenConventions::installHoverHints(
        this, panInfo,
        {{cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
         {cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
         {cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro.")}});
    // Installed after the hover hints, so moving from a command onto the grid empties the hint it
    // left.
    new ClearOnHover(grdRecords, panInfo);

    connect(cmdEsporta, &TPictureCommand::clicked, this, &TExportFrame::cmdEsportaClick);
    connect(cmdGuida, &TPictureCommand::clicked, this, &TExportFrame::cmdGuidaClick);
    connect(cmdEsci, &TPictureCommand::clicked, this, &TExportFrame::cmdEsciClick);
}

QList<ExportWriter::Column> TExportFrame::exportColumns() const
{
    QList<ExportWriter::Column> result;
    // Same order as the grid's columns 1 on, so writer column k takes grid column k + 1.
    for (const Column &c : m_columns)
        result.append({c.exportHeading, c.exportWidth});
    return result;
}

void TExportFrame::setEditableColumns(const QList<int> &columns) { m_records->setEditableColumns(columns); }

void TExportFrame::cmdEsportaClick()
{
    // The lambda keeps only the model pointer and calls the const exportRow once per row in order
    // while the file is written, so lazy rows are made for the file and not kept.
    const ExportGridModel *model = m_records;
    // Grid column 0, the running number, is not exported.
    ExportWriter::run(
        this, m_settings.fileName, m_settings.sheetName, exportColumns(), model->rowCount(),
        [model](int row, ExportWriter::Cells &cells) { model->exportRow(row, cells); }, 1);
}

void TExportFrame::cmdGuidaClick() { TfrmGuida::showTopic(this, m_settings.helpTitle); }

// Closes the modal window with its accepted result.
void TExportFrame::cmdEsciClick() { accept(); }

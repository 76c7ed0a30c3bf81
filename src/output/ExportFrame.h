#pragma once

#include "output/ExportWriter.h"
#include "storage/PackedRecords.h"
#include "storage/RecordFile.h"
#include "ui/ArchiveAccess.h"
#include "ui/Widgets.h"
#include "ui/WindowBase.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTableView;

// The cells of an export grid: one list of texts per row, so that a grid of 200,000 rows fills and
// scrolls quickly. A row may hold fewer texts than there are columns (a row not filled is empty).
class ExportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExportGridModel(QObject *parent = nullptr);

    void setColumns(const QStringList &headings);
    // Only these columns accept typing; what is typed changes the cell and nothing else.
    void setEditableColumns(const QList<int> &columns);
    bool isEditableColumn(int column) const { return m_editable.contains(column); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString cell(int row, int column) const;
    // As cell(), without keeping a row made for it: the export reads every row once.
    QString cellOnce(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Replaces every row at once.
    void setRows(std::vector<QStringList> rows);
    // `count` rows, each made only when it is first shown or read: make(row, cells) gives the texts
    // of the row (cells starts empty). A row once made, or typed into, is kept.
    using RowMaker = std::function<void(int row, ExportWriter::Cells &cells)>;
    void setLazyRows(int count, RowMaker make);
    // The cells of a row as the export writes them: a row made or typed into as the grid shows it,
    // any other made for the export alone and not kept.
    void exportRow(int row, ExportWriter::Cells &cells) const;
    void appendRow(const QStringList &cells);
    // Orders whole rows by the text of one column, ascending, comparing as the locale does and
    // ignoring letter case; rows with equal texts keep their order.
    void sortRowsByColumn(int column);

private:
    // The row, made now when it has not been (an empty list is a row not made yet).
    const QStringList &rowAt(int row) const;
    QStringList madeRow(int row) const;

    QStringList m_headings;
    QSet<int> m_editable;
    mutable std::vector<QStringList> m_rows;
    RowMaker m_make;
    // The last row made for cellOnce().
    mutable int m_onceRow = -1;
    mutable QStringList m_onceCells;
};

// Cells kept as the texts of a grid row: `cells` holds one text per column; a column beyond them is
// not kept.
class GridCells final : public ExportWriter::Cells {
public:
    explicit GridCells(QStringList &cells) : m_cells(cells) {}
    void text(int column, QStringView text) override;
    void number(int column, int value) override;
    void field(int column, const RecordView &record, const Field &f) override;
    void joined(int column, const RecordView &record, const Field &first, const Field &second) override;
    void clear() override;

private:
    QString *at(int column);
    QStringList &m_cells;
};

// The window frame shared by the export windows: the grid grdRecords, the export, help and exit
// commands and the status line. A window built on it declares its columns (column 0 "N." with the
// running number is the frame's own and is never exported), the columns that accept typing, and in
// its showing step the rule that turns records into rows.
class TExportFrame : public TDialog {
    Q_OBJECT
public:
    // A column of the grid from column 1 on, with its heading and width in the exported file.
    struct Column {
        QString heading;
        int width;
        QString exportHeading;
        int exportWidth;
    };
    struct Settings {
        QString className;
        QString caption;
        QString title;     // written in the title picture
        QString helpTitle; // the help topic of cmdGuida
        QString fileName;  // the export file in the program folder
        QString sheetName; // the worksheet name written in the file
    };

    TExportFrame(QWidget *owner, const Settings &settings, const QList<Column> &columns);

    ExportGridModel *records() const { return m_records; }
    const Settings &settings() const { return m_settings; }
    // The exported columns (grid columns 1 on) with their export headings and widths.
    QList<ExportWriter::Column> exportColumns() const;

    QWidget *imgLogo; // the title picture: the export icon and the window's title
    QTableView *grdRecords;
    TPicture *icoHand;
    TPictureCommand *cmdEsporta;
    TPictureCommand *cmdGuida;
    TPictureCommand *cmdEsci;
    QLabel *panInfo;

protected:
    using Cells = ExportWriter::Cells;
    enum class RowAction { Add, Skip, Stop };
    enum class Rows {
        OnePerRecord, // one row per record at its position, the number being the position
        Selected,     // a row added at the end for each record the rule adds, numbered in that order
    };
    // Reads archive T in file order and fills the grid. rule(record, cells) gives cells 1 on of the
    // row (cells starts empty) and says whether the record gives a row, is left
    // out, or ends the reading. A failure while reading ends the filling without a message; the
    // rows filled so far keep their cells. With one row per record the archive is read once and a
    // row's texts are made from its record when the row is first shown or exported (a record the
    // rule leaves out gives an empty row).
    template <class T, class Rule> void fillFromArchive(Rows mode, Rule rule);

    void setEditableColumns(const QList<int> &columns);

private:
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    Settings m_settings;
    QList<Column> m_columns;
    ExportGridModel *m_records;
};

template <class T, class Rule> void TExportFrame::fillFromArchive(Rows mode, Rule rule)
{
    const int columns = m_records->columnCount();
    if (mode == Rows::OnePerRecord) {
        auto records = std::make_shared<PackedRecords<T>>();
        // The export windows stop filling silently; what was read so far stays.
        ArchiveAccess::run(this, OnFailure::Silent, [&] {
            RecordFile file = RecordFile::open<T>();
            const int total = file.count();
            records->reserve(total);
            file.readInOrder([&](RecordView record, int position) -> bool {
                if (position > total)
                    return false; // the file grew while it was read
                records->append(record);
                return true;
            });
        });
        // One record buffer that each row's record is unpacked into in turn: every field is kept, so
        // nothing of the previous row stays in it.
        auto record = std::make_shared<T>();
        m_records->setLazyRows(records->count(), [records, record, rule](int row, Cells &cells) {
            records->unpackInto(row, *record);
            if (rule(record->view(), cells) == RowAction::Add)
                cells.number(0, row + 1);
            else
                cells.clear();
        });
        return;
    }
    std::vector<QStringList> rows;
    // The export windows stop filling silently; what was read so far stays.
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<T>();
        file.readInOrder([&](RecordView record, int) -> bool {
            QStringList cells(columns);
            GridCells texts(cells);
            const RowAction action = rule(record, static_cast<Cells &>(texts));
            if (action == RowAction::Stop)
                return false;
            if (action == RowAction::Skip)
                return true;
            texts.number(0, int(rows.size()) + 1);
            rows.push_back(std::move(cells));
            return true;
        });
    });
    m_records->setRows(std::move(rows));
}

#pragma once

#include "storage/Record.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;
class QWidget;

// The spreadsheet file of the export windows: an HTML table with the Office spreadsheet extensions,
// written as one line of Windows-1252 bytes, that spreadsheet programs open as a worksheet.
namespace ExportWriter {

struct Column {
    QString heading;
    int width;
};

// The text of the grid cell in a row (0-based) and an exported column (0-based, in export order).
using CellText = std::function<QString(int row, int column)>;

// The cells of one row, as a row rule gives them, column by column in any order: a column given no
// text is empty, one given twice keeps the last text. The grid keeps them as texts; the export writes
// a record's bytes as they are stored, Windows-1252 already, without making texts of them.
class Cells {
public:
    virtual ~Cells() = default;
    virtual void text(int column, QStringView text) = 0;
    virtual void number(int column, int value) = 0;
    // The text of a field, trimmed (as RecordView::text reads it).
    virtual void field(int column, const RecordView &record, const Field &f) = 0;
    // The texts of two fields joined by one blank, whatever they hold.
    virtual void joined(int column, const RecordView &record, const Field &first, const Field &second) = 0;
    // Every cell empty again.
    virtual void clear() = 0;
};

// Gives the cells of a row (0-based); `cells` is empty when called.
using RowCells = std::function<void(int row, Cells &cells)>;

// Writes the whole document to out: the heading row, then one row per grid row. Cell and heading
// texts are trimmed and their "&", "<" and ">" (and any line break, so that the file stays one line)
// written as character references, and every cell, headings included, is marked as text for both
// spreadsheet programs, so that they read back exactly the text of the cell: leading zeros, long digit
// strings, dates and amounts stay as shown, and a text starting with "=" never becomes a formula.
// Returns false if a write failed.
bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const CellText &cell);
// As above, with the cells of each row given by rows(); the columns given to Cells before
// `firstColumn` are not exported (a grid's running number), the others are exported columns from 0 on.
bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const RowCells &rows, int firstColumn = 0);

// Replaces the file at path with the document; the file is written under a temporary name and
// renamed over the old one, so a failure leaves the previous file as it was. True on success.
bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const CellText &cell);
bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const RowCells &rows, int firstColumn = 0);

// The export command: asks for confirmation, writes fileName in the program folder, then offers to
// open it through the shell. Failures end it with the plain failure message.
void run(QWidget *parent, const QString &fileName, const QString &sheetName, const QList<Column> &columns,
         int rowCount, const RowCells &rows, int firstColumn = 0);

QString confirmText();
QString doneText();
QString failureText();

} // namespace ExportWriter

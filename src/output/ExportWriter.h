#pragma once

#include <QList>
#include <QString>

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

// Writes the whole document to out: the heading row, then one row per grid row. Cell and heading
// texts are trimmed and their "&", "<" and ">" (and any line break, so that the file stays one line)
// written as character references, and every cell, headings included, is marked as text for both
// spreadsheet programs, so that they read back exactly the text of the cell: leading zeros, long digit
// strings, dates and amounts stay as shown, and a text starting with "=" never becomes a formula.
// Returns false if a write failed.
bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const CellText &cell);

// Replaces the file at path with the document; the file is written under a temporary name and
// renamed over the old one, so a failure leaves the previous file as it was. True on success.
bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const CellText &cell);

// The export command: asks for confirmation, writes fileName in the program folder, then offers to
// open it through the shell. Failures end it with the plain failure message.
void run(QWidget *parent, const QString &fileName, const QString &sheetName, const QList<Column> &columns,
         int rowCount, const CellText &cell);

QString confirmText();
QString doneText();
QString failureText();

} // namespace ExportWriter

// The spreadsheet export of any cell texts: the document read back by a small reader of its own
// markup gives the sheet name, every heading and every cell exactly as the grid holds them
// (trimmed, in the file code page), one table row per grid row, and the document stays one line.
#include "FuzzInput.h"

#include "output/ExportWriter.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <QBuffer>
#include <QList>

#include <optional>

namespace {

using Row = QList<QString>;

// The text of markup content: the character references the writer may use, then the code page.
std::optional<QString> content(const QByteArray &raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '<' || c == '>')
            return std::nullopt; // markup characters are never written bare
        if (c != '&') {
            out += c;
            continue;
        }
        const qsizetype end = raw.indexOf(';', i);
        if (end < 0)
            return std::nullopt;
        const QByteArray name = raw.mid(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name.startsWith('#') && name.size() > 1) {
            bool ok = false;
            const int code = name.startsWith("#x") ? name.mid(2).toInt(&ok, 16) : name.mid(1).toInt(&ok);
            if (!ok || code < 1 || code > 255)
                return std::nullopt;
            out += char(code);
        } else {
            return std::nullopt;
        }
        i = end;
    }
    return Win1252::decode(out);
}

// The position after the ">" that ends the tag starting at `at`, quoted attribute values skipped.
qsizetype tagEnd(const QByteArray &doc, qsizetype at)
{
    char quote = 0;
    for (qsizetype i = at; i < doc.size(); ++i) {
        const char c = doc[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

bool startsTag(const QByteArray &doc, qsizetype at, const char *name)
{
    const QByteArray n(name);
    if (doc.mid(at, n.size() + 1).toLower() != '<' + n)
        return false;
    const char after = at + n.size() + 1 < doc.size() ? doc[at + n.size() + 1] : 0;
    return after == '>' || after == ' ' || after == '\t' || after == '/';
}

// The rows of the document's table, each a list of cell texts; nothing when the markup is broken.
std::optional<QList<Row>> readTable(const QByteArray &doc)
{
    QList<Row> rows;
    qsizetype at = doc.indexOf("<table");
    if (at < 0)
        return std::nullopt;
    at = tagEnd(doc, at);
    while (at >= 0 && at < doc.size()) {
        if (doc.mid(at, 8) == "</table>")
            return rows;
        if (!startsTag(doc, at, "tr"))
            return std::nullopt;
        at = tagEnd(doc, at);
        Row row;
        while (at >= 0 && startsTag(doc, at, "td")) {
            const qsizetype open = tagEnd(doc, at);
            if (open < 0)
                return std::nullopt;
            const qsizetype close = doc.indexOf("</td>", open);
            if (close < 0)
                return std::nullopt;
            const std::optional<QString> text = content(doc.mid(open, close - open));
            if (!text)
                return std::nullopt;
            row << *text;
            at = close + 5;
        }
        if (at < 0 || doc.mid(at, 5) != "</tr>")
            return std::nullopt;
        at += 5;
        rows << row;
    }
    return std::nullopt;
}

// What a cell of the grid becomes in the file and comes back as.
QString asStored(const QString &cell) { return Win1252::decode(Win1252::encode(Text::trim(cell))); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const int columnCount = 1 + in.choose(4);
    const int rowCount = in.choose(4);
    const QString sheet = in.text();
    QList<ExportWriter::Column> columns;
    for (int c = 0; c < columnCount; ++c)
        columns << ExportWriter::Column{in.text(), in.byte()};
    QList<Row> grid;
    for (int r = 0; r < rowCount; ++r) {
        Row row;
        for (int c = 0; c < columnCount; ++c)
            row << in.text();
        grid << row;
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FUZZ_CHECK(ExportWriter::writeDocument(buffer, sheet, columns, rowCount,
                                           [&grid](int r, int c) { return grid.at(r).at(c); }));
    const QByteArray doc = buffer.data();
    FUZZ_CHECK(!doc.contains('\n') && !doc.contains('\r'), doc);

    const qsizetype nameAt = doc.indexOf("<x:Name>");
    const qsizetype nameEnd = doc.indexOf("</x:Name>");
    FUZZ_CHECK(nameAt >= 0 && nameEnd > nameAt, doc);
    const std::optional<QString> name = content(doc.mid(nameAt + 8, nameEnd - nameAt - 8));
    FUZZ_CHECK(name && *name == asStored(sheet), sheet, doc);

    const std::optional<QList<Row>> table = readTable(doc);
    FUZZ_CHECK(table.has_value(), doc);
    FUZZ_CHECK(table->size() == rowCount + 1, doc);
    for (int r = 0; r <= rowCount; ++r) {
        const Row &read = table->at(r);
        FUZZ_CHECK(read.size() == columnCount, doc);
        for (int c = 0; c < columnCount; ++c) {
            const QString written = r == 0 ? columns.at(c).heading : grid.at(r - 1).at(c);
            FUZZ_CHECK(read.at(c) == asStored(written), written, read.at(c));
        }
    }
    return 0;
}

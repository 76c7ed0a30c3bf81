#include "output/ExportWriter.h"

#include "storage/ProgramFolder.h"
#include "storage/WholeFile.h"
#include "storage/Win1252.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace {

// The references written in place of the bytes that HTML would take as markup, and of the line breaks
// a pasted text may hold, so the file stays one line. Every other byte is written as it is: the
// texts are already Windows-1252 bytes when they are escaped.
struct Escapes {
    std::array<const char *, 256> reference{};
    std::array<unsigned char, 256> length{};
    constexpr Escapes()
    {
        set('&', "&amp;");
        set('<', "&lt;");
        set('>', "&gt;");
        set('\r', "&#13;");
        set('\n', "&#10;");
    }
    constexpr void set(unsigned char byte, const char *ref)
    {
        reference[byte] = ref;
        length[byte] = static_cast<unsigned char>(std::char_traits<char>::length(ref));
    }
};
constexpr Escapes kEscapes;
constexpr int kLongestEscape = 5;

inline bool blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Collects the document in blocks so that a grid of 200,000 rows never sits in memory whole.
class Sink {
public:
    explicit Sink(QIODevice &out) : m_out(out), m_block(std::size_t(BlockSize))
    {
        if (const auto *file = qobject_cast<QFileDevice *>(&out))
            m_fd = file->handle();
    }

    template <std::size_t N> void add(const char (&literal)[N]) { bytes(literal, qsizetype(N - 1)); }
    void bytes(const char *p, qsizetype n)
    {
        std::memcpy(room(n), p, std::size_t(n));
        m_used += n;
    }
    // Windows-1252 bytes of a text, trimmed and escaped.
    void escaped(const char *p, qsizetype n)
    {
        while (n > 0 && blank(*p))
            ++p, --n;
        while (n > 0 && blank(p[n - 1]))
            --n;
        char *const begin = room(n * kLongestEscape);
        char *out = begin;
        for (qsizetype i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (const char *ref = kEscapes.reference[b]) {
                std::memcpy(out, ref, kEscapes.length[b]);
                out += kEscapes.length[b];
            } else {
                *out++ = char(b);
            }
        }
        m_used += out - begin;
    }
    void text(QStringView t)
    {
        m_scratch.resize(std::size_t(t.size()));
        escaped(m_scratch.data(), Win1252::encodeInto(t, m_scratch.data(), int(t.size())));
    }
    bool flush()
    {
        if (m_ok && m_used > 0) {
            m_ok = m_out.write(m_block.data(), m_used) == m_used;
            if (m_ok)
                startWriteback(m_used);
        }
        m_used = 0;
        return m_ok;
    }

private:
    static constexpr qsizetype BlockSize = 1 << 20;

    // Where n more bytes go: the block is written out first when they would not fit.
    char *room(qsizetype n)
    {
        if (m_used + n > qsizetype(m_block.size())) {
            flush();
            if (n > qsizetype(m_block.size()))
                m_block.resize(std::size_t(n));
        }
        return m_block.data() + m_used;
    }

    // Asks the system to start putting the bytes just written on the disk while the next rows are
    // made, so that the sync that ends the save has little left to wait for.
    void startWriteback(qsizetype written)
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0)
            ::sync_file_range(m_fd, m_written, written, SYNC_FILE_RANGE_WRITE);
#endif
        m_written += written;
    }

    QIODevice &m_out;
    int m_fd = -1;
    qsizetype m_written = 0;
    std::vector<char> m_block;
    qsizetype m_used = 0;
    std::vector<char> m_scratch;
    bool m_ok = true;
};

// The cells of the row being written: each a run of Windows-1252 bytes, either in the record the
// row is made from or, for texts, numbers and joined fields, in bytes of the row's own.
class FileCells final : public ExportWriter::Cells {
public:
    FileCells(int firstColumn, int columnCount)
        : m_first(firstColumn), m_cells(std::size_t(std::max(columnCount, 0)))
    {
    }

    void text(int column, QStringView text) override
    {
        if (Cell *c = at(column)) {
            const qsizetype from = m_own.size();
            m_own.resize(std::size_t(from + text.size()));
            const int n = Win1252::encodeInto(text, m_own.data() + from, int(text.size()));
            m_own.resize(std::size_t(from + n));
            *c = {nullptr, from, n};
        }
    }
    void number(int column, int value) override
    {
        if (Cell *c = at(column)) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            *c = own(digits, int(end - digits));
        }
    }
    void field(int column, const RecordView &record, const Field &f) override
    {
        if (Cell *c = at(column))
            *c = stored(record, f);
    }
    void joined(int column, const RecordView &record, const Field &first, const Field &second) override
    {
        Cell *c = at(column);
        if (!c)
            return;
        // Trimmed as every exported cell is: a blank part leaves the other alone.
        const Cell a = trimmed(stored(record, first));
        const Cell b = trimmed(stored(record, second));
        if (b.length == 0) {
            *c = a;
        } else if (a.length == 0) {
            *c = b;
        } else {
            const qsizetype from = m_own.size();
            m_own.insert(m_own.end(), a.stored, a.stored + a.length);
            m_own.push_back(' ');
            m_own.insert(m_own.end(), b.stored, b.stored + b.length);
            *c = {nullptr, from, a.length + 1 + b.length};
        }
    }
    void clear() override
    {
        std::fill(m_cells.begin(), m_cells.end(), Cell());
        m_own.clear();
    }

    int count() const { return int(m_cells.size()); }
    const char *bytes(int i) const
    {
        const Cell &c = m_cells[std::size_t(i)];
        return c.stored ? c.stored : m_own.data() + c.from;
    }
    int length(int i) const { return m_cells[std::size_t(i)].length; }

private:
    struct Cell {
        const char *stored = nullptr; // in the record, or nullptr for bytes from m_own
        qsizetype from = 0;
        int length = 0;
    };

    Cell *at(int column)
    {
        const int i = column - m_first;
        return i >= 0 && i < int(m_cells.size()) ? &m_cells[std::size_t(i)] : nullptr;
    }
    static Cell stored(const RecordView &record, const Field &f)
    {
        const char *p = record.data() + f.offset;
        return {p + 1, 0, std::min<int>(static_cast<unsigned char>(*p), f.maxChars)};
    }
    static Cell trimmed(Cell c)
    {
        while (c.length > 0 && blank(*c.stored))
            ++c.stored, --c.length;
        while (c.length > 0 && blank(c.stored[c.length - 1]))
            --c.length;
        return c;
    }
    Cell own(const char *p, int n)
    {
        const qsizetype from = m_own.size();
        m_own.insert(m_own.end(), p, p + n);
        return {nullptr, from, n};
    }

    int m_first;
    std::vector<Cell> m_cells;
    std::vector<char> m_own;
};

} // namespace

namespace ExportWriter {

bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const RowCells &rows, int firstColumn)
{
    Sink s(out);
    s.add("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
          " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
          " xmlns=\"http://www.w3.org/TR/REC-html40\">");
    s.add("<head>");
    s.add("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    // Every cell is text, in the way each spreadsheet program reads it: this style for one, the
    // sdnum attribute of each cell for the other (which ignores x:str). Without both, a telephone
    // number loses its leading zero, a card number its last digits, and a field starting with "="
    // becomes a live formula on the computer that opens the file.
    s.add("<style>td {mso-number-format:\"\\@\";}</style>");
    s.add("<!--[if gte mso 9]><xml>");
    s.add("<x:ExcelWorkbook>");
    s.add("<x:ExcelWorksheets>");
    s.add("<x:ExcelWorksheet>");
    s.add("<x:Name>");
    s.text(sheetName);
    s.add("</x:Name>");
    s.add("<x:WorksheetOptions>");
    s.add("<x:Selected/>");
    s.add("<x:Panes>");
    s.add("<x:Pane>");
    s.add("<x:Number>1</x:Number>");
    s.add("<x:ActiveRow>3</x:ActiveRow>");
    s.add("</x:Pane>");
    s.add("</x:Panes>");
    s.add("<x:ProtectContents>False</x:ProtectContents>");
    s.add("<x:ProtectObjects>False</x:ProtectObjects>");
    s.add("<x:ProtectScenarios>False</x:ProtectScenarios>");
    s.add("</x:WorksheetOptions>");
    s.add("</x:ExcelWorksheet>");
    s.add("</x:ExcelWorksheets>");
    s.add("</x:ExcelWorkbook>");
    s.add("</xml><![endif]-->");
    s.add("</head>");
    s.add("<body>");
    s.add("<table x:str>");
    s.add("<tr>");
    for (const Column &c : columns) {
        s.add("<td style=\"text-align: left; font-weight: bold;\" width=");
        char digits[16];
        s.bytes(digits, std::to_chars(digits, digits + sizeof digits, c.width).ptr - digits);
        s.add(" sdnum=\"1040;0;@\">");
        s.text(c.heading);
        s.add("</td>");
    }
    s.add("</tr>");
    // Each row is made straight into the file's bytes: a record's fields are copied as stored.
    FileCells cells(firstColumn, int(columns.size()));
    for (int r = 0; r < rowCount; ++r) {
        cells.clear();
        rows(r, cells);
        s.add("<tr>");
        for (int c = 0; c < cells.count(); ++c) {
            s.add("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
            s.escaped(cells.bytes(c), cells.length(c));
            s.add("</td>");
        }
        s.add("</tr>");
    }
    s.add("</table>");
    s.add("</body>");
    s.add("</html>");
    return s.flush();
}

bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const CellText &cell)
{
    const int columnCount = int(columns.size());
    return writeDocument(out, sheetName, columns, rowCount, [&](int row, Cells &cells) {
        for (int c = 0; c < columnCount; ++c)
            cells.text(c, cell(row, c));
    });
}

bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const RowCells &rows, int firstColumn)
{
    return WholeFile::write(path, [&](QIODevice &out) {
        return writeDocument(out, sheetName, columns, rowCount, rows, firstColumn);
    });
}

bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const CellText &cell)
{
    return WholeFile::write(
        path, [&](QIODevice &out) { return writeDocument(out, sheetName, columns, rowCount, cell); });
}

void run(QWidget *parent, const QString &fileName, const QString &sheetName, const QList<Column> &columns,
         int rowCount, const RowCells &rows, int firstColumn)
{
    if (!Messages::question(parent, confirmText()))
        return;
    const QString path = ProgramFolder::file(fileName);
    if (!save(path, sheetName, columns, rowCount, rows, firstColumn)) {
        Messages::plain(parent, failureText());
        return;
    }
    if (Messages::question(parent, doneText()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

QString confirmText()
{
    return QStringLiteral(
        "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda "
        "del numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString doneText()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il file di Excel?");
}

QString failureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

} // namespace ExportWriter

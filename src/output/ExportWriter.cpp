#include "output/ExportWriter.h"

#include "storage/ProgramFolder.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"
#include "storage/Win1252.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace {

// Collects the document in blocks so that a grid of 200,000 rows never sits in memory whole.
class Sink {
public:
    explicit Sink(QIODevice &out) : m_out(out) { m_block.reserve(BlockSize + 4096); }

    void add(const char *literal)
    {
        append(QByteArray::fromRawData(literal, qsizetype(std::strlen(literal))));
    }
    void append(const QByteArray &bytes)
    {
        m_block += bytes;
        if (m_block.size() >= BlockSize)
            flush();
    }
    // The trimmed text, with the three characters that HTML would take as markup escaped, and the
    // line breaks a pasted text may hold written as references, so the file stays one line.
    void text(const QString &raw)
    {
        QString t = Text::trim(raw);
        if (t.contains(QLatin1Char('&')) || t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>')) ||
            t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
            t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
            t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
            t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
            t.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
            t.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        }
        append(Win1252::encode(t));
    }
    bool flush()
    {
        if (m_ok && !m_block.isEmpty())
            m_ok = m_out.write(m_block) == m_block.size();
        m_block.clear();
        return m_ok;
    }

private:
    static constexpr qsizetype BlockSize = 1 << 20;
    QIODevice &m_out;
    QByteArray m_block;
    bool m_ok = true;
};

} // namespace

namespace ExportWriter {

bool writeDocument(QIODevice &out, const QString &sheetName, const QList<Column> &columns, int rowCount,
                   const CellText &cell)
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
        s.append(QByteArray::number(c.width));
        s.add(" sdnum=\"1040;0;@\">");
        s.text(c.heading);
        s.add("</td>");
    }
    s.add("</tr>");
    const int columnCount = int(columns.size());
    for (int r = 0; r < rowCount; ++r) {
        s.add("<tr>");
        for (int c = 0; c < columnCount; ++c) {
            s.add("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
            s.text(cell(r, c));
            s.add("</td>");
        }
        s.add("</tr>");
    }
    s.add("</table>");
    s.add("</body>");
    s.add("</html>");
    return s.flush();
}

bool save(const QString &path, const QString &sheetName, const QList<Column> &columns, int rowCount,
          const CellText &cell)
{
    return WholeFile::write(
        path, [&](QIODevice &out) { return writeDocument(out, sheetName, columns, rowCount, cell); });
}

void run(QWidget *parent, const QString &fileName, const QString &sheetName, const QList<Column> &columns,
         int rowCount, const CellText &cell)
{
    if (!Messages::question(parent, confirmText()))
        return;
    const QString path = ProgramFolder::file(fileName);
    if (!save(path, sheetName, columns, rowCount, cell)) {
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

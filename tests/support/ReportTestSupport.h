#pragma once

// Helpers shared by the report tests: the pages sent to preview and print, and PDFs read back with
// the poppler tools.

#include "output/PdfExport.h"
#include "output/ReportOutput.h"

#include <QAbstractButton>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Receives what would go to the preview window or the printer.
class OutputLog {
public:
    struct Entry {
        ReportOutput::Action action;
        ReportDocument document;
    };
    explicit OutputLog(bool printerPresent = true)
    {
        ReportOutput::setHandlerForTesting(
            [this](ReportOutput::Action action, const ReportDocument &document) {
                entries.append({action, document});
            });
        ReportOutput::setPrinterPresentForTesting(printerPresent);
    }
    ~OutputLog()
    {
        ReportOutput::setHandlerForTesting(nullptr);
        ReportOutput::setPrinterPresentForTesting(std::nullopt);
    }
    QList<Entry> entries;
};

namespace PdfTools {

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the PDF as pdftotext lays it out, pages separated by form feeds.
inline QString text(const QString &path) { return run(QStringLiteral("pdftotext"), {"-layout", path, "-"}); }

inline QStringList pages(const QString &path)
{
    QStringList p = text(path).split(QLatin1Char('\f'));
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// The Info entries as pdfinfo prints them ("Title", "Pages", ...).
inline QMap<QString, QString> info(const QString &path)
{
    QMap<QString, QString> result;
    const QStringList lines = run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int colon = int(line.indexOf(QLatin1Char(':')));
        if (colon > 0)
            result.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return result;
}

struct Word {
    QString text;
    QRectF box; // millimetres from the paper's top-left corner
};

// The words of one page (1-based) with their boxes, from pdftotext -bbox.
inline QList<Word> words(const QString &path, int page = 1)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double mm = 25.4 / 72.0;
    QList<Word> result;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF pt(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        QString t = m.captured(5);
        t.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        result.append({t, QRectF(pt.topLeft() * mm, pt.size() * mm)});
    }
    return result;
}

inline QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Draws a document into a PDF file as the preview or the printer would receive it.
inline bool save(const ReportDocument &document, const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(PdfExport::draw(document)) > 0;
}

// The text lines of a PDF with their runs of blanks collapsed (pdftotext places fixed-pitch text only
// approximately), empty lines left out.
inline QStringList textLines(const QString &path)
{
    QStringList lines;
    for (const QString &line : text(path).split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// Clicks a print command and writes what went to the printer into "stampa.pdf" of `dir`; returns its
// path, empty when nothing was printed.
inline QString printToPdf(QAbstractButton *command, const QTemporaryDir &dir)
{
    OutputLog output;
    command->click();
    if (output.entries.size() != 1 || output.entries.first().action != ReportOutput::Action::Print)
        return {};
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    return save(output.entries.first().document, pdf) ? pdf : QString();
}

} // namespace PdfTools

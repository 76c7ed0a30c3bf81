/*
 * Turns a report document into a PDF file in two passes. drawPdf paints the document with
 * QPdfWriter into memory, setting a title, a creator and an XMP packet. applySettings then parses
 * those bytes with qpdf, builds a new Info dictionary from the settings, and rewrites the file
 * uncompressed and unencrypted. write chains the two passes and passes the result to replaceFile,
 * which follows links and swaps the file through QSaveFile after syncing it to disk. Failures come
 * back as an empty array or false, with the reason in the optional error string.
 */
#include "output/PdfExport.h"

#include "output/ReportPainter.h"
#include "ui/Clock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// Use qpdf's std::shared_ptr interfaces only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The error pointer is optional; a null pointer means the reason is dropped.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Escapes &, <, > and " so that titles and names can sit as XML element content.
QString xmlEscaped(const QString &s) { return s.toHtmlEscaped(); }

// The XMP packet carries the same settings as the Info dictionary, for readers that prefer it.
QByteArray xmpMetadata(const QString &title, const PdfSettings *settings)
{
    const QDateTime now = Clock::now();
    // Converting to the time's own offset makes the ISO text carry an explicit UTC offset, as XMP
    // dates expect.
    const QString created = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
    QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                       " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n")
            .arg(xmlEscaped(title));
    // Without settings (the draw path) the packet holds only the title and the creation date.
    if (settings) {
        xmp += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt>"
                              "</dc:description>\n"
                              "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                              "<xmp:CreatorTool>%3</xmp:CreatorTool>\n")
                   .arg(xmlEscaped(settings->subject), xmlEscaped(settings->author),
                        xmlEscaped(settings->creator));
    }
    xmp += QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>\n"
                          "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
               .arg(created);
    return xmp.toUtf8();
}

QByteArray drawPdf(const ReportDocument &document, const QString &title, const PdfSettings *settings)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in this inner scope, so the bytes are read from the buffer only after
        // it has finished writing.
        QPdfWriter writer(&buffer);
        // 1200 dots per inch is the device resolution the report painter draws at.
        writer.setResolution(1200);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setTitle(title);
        if (settings)
            writer.setCreator(settings->creator);
        writer.setDocumentXmpMetadata(xmpMetadata(title, settings));
        // The page layout must be set before painting, because it fixes the size of every page.
        writer.setPageLayout(document.deviceLayout());
        if (document.pages.isEmpty()) {
            // A PDF has at least one page: an empty document gives a blank one.
            QPainter painter(&writer);
        } else {
            ReportPainter::render(writer, document);
        }
    }
    return buffer.data();
}

std::string utf8(const QString &s) { return s.toStdString(); }

} // namespace

namespace PdfExport {

QByteArray draw(const ReportDocument &document, const QString &title)
{
    // An empty title falls back to the document's own name.
    return drawPdf(document, title.isEmpty() ? document.name : title, nullptr);
}

QByteArray applySettings(const QByteArray &pdf, const PdfSettings &settings, QString *error)
{
    try {
        QPDF qpdf;
        qpdf.setSuppressWarnings(true);
        // Parse warnings are silenced; a PDF that cannot be parsed throws, which is caught below.
        qpdf.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));

        QPDFObjectHandle trailer = qpdf.getTrailer();
        // A new dictionary is built, so only /Producer and /CreationDate survive from the writer's
        // Info entries; any other old entry is dropped.
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle old = trailer.getKey("/Info");
        if (old.isDictionary()) {
            for (const char *key : {"/Producer", "/CreationDate"})
                if (old.hasKey(key))
                    info.replaceKey(key, old.getKey(key));
        }
        // Empty settings still write the key, with an empty string as its value.
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(settings.title)));
        info.replaceKey("/Subject", QPDFObjectHandle::newUnicodeString(utf8(settings.subject)));
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(utf8(settings.author)));
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(utf8(settings.creator)));
        // The Info dictionary is made an indirect object, and the trailer is pointed at it.
        trailer.replaceKey("/Info", qpdf.makeIndirectObject(info));

        QPDFWriter writer(qpdf);
        writer.setOutputMemory();
        // Every stream is written decoded and left uncompressed; no object streams (they are
        // compressed by nature) and no encryption, so nothing is restricted.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_generalized);
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.setPreserveEncryption(false);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        // The message of qpdf's exception becomes the reason; the empty result is what tells the
        // caller that the pass failed.
        setError(error, QString::fromLocal8Bit(e.what()));
        return {};
    }
}

bool write(const ReportDocument &document, const QString &path, const PdfSettings &settings, QString *error)
{
    const QByteArray drawn = drawPdf(document, settings.title, &settings);
    if (drawn.isEmpty()) {
        setError(error, QStringLiteral("the PDF writer produced nothing"));
        return false;
    }
    // applySettings has already stored its reason when it returns an empty array.
    const QByteArray pdf = applySettings(drawn, settings, error);
    if (pdf.isEmpty())
        return false;
    return replaceFile(path, pdf, error);
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Follow links to the file they name (QFileInfo::symLinkTarget resolves one level at a time).
    QString target = path;
    // The cap of 32 levels ends the loop on a link cycle.
    for (int depth = 0; depth < 32 && QFileInfo(target).isSymLink(); ++depth)
        target = QFileInfo(target).symLinkTarget();

    const QFileInfo targetInfo(target);
    // An existing entry that is neither a regular file nor a folder is taken as a device or a
    // pipe.
    if (targetInfo.exists() && !targetInfo.isFile() && !targetInfo.isDir()) {
        // A device or a pipe: there is nothing to rename over, so it is written in place.
        QFile device(target);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() || !device.flush()) {
            setError(error, device.errorString());
            return false;
        }
        device.close();
        // Closing can still report an error the flush did not, so close is checked too.
        if (device.error() != QFileDevice::NoError) {
            setError(error, device.errorString());
            return false;
        }
        return true;
    }

    QSaveFile file(target);
    // With no direct-write fallback, an unwritable folder makes open fail instead of overwriting
    // the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        setError(error, file.errorString());
        // Cancelling discards the temporary file, so the target keeps its old contents.
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_WIN
    // The data is forced to disk before the rename, so the renamed file cannot end up empty after
    // a crash.
    const bool synced = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    if (!synced) {
        setError(error, QStringLiteral("fsync failed"));
        file.cancelWriting();
        return false;
    }
    // commit renames the temporary file over the target; when it fails, the temporary file is
    // removed.
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace PdfExport

#pragma once

#include "output/ReportLayout.h"

#include <QByteArray>
#include <QString>

// Document settings of a PDF: the Info entries. The file is always written with uncompressed
// streams and without any restriction on printing, changing, copying or annotating.
struct PdfSettings {
    QString title;
    QString subject;
    QString author;
    QString creator;
};

namespace PdfExport {

// The document drawn by the report painter into a PDF, as the PDF writer makes it.
QByteArray draw(const ReportDocument &document, const QString &title = QString());

// The PDF rewritten with the settings: Info entries, streams uncompressed, no encryption.
// Empty on failure, with the reason in *error.
QByteArray applySettings(const QByteArray &pdf, const PdfSettings &settings, QString *error = nullptr);

// Draws the document, applies the settings and replaces the file at `path` without a question.
// The file is written beside the old one and renamed over it, so on any failure the old file
// stays as it was; false then, with the reason in *error.
bool write(const ReportDocument &document, const QString &path, const PdfSettings &settings,
           QString *error = nullptr);

// Replaces the file at `path` with `bytes` through a temporary file and a rename, after flushing
// it to disk. A link is followed, so it keeps pointing where it did; a device or pipe at the end of
// the link cannot be renamed over and is written in place.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace PdfExport

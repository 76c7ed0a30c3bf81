#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A Windows INI text file ("[Section]" lines, then "key=value" lines) read and written line by line:
// a change touches only the line of its key, so other sections, keys, comments, blank lines and line
// endings stay exactly as they were. Names of sections and keys compare without regard to case, as
// on Windows. Text is Windows-1252.
class IniFile {
public:
    explicit IniFile(QString path);

    // Reads the file. A missing file is an empty file; false when the file exists but cannot be read,
    // is no regular file or is larger than 1 MiB.
    bool load();
    // The value of the key in the section, blanks around it removed; empty when the section or the
    // key is missing. The first section and the first key of a name count.
    QString value(const QString &section, const QString &key) const;
    // Sets the value, adding the key at the end of its section or the section at the end of the file
    // when missing.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Writes the whole file to a temporary file and renames it over the old one, so that a failed
    // save leaves the old file as it was. False on failure.
    bool save() const;

private:
    struct Line {
        QByteArray text; // without its line ending
        QByteArray eol;  // "\r\n", "\n", "\r" or empty for a last line without one
    };
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section whose header is at sectionLine, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString &key) const;
    // One past the last line of the section whose header is at sectionLine.
    qsizetype sectionEnd(qsizetype sectionLine) const;
    QByteArray lineEnding() const;

    QString m_path;
    QList<Line> m_lines;
};

/*
 * Keeps an INI file as a list of lines, each with its own ending, so that save() writes back
 * exactly what load() read, except the lines setValue() changed or added. Lookups go from
 * findSection() to sectionEnd() to findKey(), comparing names trimmed and upper-cased after
 * Windows-1252 decoding. value() and setValue() are built on these lookups and touch only the
 * in-memory list until save().
 */
#include "app/IniFile.h"

#include "storage/Text.h"
#include "storage/WholeFile.h"
#include "storage/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

QByteArray trimmed(const QByteArray &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Every byte up to 0x20 counts as blank, control characters included, not only spaces and
    // tabs.
    while (begin < end && quint8(s.at(begin)) <= 0x20)
        ++begin;
    while (end > begin && quint8(s.at(end - 1)) <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

bool sameName(const QByteArray &a, const QString &b)
{
    return Text::upper(Win1252::decode(trimmed(a))) == Text::upper(Text::trim(b));
}

// "[Name]" (blanks allowed around it, anything after the bracket ignored): the name, or null.
QByteArray sectionName(QByteArray text, bool firstLine)
{
    // A byte-order mark is skipped only on the file's first line, so that a header there is still
    // found.
    if (firstLine && text.startsWith(Utf8Bom))
        text.remove(0, Utf8Bom.size());
    const QByteArray t = trimmed(text);
    if (!t.startsWith('['))
        return {};
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return {};
    const QByteArray name = t.mid(1, close - 1);
    // For "[]" the name is empty yet not null, so the line still counts as a section header.
    return name.isNull() ? QByteArray("") : name;
}

bool isComment(const QByteArray &text)
{
    const QByteArray t = trimmed(text);
    return t.startsWith(';') || t.startsWith('#');
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::load()
{
    m_lines.clear();
    // A missing file loads as no lines, so a later save() creates it.
    if (!QFileInfo::exists(m_path))
        return true;
    const std::optional<QByteArray> read = WholeFile::read(m_path);
    if (!read)
        return false;
    const QByteArray &all = *read;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype i = start;
        while (i < all.size() && all.at(i) != '\n' && all.at(i) != '\r')
            ++i;
        // Example: the bytes a, CR, LF, b, CR, c give line a ending in CR LF, line b ending in CR,
        // and line c with no ending; a final line ending adds no extra empty line, since the loop
        // stops at the end of the data.
        Line line{all.mid(start, i - start), {}};
        if (i < all.size()) {
            const qsizetype eolLength =
                (all.at(i) == '\r' && i + 1 < all.size() && all.at(i + 1) == '\n') ? 2 : 1;
            line.eol = all.mid(i, eolLength);
            i += eolLength;
        }
        m_lines.append(line);
        start = i;
    }
    return true;
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray name = sectionName(m_lines.at(i).text, i == 0);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype sectionLine) const
{
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && sectionName(m_lines.at(i).text, false).isNull())
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    const qsizetype end = sectionEnd(sectionLine);
    for (qsizetype i = sectionLine + 1; i < end; ++i) {
        const QByteArray &text = m_lines.at(i).text;
        // Lines without "=" and comment lines are skipped; the key is everything before the first
        // "=", so in "a=b=c" the key is a and the value b=c.
        const qsizetype eq = text.indexOf('=');
        if (eq < 0 || isComment(text))
            continue;
        if (sameName(text.left(eq), key))
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return {};
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return {};
    const QByteArray &text = m_lines.at(k).text;
    QByteArray v = trimmed(text.mid(text.indexOf('=') + 1));
    // As on Windows, a value wrapped in matching quotes is read without them.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return Win1252::decode(v);
}

QByteArray IniFile::lineEnding() const
{
    for (const Line &l : m_lines)
        if (!l.eol.isEmpty())
            return l.eol;
    // A file with no line ending yet, whether empty or a single line, gets Windows endings.
    return QByteArrayLiteral("\r\n");
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray eol = lineEnding();
    const QByteArray encoded = Win1252::encode(value);
    const qsizetype s = findSection(section);
    if (s < 0) {
        // The old last line is given an ending first, or the new header would be joined to it.
        if (!m_lines.isEmpty() && m_lines.last().eol.isEmpty())
            m_lines.last().eol = eol;
        m_lines.append({'[' + Win1252::encode(section) + ']', eol});
        m_lines.append({Win1252::encode(key) + '=' + encoded, eol});
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // Keep the key as it is spelt in the file, and the line's own ending.
        Line &line = m_lines[k];
        line.text = line.text.left(line.text.indexOf('=') + 1) + encoded;
        return;
    }
    // After the last line of the section that is not blank.
    qsizetype at = sectionEnd(s);
    // Blank lines before the next section stay after the new key. The loop never moves above the
    // line after the header, so at minus one is always at least the header.
    while (at > s + 1 && trimmed(m_lines.at(at - 1).text).isEmpty())
        --at;
    if (m_lines.at(at - 1).eol.isEmpty())
        m_lines[at - 1].eol = eol;
    m_lines.insert(at, {Win1252::encode(key) + '=' + encoded, eol});
}

bool IniFile::save() const
{
    QByteArray all;
    for (const Line &l : m_lines)
        all += l.text + l.eol;
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered flush takes a partial
    // write for success and the truncated file would replace the old one.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 done = 0;
    while (done < all.size()) {
        const qint64 n = f.write(all.constData() + done, all.size() - done);
        if (n <= 0) {
            f.cancelWriting();
            return false;
        }
        done += n;
    }
    return f.commit();
}

/*
 * Implements the shared text rules with plain loops over UTF-16 units, independent of the locale:
 * trimming treats every unit up to 0x20 as blank, and case changes map only the ASCII letters.
 */
#include "storage/Text.h"

namespace Text {

QString trim(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    // When nothing was trimmed, the string is returned as it is instead of through mid().
    if (begin == 0 && end == s.size())
        return s;
    return s.mid(begin, end - begin);
}

QString upper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString lower(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() - 'A' + 'a');
    return r;
}

QString upperTrim(const QString &s) { return upper(trim(s)); }

} // namespace Text

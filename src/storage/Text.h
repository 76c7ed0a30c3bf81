#pragma once

#include <QString>

// Text rules shared by every window and file: trimming removes spaces and control characters at both
// ends; case changes touch only the letters a to z, so accented letters keep their case.
namespace Text {

QString trim(const QString &s);
QString upper(const QString &s);
QString lower(const QString &s);
// upper(trim(s)), the form used for fiscal codes, IBANs, province codes and passwords.
QString upperTrim(const QString &s);

inline bool isBlank(QChar c) { return c.unicode() <= 0x20; }

} // namespace Text

/*
 * Turns a target, possibly wrapped in double quotes, into a URL and hands it to QDesktopServices.
 * When a test opener is set, it receives the raw text instead, untouched.
 */
#include "ui/OpenURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
TMisc::Opener &opener()
{
    static TMisc::Opener o;
    return o;
}

// Quotes are removed only as a pair at both ends; a lone quote character stays, because the size
// must be at least 2.
QString unquoted(const QString &s)
{
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2);
    return s;
}

bool hasScheme(const QString &s)
{
    static const char *const schemes[] = {"mailto:", "http://", "https://", "file:"};
    for (const char *scheme : schemes)
        if (s.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

QString TMisc::urlFor(const QString &sCommand)
{
    const QString target = unquoted(sCommand);
    if (hasScheme(target))
        return QUrl(target, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    return QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded);
}

void TMisc::Open(const QString &sCommand)
{
    if (opener()) {
        opener()(sCommand);
        return;
    }
    QDesktopServices::openUrl(QUrl(urlFor(sCommand), QUrl::StrictMode));
}

void TMisc::setOpenerForTesting(Opener o) { opener() = std::move(o); }

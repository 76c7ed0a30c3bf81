/*
 * Builds the portal's send address. toPercentEncoding keeps only unreserved characters, so "+39
 * 333" becomes "%2B39%20333".
 */
#include "ui/WhatsApp.h"

#include "ui/Maker.h"

#include <QUrl>

namespace WhatsApp {

QString sendAddress(const QString &phone, const QString &text)
{
    const auto encoded = [](const QString &value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    return QStringLiteral("https://") + Maker::whatsAppHost() + QStringLiteral("/send?phone=") +
           encoded(phone) + QStringLiteral("&text=") + encoded(text);
}

} // namespace WhatsApp

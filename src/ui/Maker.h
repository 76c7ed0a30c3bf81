#pragma once

#include <QString>

// The maker of the product as the information and credits windows, the launcher, the manual and the
// PDFs show it. Every mention of the maker comes from here; the name, the e-mail address and the web
// site are set when the program is built (see the README).
namespace Maker {

QString name();
// Contact e-mail address, shown by the information window and used for its "mailto:" link.
QString email();
// Web address without scheme, as the links show it.
QString webAddress();
// The web site as it is opened.
inline QString webUrl() { return QStringLiteral("https://") + webAddress(); }
// The host of the WhatsApp web portal, whose send address carries the confirmations and reminders.
inline QString whatsAppHost() { return QStringLiteral("api.whatsapp.com"); }
// The credit line of the credits window's caption.
inline QString creditLine() { return QStringLiteral("Realizzato da ") + name(); }

} // namespace Maker

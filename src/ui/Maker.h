#pragma once

#include <QString>

// The maker of the product as the information and credits windows, the launcher and the manual show
// it. Every mention of the maker comes from here.
namespace Maker {

inline QString name() { return QStringLiteral("Bottega Software Esempio"); }
// Contact e-mail address, shown by the information window and used for its "mailto:" link.
inline QString email() { return QStringLiteral("info@example.com"); }
// Web address without scheme, as the links show it.
inline QString webAddress() { return QStringLiteral("www.example.com"); }
// The web site as it is opened.
inline QString webUrl() { return QStringLiteral("https://") + webAddress(); }
// The host of the WhatsApp web portal, whose send address carries the confirmations and reminders.
inline QString whatsAppHost() { return QStringLiteral("api.whatsapp.com"); }
// The credit line of the credits window's caption.
inline QString creditLine() { return QStringLiteral("Realizzato da ") + name(); }

} // namespace Maker

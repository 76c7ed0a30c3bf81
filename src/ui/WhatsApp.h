#pragma once

#include <QString>

// The WhatsApp web portal's send address, shared by the appointment confirmation and the reminder.
namespace WhatsApp {

// "https://" + host + "/send?phone=" + phone + "&text=" + text, each value percent-encoded so that the
// portal decodes exactly the number and the text given: a "+", a blank, "&" or "#" in a stored number
// or in the text can neither be read as something else nor cut the address.
QString sendAddress(const QString &phone, const QString &text);

} // namespace WhatsApp

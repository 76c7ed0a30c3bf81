#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file that is replaced whole: the bytes go to a temporary file beside it, which takes the
// old file's place only when every byte was written; any failure leaves the old file as it was.
namespace WholeFile {

// write() puts the content into the device and returns false if it gave up.
bool write(const QString &path, const std::function<bool(QIODevice &out)> &write);

} // namespace WholeFile

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Files handled whole: a small file from outside the program read with a bound, and a file that is
// replaced whole written beside itself first.
namespace WholeFile {

// The bound of a small outside file read whole (the password file): far above any real one.
constexpr qint64 SmallFileLimit = 1 << 20;

// The whole content of a regular file of at most maxBytes. Nothing when the path is no regular file
// (a folder, a device, a pipe, also behind a link: such a thing may never end or may block), when
// the file is larger, or when it cannot be read. A file that grows while it is read is refused too.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes = SmallFileLimit);

// Writes a file that is replaced whole: the bytes go to a temporary file beside it, which takes the
// old file's place only when every byte was written; any failure leaves the old file as it was.
// write() puts the content into the device and returns false if it gave up.
bool write(const QString &path, const std::function<bool(QIODevice &out)> &write);

} // namespace WholeFile

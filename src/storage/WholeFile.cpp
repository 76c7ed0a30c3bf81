#include "storage/WholeFile.h"

#include <QSaveFile>

namespace WholeFile {

bool write(const QString &path, const std::function<bool(QIODevice &out)> &write)
{
    QSaveFile file(path);
    // Unbuffered, so that every refused byte fails its own write: the commit does not notice a last
    // buffer flush that a full disk cut short, and would put a truncated file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!write(file) || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace WholeFile

#include "ui/FileChooser.h"

#include <QFileDialog>

namespace {
FileChooser::Handler &handler()
{
    static FileChooser::Handler h;
    return h;
}
} // namespace

namespace FileChooser {

std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (handler())
        return handler()(title, filter);
    // "*.*" means every file on Windows; here it would hide the files without an extension.
    QString pattern = filter;
    pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), pattern);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void setHandlerForTesting(Handler h) { handler() = std::move(h); }

} // namespace FileChooser

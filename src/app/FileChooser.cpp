/*
 * Asks for one file to open, through a test handler when one is set, otherwise through the Qt
 * open-file dialog, whose cancel gives nothing.
 */
#include "app/FileChooser.h"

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
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void setHandlerForTesting(Handler h) { handler() = std::move(h); }

} // namespace FileChooser

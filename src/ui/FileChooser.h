#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// The file-choice dialog. Returns the chosen path, or nothing when the user cancels.
namespace FileChooser {

std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter);

// The dialog openFile shows: Qt's own, in Italian (sizes and dates too), its columns as wide as their
// titles, with `filter` as its caption; a "*.*" filter lists every file, those without an extension
// too, as on Windows.
std::unique_ptr<QFileDialog> dialog(QWidget *parent, const QString &title, const QString &filter);

// For tests: answer instead of the dialog.
using Handler = std::function<std::optional<QString>(const QString &title, const QString &filter)>;
void setHandlerForTesting(Handler handler);

} // namespace FileChooser

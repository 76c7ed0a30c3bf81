#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The file-choice dialog. Returns the chosen path, or nothing when the user cancels.
namespace FileChooser {

std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter);

// For tests: answer instead of the dialog.
using Handler = std::function<std::optional<QString>(const QString &title, const QString &filter)>;
void setHandlerForTesting(Handler handler);

} // namespace FileChooser

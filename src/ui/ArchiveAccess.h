#pragma once

#include "storage/StorageError.h"

class QWidget;

// What the user is shown when an archive cannot be opened, read or written: the access message in an
// error box, a plain box or a warning, or nothing at all. Each command names its reaction where it
// uses the archive.
enum class OnFailure { ErrorBox, PlainBox, Warning, Silent };

namespace ArchiveAccess {

// Shows the access message as `onFailure` says, over `window`.
void tell(QWidget *window, OnFailure onFailure);

// Runs `action`, which opens, reads or writes archives. A failure of the archive ends the action where
// it happens; the user is told as `onFailure` says. True when the action ran to its end.
template <class Action> bool run(QWidget *window, OnFailure onFailure, Action &&action)
{
    try {
        action();
        return true;
    } catch (const StorageError &) {
        tell(window, onFailure);
        return false;
    }
}

} // namespace ArchiveAccess

/*
 * Turns an OnFailure reaction into the matching Messages box with the access text over the window;
 * Silent shows nothing, so a failed ArchiveAccess::run ends quietly.
 */
#include "ui/ArchiveAccess.h"

#include "ui/Messages.h"

namespace ArchiveAccess {

void tell(QWidget *window, OnFailure onFailure)
{
    switch (onFailure) {
    case OnFailure::ErrorBox:
        Messages::error(window, Messages::accessText());
        break;
    case OnFailure::PlainBox:
        Messages::plain(window, Messages::accessText());
        break;
    case OnFailure::Warning:
        Messages::warning(window, Messages::accessText());
        break;
    case OnFailure::Silent:
        break;
    }
}

} // namespace ArchiveAccess

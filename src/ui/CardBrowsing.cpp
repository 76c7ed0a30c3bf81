#include "ui/CardBrowsing.h"

#include "ui/Messages.h"

namespace CardBrowsing {

QString emptyArchiveText() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }

void showEmptyArchive(QWidget *card) { Messages::information(card, emptyArchiveText()); }

int target(Step step, int shown, int count)
{
    switch (step) {
    case Step::First:
        return count == 0 ? -1 : 1;
    case Step::Last:
        return count == 0 ? -1 : count;
    case Step::Next:
        if (count == 0)
            return -1;
        return shown < count ? shown + 1 : 0;
    case Step::Previous:
        if (shown == 1)
            return 0;
        if (count == 0)
            return -1;
        if (shown == 0)
            return 1;
        // A position that is not one (below 1) reads as a missing record: the archive's error.
        return shown - 1;
    }
    return 0;
}

} // namespace CardBrowsing

#pragma once

#include "storage/RecordFile.h"
#include "ui/ArchiveAccess.h"
#include "ui/ListSupport.h"

#include <QString>

#include <optional>

class QWidget;

// The browse bar of the cards: first, previous, next and last card of an archive.
namespace CardBrowsing {

enum class Step { First, Previous, Next, Last };

// "L'archivio non contiene nessuna scheda."
QString emptyArchiveText();
// The information box with that text over `card`.
void showEmptyArchive(QWidget *card);

// The position a step leads to from the card at `shown` (0 for a new card) in an archive of `count`
// records: a position, 0 when nothing changes (Next on the last card, Previous on the first), or
// -1 for an empty archive. Previous on the first card changes nothing even in an empty archive.
int target(Step step, int shown, int count);

// One step on archive T from the card over `card` that shows position `shown`: the record to show
// and its position, read whole before anything changes. Nothing when nothing changes; an empty
// archive shows its message (and `emptied`, when given, becomes true); a failure of the archive is
// an error box with the access message.
template <class T> std::optional<Chosen<T>> step(QWidget *card, Step step, int shown, bool *emptied = nullptr)
{
    int position = 0;
    T record;
    const bool read = ArchiveAccess::run(card, OnFailure::ErrorBox, [&] {
        RecordFile file = RecordFile::open<T>();
        position = target(step, shown, file.count());
        if (position > 0)
            record = file.read<T>(position);
    });
    if (!read || position == 0)
        return std::nullopt;
    if (position < 0) {
        if (emptied)
            *emptied = true;
        showEmptyArchive(card);
        return std::nullopt;
    }
    return Chosen<T>{record, position};
}

} // namespace CardBrowsing

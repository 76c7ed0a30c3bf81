#pragma once

#include "storage/Record.h"

#include <QString>

// One treatment of a customer's history, 113 bytes. Each customer has a file of his own, named after
// his position in the customer archive.
class TSchedaTrattamento : public Record<113> {
public:
    using Record::Record;

    static constexpr Field Data{0, 10, "Data"};
    static constexpr Field Ora{11, 5, "Ora"};
    static constexpr Field Trattamenti{17, 50, "Trattamenti"};
    static constexpr Field Parrucchiere{68, 28, "Parrucchiere"};
    static constexpr Field Importo{97, 15, "Importo"};

    static constexpr std::array<Field, 5> Fields{Data, Ora, Trattamenti, Parrucchiere, Importo};

    // "Trattamenti_Cliente_" + position + ".tsr"; the position is the card's lblPosizione, trimmed.
    // Empty when that text is not a position (a damaged label names no customer's file).
    static QString fileName(const QString &position);
};

static_assert(contiguous(TSchedaTrattamento::Fields, TSchedaTrattamento::Size));

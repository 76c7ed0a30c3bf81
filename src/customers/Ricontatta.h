#pragma once

#include "output/ListFrame.h"
#include "storage/SchedaCliente.h"

#include <optional>

class QLabel;

// The customers whose card is marked "Da ricontattare", one line each with the pending questions at
// the end, in alphabetical order; a double click picks the customer for the customer card.
class TfrmRicontatta : public TListFrame {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *owner);

    // Opens a new list modally over `owner` and destroys it afterwards: the customer picked by a
    // double click, if any.
    static std::optional<Chosen<TSchedaCliente>> choose(QWidget *owner);
    // The customer picked by the last double click.
    const std::optional<Chosen<TSchedaCliente>> &chosen() const { return m_chosen; }

    QLabel *lblRigo03;

protected:
    void FormShow() override;
    void lineChosen(int row) override;

private:
    std::optional<Chosen<TSchedaCliente>> m_chosen;
};

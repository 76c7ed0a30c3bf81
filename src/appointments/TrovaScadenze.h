#pragma once

#include "output/SearchFrame.h"
#include "storage/SchedaAppuntamento.h"

#include <optional>

class QLineEdit;
class QWidget;

// Finds the appointments that satisfy up to ten criteria at once, lists them with their count and
// picks one for the appointment card, which opens the search in mode "scadenze" (lblMemory).
class TfrmTrovaScadenze : public TSearchFrame {
    Q_OBJECT
public:
    explicit TfrmTrovaScadenze(QWidget *owner);

    // Opens a new search modally over `owner` in mode "scadenze" and destroys it afterwards: the
    // appointment picked by a double click, if any.
    static std::optional<Chosen<TSchedaAppuntamento>> choose(QWidget *owner);
    // The appointment picked by the last double click, with its position in the archive.
    const std::optional<Chosen<TSchedaAppuntamento>> &chosen() const { return m_chosen; }

    // The criteria (panAvvio).
    QLineEdit *txtData, *txtOra, *txtTipologia, *txtCausale, *txtDettagli, *txtContatto, *txtTel, *txtCel,
        *txtLuogo, *txtNote;
    QWidget *effData, *effOra, *effTipologia, *effCausale, *effDettagli, *effContatto, *effTel, *effCel,
        *effLuogo, *effNote;

protected:
    void btnCercaClick() override;
    void lineChosen(int row) override;

private:
    std::optional<Chosen<TSchedaAppuntamento>> m_chosen;
};

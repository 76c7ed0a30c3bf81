#pragma once

#include "output/SearchFrame.h"
#include "storage/SchedaCliente.h"

#include <optional>

class QLineEdit;
class QWidget;

// Finds customer cards by up to ten criteria and picks one for its opener, which takes from it what
// its mode (lblMemory) asks: the whole card for the customer card ("clienti"), five contact fields for
// the appointment card ("scadenze").
class TfrmTrovaClienti : public TSearchFrame {
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *owner);

    // Opens a new search modally over `owner` in `mode` and destroys it afterwards: the customer
    // picked by a double click, if any.
    static std::optional<Chosen<TSchedaCliente>> choose(QWidget *owner, const QString &mode);
    // The customer picked by the last double click.
    const std::optional<Chosen<TSchedaCliente>> &chosen() const { return m_chosen; }

    // The criteria (panAvvio).
    QLineEdit *txtCliente, *txtComuneRes, *txtPartitaIva, *txtCodFisc, *txtDocumento, *txtOccupazione,
        *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    QWidget *effCliente, *effComuneRes, *effPartitaIva, *effCodFisc, *effDocumento, *effOccupazione,
        *effProdotti, *effZona, *effQuestioni, *effNote;

protected:
    void btnCercaClick() override;
    void lineChosen(int row) override;

private:
    std::optional<Chosen<TSchedaCliente>> m_chosen;
};

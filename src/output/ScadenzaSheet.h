#pragma once

#include "output/ReportLayout.h"

#include <QString>

class QWidget;

// The appointment card's printed sheet "SCHEDA APPUNTAMENTO" (layout repDocumento): one A4 page
// filled with the texts the card shows at that moment, saved or not. Nothing is checked.
namespace ScadenzaSheet {

// The card's texts as the sheet prints them; each is trimmed when the sheet is made.
struct Values {
    QString data;
    QString ore;    // the hour selector
    QString minuti; // the minutes selector
    QString tipologia;
    QString causale;
    QString dettagli;
    QString contatto;
    QString tel;
    QString cel;
    QString email;
    QString luogo;
    QString importo;
    QString note;
    bool ottemperata = false;
};

ReportDocument repDocumento(const Values &values);

// The sheet in the modal preview window over `owner`.
void preview(QWidget *owner, const Values &values);
// The print dialog on the default printer, then the printer.
void print(QWidget *owner, const Values &values);

} // namespace ScadenzaSheet

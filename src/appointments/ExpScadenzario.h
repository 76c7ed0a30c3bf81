#pragma once

#include "output/ExportFrame.h"

// The appointment archive in a grid, one row per appointment card in file order, exported to
// "Riepilogo_Appuntamenti.xls". Opened modally from the appointment card; it changes no record.
class TfrmExpScadenzario : public TExportFrame {
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget *owner);

    // Columns 1 to 13 of an appointment's row: its fields in the order of the card. The agenda's
    // grids show appointments with the same columns.
    static void appointmentCells(const RecordView &r, ExportWriter::Cells &cells);

protected:
    void FormShow() override;
};

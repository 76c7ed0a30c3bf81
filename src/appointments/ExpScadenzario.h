#pragma once

#include "output/ExportFrame.h"

// The appointment archive in a grid, one row per appointment card in file order, exported to
// "Riepilogo_Appuntamenti.xls". Opened modally from the appointment card; it changes no record.
class TfrmExpScadenzario : public TExportFrame {
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget *owner);

protected:
    void FormShow() override;
};

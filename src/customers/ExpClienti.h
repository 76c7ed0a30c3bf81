#pragma once

#include "output/ExportFrame.h"

// The customer archive in a grid, one row per customer card in file order, exported to
// "Contatti.xls". Opened modally from the customer card; it changes no record.
class TfrmExpClienti : public TExportFrame {
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *owner);

protected:
    void FormShow() override;
};

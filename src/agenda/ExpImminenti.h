#pragma once

#include "agenda/AppointmentGrid.h"

// The imminent appointments in a grid, exported to "Appuntamenti_Imminenti.xls". Opened modally
// by the agenda's "Esporta in Excel".
class TfrmExpImminenti : public TAppointmentGrid {
    Q_OBJECT
public:
    explicit TfrmExpImminenti(QWidget *owner);

protected:
    Take takes(const RecordView &appointment) const override;

private:
    QDate m_today;
};

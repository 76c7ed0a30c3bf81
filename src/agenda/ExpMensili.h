#pragma once

#include "agenda/AppointmentGrid.h"

// The appointments of one month of one year, fulfilled and past ones included, in a grid exported
// to "Appuntamenti_Mensili.xls". Opened modally by the agenda with the date of its calendar.
class TfrmExpMensili : public TAppointmentGrid {
    Q_OBJECT
public:
    TfrmExpMensili(QWidget *owner, const QDate &dayOfMonth);

protected:
    Take takes(const RecordView &appointment) const override;

private:
    QString m_month; // "mm"
    QString m_year;  // "yyyy"
};

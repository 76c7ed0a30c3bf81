#pragma once

#include "agenda/AppointmentGrid.h"

// The appointments of one day, fulfilled and past ones included, in a grid exported to
// "Appuntamenti_Giornalieri.xls". Opened modally by the agenda with the date of its calendar.
class TfrmExpGiornaliere : public TAppointmentGrid {
    Q_OBJECT
public:
    TfrmExpGiornaliere(QWidget *owner, const QDate &day);

protected:
    Take takes(const RecordView &appointment) const override;

private:
    QString m_day; // "dd/mm/yyyy"
};

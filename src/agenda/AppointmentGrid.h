#pragma once

#include "output/ExportFrame.h"
#include "storage/Record.h"

#include <QDate>

// The agenda's grids: a selection of the appointment archive with every field of the appointment
// and its code, in the order of the code (hence of date and time), exported to a spreadsheet file.
// The imminent, day and month windows differ only in the records they take, their names and the
// columns that accept typing. None of them changes a record.
class TAppointmentGrid : public TExportFrame {
    Q_OBJECT
public:
    static constexpr int CodeColumn = 14;

protected:
    enum class Take { Yes, No, Unreadable };

    TAppointmentGrid(QWidget *owner, const Settings &settings, const QList<int> &editableColumns);

    // Whether the window shows this record; an unreadable record is left out and the reading goes on.
    virtual Take takes(const RecordView &appointment) const = 0;

    // Builds the grid: a row for each record taken, numbered in reading order, then the rows ordered
    // by the code.
    void FormShow() override;
};

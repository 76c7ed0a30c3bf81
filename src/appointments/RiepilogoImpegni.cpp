#include "appointments/RiepilogoImpegni.h"

#include "appointments/AppointmentLines.h"
#include "ui/ArchiveAccess.h"
#include "ui/Clock.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

void appointmentOfLine(const QString &line, std::optional<Chosen<TSchedaAppuntamento>> &found)
{
    // A line begins with "Data: " and the date column: a record whose date column differs cannot give
    // the same line, so its line is not built (an empty text never equals a chosen line).
    const QString wanted = Text::trim(line);
    const QStringView dateColumn = QStringView(wanted).mid(6, 10);
    ListSupport::recordOfLine<TSchedaAppuntamento>(
        line,
        [&dateColumn](RecordView v) {
            return AppointmentLines::dateColumnIs(v, dateColumn) ? AppointmentLines::summaryLine(v)
                                                                 : QString();
        },
        found);
}

TRiepilogoImpegni::TRiepilogoImpegni(QWidget *owner, const QString &className, const QString &title,
                                     Rule rule)
    : TListFrame(owner, {className, QLatin1Char(' ') + title, QSize(900, 600), title}), m_rule(rule)
{
    lblRigo03 = createListPanel();
}

bool TRiepilogoImpegni::keeps(Rule rule, RecordView appointment, const QDate &today)
{
    switch (rule) {
    case Rule::ToFulfil:
        return AppointmentLines::fulfilment(appointment) == YesNo::No;
    case Rule::Fulfilled:
        return AppointmentLines::fulfilment(appointment) == YesNo::Yes;
    case Rule::Expired:
        if (AppointmentLines::fulfilment(appointment) != YesNo::No)
            return false;
        // A date that cannot be read is passed over: one damaged card must not hide the expired
        // appointments after it.
        const QDate date = AppointmentLines::date(appointment);
        return date.isValid() && date < today;
    }
    return false;
}

void TRiepilogoImpegni::FormShow()
{
    TListFrame::FormShow();
    const QDate today = Clock::today();
    // The appointments kept are held packed and each line is made when it is shown.
    auto kept = std::make_shared<AppointmentLines::SummaryList>();
    lstRecords->clear();
    const bool read = ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<TSchedaAppuntamento>();
        kept->reserve(file.count());
        file.readInOrder([&](RecordView v, int) {
            if (keeps(m_rule, v, today))
                kept->add(v);
        });
        file.close();
    });
    lstRecords->setLines(
        kept->count(), [kept](int row) { return kept->line(row); }, kept->widestRow());
    txtTrova->setFocus();
    // The lines read before a failure stay, and the salon is told that the list is not complete.
    if (!read)
        ArchiveAccess::tell(this, OnFailure::PlainBox);
}

void TRiepilogoImpegni::lineChosen(int row)
{
    // Every record is compared, whatever its fulfilment. Any failure closes the window silently; an
    // appointment found before it is still picked.
    if (row >= 0)
        ArchiveAccess::run(this, OnFailure::Silent,
                           [this, row] { appointmentOfLine(lstRecords->line(row), m_chosen); });
    accept();
}

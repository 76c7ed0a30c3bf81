/*
 * Shows in an appointment grid the records that Imminence judges imminent as of the day this
 * window was made. Each record is answered Yes, No or Unreadable through the base grid's Take.
 */
#include "agenda/ExpImminenti.h"

#include "agenda/Imminence.h"
#include "ui/Clock.h"

// m_today is read once here, so a window left open past midnight keeps judging by the day it
// opened.
TfrmExpImminenti::TfrmExpImminenti(QWidget *owner)
    : TAppointmentGrid(
          owner,
          {QStringLiteral("TfrmExpImminenti"), QStringLiteral(" Appuntamenti imminenti"),
           QStringLiteral("Appuntamenti imminenti"), QStringLiteral("Visualizzazione appuntamenti"),
           QStringLiteral("Appuntamenti_Imminenti.xls"), QStringLiteral("Appuntamenti imminenti")},
          {5, 6, 8, 14}),
      m_today(Clock::today())
{
}

TAppointmentGrid::Take TfrmExpImminenti::takes(const RecordView &appointment) const
{
    // Unreadable breaks out of the switch instead of returning, so any State outside the three
    // cases also ends as Take::Unreadable.
    switch (Imminence::of(appointment, m_today)) {
    case Imminence::State::Imminent:
        return Take::Yes;
    case Imminence::State::NotImminent:
        return Take::No;
    case Imminence::State::Unreadable:
        break;
    }
    return Take::Unreadable;
}

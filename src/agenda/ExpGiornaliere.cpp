/*
 * Shows one day's appointments: the chosen date is kept as "dd/MM/yyyy" text, and only records
 * whose date field is exactly that text are taken.
 */
#include "agenda/ExpGiornaliere.h"

#include "storage/SchedaAppuntamento.h"

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget *owner, const QDate &day)
    : TAppointmentGrid(
          owner,
          {QStringLiteral("TfrmExpGiornaliere"), QStringLiteral(" Appuntamenti del giorno"),
           QStringLiteral("Appuntamenti del giorno"), QStringLiteral("Visualizzazione appuntamenti"),
           QStringLiteral("Appuntamenti_Giornalieri.xls"), QStringLiteral("Appuntamenti del giorno")},
          {5, 6, 7, 14}),
      m_day(day.toString(QStringLiteral("dd/MM/yyyy")))
{
}

TAppointmentGrid::Take TfrmExpGiornaliere::takes(const RecordView &appointment) const
{
    // Only Yes or No comes back here, never Unreadable; a date with extra spaces or in another
    // format is not taken.
    return appointment.text(TSchedaAppuntamento::Data) == m_day ? Take::Yes : Take::No;
}

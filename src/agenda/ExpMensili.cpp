/*
 * Shows in an appointment grid the records whose stored date falls in the month and year of a
 * given day. The match compares slices of the stored text, and no date is parsed.
 */
#include "agenda/ExpMensili.h"

#include "storage/SchedaAppuntamento.h"

// The month is kept as two digits and the year as four, e.g. "03" for any day of March, to face
// the slices of the stored date.
TfrmExpMensili::TfrmExpMensili(QWidget *owner, const QDate &dayOfMonth)
    : TAppointmentGrid(owner,
                       {QStringLiteral("TfrmExpMensili"), QStringLiteral(" Appuntamenti del mese"),
                        QStringLiteral("Appuntamenti del mese"),
                        QStringLiteral("Visualizzazione appuntamenti"),
                        QStringLiteral("Appuntamenti_Mensili.xls"), QStringLiteral("Appuntamenti del mese")},
                       {5, 6, 7, 14}),
      m_month(dayOfMonth.toString(QStringLiteral("MM"))), m_year(dayOfMonth.toString(QStringLiteral("yyyy")))
{
}

TAppointmentGrid::Take TfrmExpMensili::takes(const RecordView &appointment) const
{
    // Texts only, as stored: characters 4-5 are the month and 7-10 the year of "dd/mm/yyyy".
    const QString date = appointment.text(TSchedaAppuntamento::Data);
    // A date stored with leading blanks or in another layout shifts the slices. It then matches
    // nothing and is answered No, never Unreadable.
    return date.mid(3, 2) == m_month && date.mid(6, 4) == m_year ? Take::Yes : Take::No;
}

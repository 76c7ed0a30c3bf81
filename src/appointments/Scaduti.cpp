/*
 * Sets up the summary of unfulfilled commitments dated before today and opens it modally to pick
 * one appointment.
 */
#include "appointments/Scaduti.h"

TfrmScaduti::TfrmScaduti(QWidget *owner)
    : TRiepilogoImpegni(owner, QStringLiteral("TfrmScaduti"),
                        QStringLiteral("Riepilogo impegni scaduti e non assolti"), Rule::Expired)
{
}

std::optional<Chosen<TSchedaAppuntamento>> TfrmScaduti::choose(QWidget *owner)
{
    return chooseIn<TfrmScaduti>(owner);
}

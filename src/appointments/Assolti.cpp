/*
 * Binds the commitment summary to Rule::Fulfilled with its own class name and title; choose
 * delegates to chooseIn.
 */
#include "appointments/Assolti.h"

TfrmAssolti::TfrmAssolti(QWidget *owner)
    : TRiepilogoImpegni(owner, QStringLiteral("TfrmAssolti"), QStringLiteral("Riepilogo impegni assolti"),
                        Rule::Fulfilled)
{
}

std::optional<Chosen<TSchedaAppuntamento>> TfrmAssolti::choose(QWidget *owner)
{
    return chooseIn<TfrmAssolti>(owner);
}

/*
 * Binds the commitment summary to Rule::ToFulfil, which keeps cards whose fulfilment reads No;
 * choose delegates to chooseIn.
 */
#include "appointments/Confermati.h"

TfrmConfermati::TfrmConfermati(QWidget *owner)
    : TRiepilogoImpegni(owner, QStringLiteral("TfrmConfermati"),
                        QStringLiteral("Riepilogo impegni da assolvere"), Rule::ToFulfil)
{
}

std::optional<Chosen<TSchedaAppuntamento>> TfrmConfermati::choose(QWidget *owner)
{
    return chooseIn<TfrmConfermati>(owner);
}

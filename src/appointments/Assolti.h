#pragma once

#include "appointments/RiepilogoImpegni.h"

// The commitments fulfilled, whatever their date.
class TfrmAssolti : public TRiepilogoImpegni {
    Q_OBJECT
public:
    explicit TfrmAssolti(QWidget *owner);

    static std::optional<Chosen<TSchedaAppuntamento>> choose(QWidget *owner);
};

#pragma once

#include "appointments/RiepilogoImpegni.h"

// The commitments not fulfilled and dated before today.
class TfrmScaduti : public TRiepilogoImpegni {
    Q_OBJECT
public:
    explicit TfrmScaduti(QWidget *owner);

    static std::optional<Chosen<TSchedaAppuntamento>> choose(QWidget *owner);
};

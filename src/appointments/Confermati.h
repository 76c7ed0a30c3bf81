#pragma once

#include "appointments/RiepilogoImpegni.h"

// The commitments not fulfilled, whatever their date.
class TfrmConfermati : public TRiepilogoImpegni {
    Q_OBJECT
public:
    explicit TfrmConfermati(QWidget *owner);

    static std::optional<Chosen<TSchedaAppuntamento>> choose(QWidget *owner);
};

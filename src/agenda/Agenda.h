#pragma once

#include "ui/WindowBase.h"

// The agenda with the imminent appointments.
class TfrmAgenda : public TMainWindow {
    Q_OBJECT
public:
    TfrmAgenda();

protected:
    void FormClose() override;
};

#pragma once

#include "app/WindowBase.h"

// The launcher with the two apps.
class TfrmAvvio : public TMainWindow {
    Q_OBJECT
public:
    TfrmAvvio();
};

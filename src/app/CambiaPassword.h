#pragma once

#include "app/WindowBase.h"

// The password change window.
class TfrmCambiaPassword : public TMainWindow {
    Q_OBJECT
public:
    TfrmCambiaPassword();
};

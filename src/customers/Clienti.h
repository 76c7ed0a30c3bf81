#pragma once

#include "app/WindowBase.h"

// The customer card.
class TfrmClienti : public TMainWindow {
    Q_OBJECT
public:
    TfrmClienti();
};

#pragma once

#include "app/WindowBase.h"

// The appointment card.
class TfrmArchivio_Scadenze : public TMainWindow {
    Q_OBJECT
public:
    TfrmArchivio_Scadenze();
};

#pragma once

// A toolkit header that knows a window: the layer check must name it.
#include "customers/Clienti.h"
#include "storage/Record.h"

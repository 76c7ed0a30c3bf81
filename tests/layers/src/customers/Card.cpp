// A feature window may use every layer below it: the layer check must not name these lines.
#include "output/ListFrame.h"
#include "storage/Record.h"
#include "ui/Widgets.h"

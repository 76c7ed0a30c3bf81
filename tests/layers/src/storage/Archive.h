#pragma once

// A storage header that reaches up: the layer check must name each line below.
#include "storage/Record.h"
#include "ui/Messages.h"
#include <QWidget>
#include <QtGui/QColor>
#include <QString>

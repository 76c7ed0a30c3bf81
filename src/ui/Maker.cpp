#include "ui/Maker.h"

// Written by the build from its maker options.
#include "MakerDetails.h"

namespace Maker {

QString name() { return QString::fromUtf8(MakerDetails::Name); }
QString email() { return QString::fromUtf8(MakerDetails::Email); }
QString webAddress() { return QString::fromUtf8(MakerDetails::WebAddress); }

} // namespace Maker

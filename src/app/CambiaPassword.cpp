#include "app/CambiaPassword.h"

TfrmCambiaPassword::TfrmCambiaPassword()
    : TMainWindow(QStringLiteral("TfrmCambiaPassword"), QStringLiteral(" Cambia password"), Kind::FixedCentred,
                  QSize(460, 560))
{
}

#include "appointments/Archivio_Scadenze.h"

#include "app/Formats.h"

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze()
    : TMainWindow(QStringLiteral("TfrmArchivio_Scadenze"), QStringLiteral(" Tressaro 3.0 - Schedario Appuntamenti"),
                  Kind::Maximised)
{
    Formats::install();
}

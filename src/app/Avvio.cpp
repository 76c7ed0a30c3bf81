#include "app/Avvio.h"

#include "app/Formats.h"

TfrmAvvio::TfrmAvvio()
    : TMainWindow(QStringLiteral("TfrmAvvio"), QStringLiteral(" Tressaro 3.0"), Kind::Maximised)
{
    Formats::install();
}

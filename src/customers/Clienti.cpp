#include "customers/Clienti.h"

#include "app/Formats.h"

TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("TfrmClienti"), QStringLiteral(" Tressaro 3.0 - Clienti e Trattamenti"),
                  Kind::Maximised)
{
    Formats::install();
}

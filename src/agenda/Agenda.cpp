#include "agenda/Agenda.h"

#include "app/AlertSound.h"
#include "app/Formats.h"
#include "app/WindowSet.h"

TfrmAgenda::TfrmAgenda()
    : TMainWindow(QStringLiteral("TfrmAgenda"), QStringLiteral(" Tressaro 3.0 - Agenda Appuntamenti"),
                  Kind::Maximised)
{
    Formats::install();
}

void TfrmAgenda::FormClose()
{
    AlertSound::stop();
    TMainWindow::FormClose();
}

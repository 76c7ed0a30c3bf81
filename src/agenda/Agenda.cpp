#include "agenda/Agenda.h"

#include "agenda/AlertSound.h"
#include "ui/Formats.h"

TfrmAgenda::TfrmAgenda()
    : TMainWindow(QStringLiteral("TfrmAgenda"), QStringLiteral(" Tressaro 3.0 - Agenda Appuntamenti"),
                  Kind::Maximised)
{
}

void TfrmAgenda::FormClose()
{
    AlertSound::stop();
    TMainWindow::FormClose();
}

/*
 * Runs ProgramStart's set-up around creating the QApplication, starts the windows and runs the
 * event loop.
 */
#include "app/ProgramStart.h"
#include "app/WindowSet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    ProgramStart::setUp(app);

    WindowSet windows;
    windows.start();
    return app.exec();
}

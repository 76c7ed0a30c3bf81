// The program's start-up sequence, exactly as the program runs it, with the benchmark's watch for the
// password window's first paint.

#include "FirstPaint.h"

#include "app/ProgramStart.h"
#include "app/WindowSet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramStart::beforeApplication();
    QApplication app(argc, argv);
    FirstPaint painted("TfrmPassword");
    app.installEventFilter(&painted);
    ProgramStart::setUp(app);

    WindowSet windows;
    windows.start();
    return app.exec();
}

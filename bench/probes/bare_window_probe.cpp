// A bare Qt Widgets window: the floor the program's start-up is compared with.

#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint painted("bare");
    app.installEventFilter(&painted);
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.resize(480, 320);
    window.show();
    return app.exec();
}

// A bare Qt Widgets window with one caption and one text field: the floor of any window that shows
// text, which loads the fonts on its way to the screen.

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint painted("text");
    app.installEventFilter(&painted);
    QWidget window;
    window.setObjectName(QStringLiteral("text"));
    window.resize(480, 320);
    auto *caption = new QLabel(QStringLiteral("Immetti la password e premi OK."), &window);
    caption->setGeometry(20, 20, 300, 24);
    auto *field = new QLineEdit(&window);
    field->setGeometry(20, 60, 300, 28);
    window.show();
    return app.exec();
}

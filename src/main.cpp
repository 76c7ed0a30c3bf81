#include "app/Translations.h"
#include "app/WindowSet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Draw in software: the program must run the same on any graphics card or none.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tressaro"));
    app.setApplicationVersion(QStringLiteral("3.0"));
    app.setQuitOnLastWindowClosed(false);
    Translations::install(app);

    WindowSet windows;
    windows.start();
    return app.exec();
}

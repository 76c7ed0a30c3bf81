#include "app/ProgramStart.h"

#include "app/Translations.h"

#include <QApplication>

namespace ProgramStart {

void beforeApplication()
{
    // Draw in software: the program must run the same on any graphics card or none.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
}

void setUp(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Tressaro"));
    app.setApplicationVersion(QStringLiteral("3.0"));
    app.setQuitOnLastWindowClosed(false);
    Translations::install(app);
}

} // namespace ProgramStart

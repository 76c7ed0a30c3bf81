#include "app/Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

void install(QApplication &app)
{
    auto *qt = new QTranslator(&app);
    // Beside the program first (a portable folder), then the system's translations.
    if (qt->load(QStringLiteral("qtbase_it"),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")) ||
        qt->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
}

} // namespace Translations

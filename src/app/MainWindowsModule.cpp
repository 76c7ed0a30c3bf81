#include "app/MainWindowsModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace MainWindowsModule {

namespace {
Builder g_builder = nullptr;
}

void registerBuilder(Builder builder) { g_builder = builder; }

Builder registeredBuilder() { return g_builder; }

QString fileName() { return QStringLiteral(TRESSARO_WINDOW_MODULE); }

QString besideProgram() { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName(); }

Builder load(const QString &path, QString *error)
{
    if (g_builder)
        return g_builder;
    const QString name = QFileInfo(path).fileName();
    const QString reinstall = QStringLiteral(" Si consiglia di reinstallare il software.");
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("Attenzione: manca il file «%1» accanto al programma: senza di esso "
                                "non si possono aprire le finestre di Tressaro.")
                     .arg(name) +
                 reinstall;
        return nullptr;
    }
    QLibrary module(path);
    // Every name the module uses is looked up now: a module of another version fails here, with a
    // message, and not later in the middle of the user's work.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    // The module stays loaded for the whole run (a QLibrary never unloads by itself).
    if (!module.load() || !g_builder) {
        const QString detail = module.isLoaded() ? QString() : QStringLiteral(" (%1)").arg(module.errorString());
        *error = QStringLiteral("Attenzione: il file «%1» accanto al programma è danneggiato o non "
                                "è di questa versione di Tressaro%2: non si possono aprire le "
                                "finestre di Tressaro.")
                     .arg(name, detail) +
                 reinstall;
        return nullptr;
    }
    return g_builder;
}

} // namespace MainWindowsModule

#pragma once

#include <QString>

class WindowSet;

// The main windows after the password window, and the routes that lead from them, are built by code
// that needs the printing, PDF and sound libraries. The program keeps that code in a module beside
// it, loaded the first time one of those windows is needed, so that the password window is on screen
// without those libraries being loaded; a program linked with that code (the tests, the benchmark)
// has it from the start.
namespace MainWindowsModule {

using Builder = void (*)(WindowSet &set);

// Made by the code that builds the windows as it is loaded: at start where it is linked in, when the
// module is loaded otherwise. A null builder takes a registration back.
void registerBuilder(Builder builder);
Builder registeredBuilder();

// The module's file name and its place beside the program.
QString fileName();
QString besideProgram();

// The builder: the one registered, otherwise the one of the module at `path`, loaded once for the
// whole run. Null when the module is missing, damaged or not of this program; `error` then says so
// to the user.
Builder load(const QString &path, QString *error);

} // namespace MainWindowsModule

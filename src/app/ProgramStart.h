#pragma once

class QApplication;

// The start-up sequence of the program, up to the password window on screen: the settings made
// before the application object exists, then those made on it. The window set that follows shows the
// password window first and builds the other main windows when they are first needed.
namespace ProgramStart {

// Settings that must precede the application object.
void beforeApplication();
// The application's name, version and lifetime; the Italian texts of Qt's dialogs follow the first
// window's first paint.
void setUp(QApplication &app);

} // namespace ProgramStart

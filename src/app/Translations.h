#pragma once

class QApplication;

namespace Translations {
// Loads the toolkit's Italian texts, so that message boxes read "Sì", "No", "Annulla".
void install(QApplication &app);
} // namespace Translations

#pragma once

#include "output/ReportLayout.h"

#include <functional>
#include <optional>

class QWidget;

// Where a prepared report goes: the preview window or the printer. Tests replace both with a
// handler that receives the laid-out pages.
namespace ReportOutput {

enum class Action { Preview, Print };

// The modal preview window: print, zoom, full screen and close; the layout cannot be changed there.
void preview(QWidget *parent, const ReportDocument &document);
// The print dialog on the default printer, then the printer. With no printer installed, a warning.
void print(QWidget *parent, const ReportDocument &document);

QString noPrinterText();
QString printFailedText();

// For tests: previews and prints go to `handler` instead of a window or a printer; a null handler
// restores them.
using Handler = std::function<void(Action action, const ReportDocument &document)>;
void setHandlerForTesting(Handler handler);
// For tests: the machine is taken to have a printer or not; no value asks the system again.
void setPrinterPresentForTesting(std::optional<bool> present);

} // namespace ReportOutput

/*
 * Sends a ReportDocument either to Qt's print preview or through the print dialog to a printer,
 * and draws it with ReportPainter in both cases. Both paths set up a high-resolution QPrinter with
 * the document's zero-margin, full-page layout. The preview's paint requests and its print command
 * are routed back to the functions here. A function-local static holds the test hooks: a handler
 * that receives the document instead of any window or printer, and a forced answer to whether a
 * printer exists. print checks for a printer before it looks at the handler, and preview never
 * checks.
 */
#include "output/ReportOutput.h"

#include "output/ReportPainter.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace {

struct TestHooks {
    ReportOutput::Handler handler;
    std::optional<bool> printerPresent;
};

TestHooks &hooks()
{
    // This object is created on first use and shared by every call for the rest of the run.
    static TestHooks h;
    return h;
}

bool printerPresent()
{
    if (hooks().printerPresent)
        return *hooks().printerPresent;
    // Without an override, the system is asked again on every call.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setUp(QPrinter &printer, const ReportDocument &document)
{
    // A printer name is set only when the system reports a default one.
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    if (!defaultPrinter.isEmpty())
        printer.setPrinterName(defaultPrinter);
    printer.setDocName(document.name);
    QPageLayout layout = document.deviceLayout();
    // Full-page mode together with setFullPage puts device coordinates at the paper corner, which
    // ReportPainter's margin offset depends on.
    layout.setMode(QPageLayout::FullPageMode);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

// Draws the pages the printer asks for (all of them, or the range chosen in the print dialog).
bool renderOn(QPrinter &printer, const ReportDocument &document)
{
    int first = 0;
    int last = int(document.pages.size()) - 1;
    // fromPage is 0 when no range was chosen. Example: a range of 2 to 9 on a 4-page document
    // gives first 1 and last 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    // A range that starts after the last page draws nothing and still counts as printed.
    if (first > last)
        return true;
    return ReportPainter::render(printer, document, first, last);
}

enum class Outcome { Cancelled, Printed, Failed };

// The print dialog, then the printer.
Outcome printWithDialog(QWidget *parent, QPrinter &printer, const ReportDocument &document)
{
    QPrintDialog dialog(&printer, parent);
    // The dialog's page numbers are 1-based, which matches how renderOn reads fromPage and toPage.
    dialog.setMinMax(1, int(document.pages.size()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return Outcome::Cancelled;
    return renderOn(printer, document) ? Outcome::Printed : Outcome::Failed;
}

QAction *previewAction(QPrintPreviewDialog &dialog, const char *text)
{
    // The preview builds its actions with these translated texts and no names.
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    // Returns the first action whose text matches, or nullptr. Callers skip their change when
    // nothing is found.
    for (QAction *a : dialog.findChildren<QAction *>())
        if (a->text() == wanted)
            return a;
    return nullptr;
}

// The preview shows a finished layout: the orientation and page setup commands go, a full screen
// command comes, and its print command behaves as the card's own print command.
void adaptPreview(QPrintPreviewDialog &dialog, QPrinter &printer, const ReportDocument &document)
{
    // These commands would change the orientation or the margins, which the layout fixes.
    for (const char *text : {"Portrait", "Landscape", "Page setup"})
        if (QAction *a = previewAction(dialog, text))
            a->setVisible(false);

    if (auto *toolbar = dialog.findChild<QToolBar *>()) {
        auto *full = new QAction(QStringLiteral("Schermo intero"), &dialog);
        full->setObjectName(QStringLiteral("actSchermoIntero"));
        full->setCheckable(true);
        full->setIcon(QIcon(QStringLiteral(":/icons/report_schermo_intero.svg")));
        // The lambda captures the dialog by reference, which holds because the action is the
        // dialog's child and goes with it.
        QObject::connect(full, &QAction::toggled, &dialog, [&dialog](bool on) {
            dialog.setWindowState(on ? dialog.windowState() | Qt::WindowFullScreen
                                     : dialog.windowState() & ~Qt::WindowFullScreen);
        });
        toolbar->addSeparator();
        toolbar->addAction(full);
        // The preview is left by its own command, not only by the title bar or Escape.
        auto *close = new QAction(QStringLiteral("Chiudi"), &dialog);
        close->setObjectName(QStringLiteral("actChiudi"));
        close->setIcon(QIcon(QStringLiteral(":/icons/report_chiudi.svg")));
        close->setToolTip(QStringLiteral("Chiudi l'anteprima"));
        QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
        toolbar->addSeparator();
        toolbar->addAction(close);
    }

    if (QAction *printAction = previewAction(dialog, "Print")) {
        // Drops the preview's own print handling, so that only the lambda below runs when the
        // command is triggered.
        QObject::disconnect(printAction, &QAction::triggered, nullptr, nullptr);
        // printer and document are captured by reference. Both live in preview's frame, which
        // lasts until the modal exec returns.
        QObject::connect(printAction, &QAction::triggered, &dialog, [&dialog, &printer, &document]() {
            if (!printerPresent()) {
                Messages::warning(&dialog, ReportOutput::noPrinterText());
                return;
            }
            switch (printWithDialog(&dialog, printer, document)) {
            case Outcome::Cancelled:
                break;
            case Outcome::Printed:
                // A successful print closes the preview. After a cancel it stays open, and after a
                // failure it shows an error and stays open.
                dialog.accept();
                break;
            case Outcome::Failed:
                Messages::error(&dialog, ReportOutput::printFailedText());
                break;
            }
        });
    }
}

} // namespace

namespace ReportOutput {

QString noPrinterText()
{
    return QStringLiteral("Attenzione: nel sistema non è installata nessuna stampante.\r\n\r\n"
                          "Installare una stampante e ripetere la stampa.");
}

QString printFailedText()
{
    return QStringLiteral("Attenzione: non è stato possibile stampare il documento.\r\n\r\n"
                          "Verificare che la stampante sia accesa e collegata.");
}

void preview(QWidget *parent, const ReportDocument &document)
{
    // With a handler set, no printer or dialog is created at all.
    if (hooks().handler) {
        hooks().handler(Action::Preview, document);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, document);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *p) { renderOn(*p, document); });
    adaptPreview(dialog, printer, document);
    // At its own small default size the preview shows a tiny page and hides print and full screen
    // behind the tool bar's overflow arrow: it opens over most of the screen instead, centred over
    // its owner and kept inside the screen.
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area of 1920 x 1040 gives a 1536 x 936 dialog.
        dialog.resize(area.width() * 4 / 5, area.height() * 9 / 10);
        QRect placed(QPoint(), dialog.size());
        placed.moveCenter(parent ? parent->window()->frameGeometry().center() : area.center());
        // QRect::right is inclusive, so the greatest allowed left edge is right - width + 1. The
        // clamp keeps the window inside the area.
        placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
        placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
        dialog.move(placed.topLeft());
    }
    dialog.exec();
}

void print(QWidget *parent, const ReportDocument &document)
{
    // The check runs before the handler, so tests with a handler still see the no-printer warning.
    if (!printerPresent()) {
        Messages::warning(parent, noPrinterText());
        return;
    }
    if (hooks().handler) {
        hooks().handler(Action::Print, document);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, document);
    // A cancel is silent, and only a failed render shows an error.
    if (printWithDialog(parent, printer, document) == Outcome::Failed)
        Messages::error(parent, printFailedText());
}

void setHandlerForTesting(Handler handler) { hooks().handler = std::move(handler); }

void setPrinterPresentForTesting(std::optional<bool> present) { hooks().printerPresent = present; }

} // namespace ReportOutput

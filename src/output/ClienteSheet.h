#pragma once

#include "output/PdfExport.h"
#include "output/ReportLayout.h"
#include "storage/SchedaCliente.h"

#include <QString>

class QWidget;

// The customer card's printed sheet "SCHEDA ANAGRAFICA CLIENTE" (layout repScheda): one A4 page
// filled from a customer record, the one the card shows at that moment, saved or not. Nothing is
// checked.
namespace ClienteSheet {

// Row 22 reads "Zona:" on paper and in the preview, "Zona di appartenenza:" in the PDF.
enum class Target { Paper, Pdf };

ReportDocument repScheda(const TSchedaCliente &customer, Target target);

// cmdAnteprima: the sheet in the modal preview window over `owner`.
void preview(QWidget *owner, const TSchedaCliente &customer);
// cmdStampa: the print dialog on the default printer, then the printer.
void print(QWidget *owner, const TSchedaCliente &customer);
// cmdPDF: writes "Contatto.pdf" in the program folder, replacing any earlier one, then asks whether
// to open it and hands its quoted path to TMisc::Open unless the answer is No. When the file cannot
// be written, an error message and no question; the earlier file stays as it was.
void exportPdf(QWidget *owner, const TSchedaCliente &customer);

QString pdfPath();
// The settings of the PDF writer pdfScheda.
PdfSettings pdfScheda();
QString pdfDoneQuestion();
QString pdfFailedText();

} // namespace ClienteSheet

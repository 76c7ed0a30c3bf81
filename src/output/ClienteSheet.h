#pragma once

#include "output/PdfExport.h"
#include "output/ReportLayout.h"

#include <QString>

class TfrmClienti;

// The customer card's printed sheet "SCHEDA ANAGRAFICA CLIENTE" (layout repScheda): one A4 page
// filled from the card's controls as they are at that moment, saved or not. Nothing is checked.
namespace ClienteSheet {

// Row 22 reads "Zona:" on paper and in the preview, "Zona di appartenenza:" in the PDF.
enum class Target { Paper, Pdf };

ReportDocument repScheda(const TfrmClienti &card, Target target);

// cmdAnteprima: the sheet in the modal preview window.
void preview(TfrmClienti &card);
// cmdStampa: the print dialog on the default printer, then the printer.
void print(TfrmClienti &card);
// cmdPDF: writes "Contatto.pdf" in the program folder, replacing any earlier one, then asks whether
// to open it and hands its quoted path to TMisc::Open unless the answer is No. When the file cannot
// be written, an error message and no question; the earlier file stays as it was.
void exportPdf(TfrmClienti &card);

QString pdfPath();
// The settings of the PDF writer pdfScheda.
PdfSettings pdfScheda();
QString pdfDoneQuestion();
QString pdfFailedText();

} // namespace ClienteSheet

#pragma once

#include "ui/WindowBase.h"

class QCalendarWidget;
class QLabel;
class QPushButton;
class TListBox;
class TPicture;
class TPictureCommand;

// The agenda: the imminent appointments of the archive in date and time order, a picture and the
// alert sound when there are any, the calendar that opens the day and month grids, the print of the
// list, the imminent grid, the WhatsApp reminder and the way into the appointment card. It only
// reads the archive.
class TfrmAgenda : public TMainWindow {
    Q_OBJECT
public:
    TfrmAgenda();

    // The alert sound beside the program.
    static QString alertSoundFile();

    TListBox *lstRecords;
    QCalendarWidget *calAppuntamenti;
    TPictureCommand *btnGiorno, *btnMese;
    TPicture *imgPresenti, *imgAssenti, *imgAppuntamentiSI, *imgAppuntamentiNO;
    TPicture *imgTitolo, *imgIstruzioni;
    TPictureCommand *btnWhatsApp;
    TPictureCommand *appApriArchivio, *btnArchivio;
    TPictureCommand *imgGuida, *btnStampa, *btnExcel, *imgEsci;
    QPushButton *btnCaricaLista;
    QLabel *titData, *titOra, *titContatto, *titCel;

Q_SIGNALS:
    // The user asked for the appointment card: the window set shows it in place of the agenda.
    void appointmentCardRequested();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void btnCaricaListaClick();
    void lstRecordsClick();
    void btnWhatsAppClick();
    void btnStampaClick();
    void btnExcelClick();
    void btnGiornoClick();
    void btnMeseClick();
    void appApriArchivioClick();
    void imgGuidaClick();
    void imgEsciClick();

    // Present: the "Ci sono appuntamenti" balloon and its illustration; absent: the other two.
    void showAlertState(bool present);
};

#pragma once

#include "output/ScadenzaSheet.h"
#include "storage/SchedaAppuntamento.h"
#include "ui/CardBrowsing.h"
#include "ui/ListSupport.h"
#include "ui/WindowBase.h"

#include <functional>
#include <optional>

class QCheckBox;
class TCardLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class TPicture;
class TPictureCommand;

// The appointment card. What it shows is in its controls and its position in the archive is a number
// shown in lblPosizione; the windows it opens hand back values (a date, a customer's contacts, a
// chosen appointment and its position), which the card shows in its own controls.
class TfrmArchivio_Scadenze : public TMainWindow {
    Q_OBJECT
public:
    TfrmArchivio_Scadenze();
    ~TfrmArchivio_Scadenze() override;

    // Loads a record into the card: fields 1-15 into their controls (Ora into the hidden lblOra), the
    // fulfilled box from "Sì"/"No" (anything else leaves it as it is), and lblPosizione. Every window
    // that shows an appointment on the card goes through here.
    void loadRecord(const TSchedaAppuntamento &record, int position);
    // Builds the record from the card: fields trimmed, Ora from lblOra, "Sì"/"No" from the box.
    TSchedaAppuntamento storeRecord() const;
    // The 1-based position of the record shown, 0 for a new card.
    int position() const { return m_position; }
    // Shows the card as the record at `position` (0: a new card) without changing its fields.
    void setPosition(int position);

    // Fields 1 to 15 (Ora in the hidden lblOra), in record order, and the fulfilled box.
    QLineEdit *txtData;
    QComboBox *txtOreApp, *txtMinutiApp;
    QLineEdit *txtAvviso, *txtTipologia, *txtCausale, *txtDettagli, *txtContatto, *txtTel, *txtCel, *txtEmail,
        *txtLuogo, *txtImporto, *txtNote;
    QCheckBox *chkOttemperata;
    QLabel *lblOra;
    QLabel *lblPosizione;
    QLabel *panInfo;

    // The right-hand column of picture commands, top to bottom, and the browse bar.
    TPictureCommand *cmdNuovo, *cmdDuplica, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa, *cmdAssolti,
        *cmdDaAssolvere, *cmdScaduti, *cmdEsporta, *cmdGuida, *cmdEsci;
    TPictureCommand *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    // Beside the fields: date import, customer import, WhatsApp confirmation, e-mail.
    TPictureCommand *impData, *impContatto, *btnWhatsApp, *btnEmail;

    // Section frames with their pictures.
    QWidget *panAppuntamento, *panTrattamenti, *panCliente, *panPagamento;
    TPicture *imgAppuntamento, *imgTrattamenti, *imgCliente, *imgPagamento;

protected:
    void FormShow() override;

private:
    void createControls(TCardLayout &card);
    void createCommands(TCardLayout &card);
    void installConventions();
    void connectHandlers();
    // Empties the card for a new appointment (New, and the showing step).
    void clearCard();
    // The texts of the card as the printed sheet shows them.
    ScadenzaSheet::Values sheetValues() const;

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdAssoltiClick();
    void cmdDaAssolvereClick();
    void cmdScadutiClick();
    void cmdEsportaClick();
    void showChosen(const std::optional<Chosen<TSchedaAppuntamento>> &chosen);
    void cmdGuidaClick();
    void cmdEsciClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void impDataClick();
    void impContattoClick();
    void btnWhatsAppClick();
    void btnEmailClick();

    // Typing and leaving rules.
    bool txtDataKeyDown(int key);
    void txtOreAppEnter();
    void txtMinutiAppEnter();
    void txtOreAppExit();
    void txtMinutiAppExit();
    void txtAvvisoExit();
    void txtImportoExit();

    // One step of the browse bar; the card changes only once the record is read whole.
    void browse(CardBrowsing::Step step);

    QWidget *m_canvas = nullptr;
    // Takes the focus when Save starts, so that the field being edited is left first.
    QWidget *m_focusSink = nullptr;
    int m_position = 0;
};

#pragma once

#include "ui/CardBrowsing.h"
#include "ui/WindowBase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TPicture;
class TPictureCommand;
class TCardLayout;
class THighlight;
class TSchedaCliente;

// The customer card. What it shows is in its controls and its position in the archive is a number
// shown in lblPosizione; the windows it opens hand back values (a chosen record and its position, the
// attachments), which the card shows in its own controls.
class TfrmClienti : public TMainWindow {
    Q_OBJECT
public:
    TfrmClienti();

    // Loads a record into the card: fields 1-29 into their controls, the recontact box from
    // "Sì"/"No" (anything else leaves it as it is), the six hidden labels, and lblPosizione.
    void loadRecord(const TSchedaCliente &record, int position);
    // Builds the record from the card: fields trimmed, "Sì"/"No" from the box, the hidden labels.
    TSchedaCliente storeRecord() const;
    // The 1-based position of the record shown, 0 for a new card.
    int position() const { return m_position; }
    // Shows the card as the record at `position` (0: a new card) without changing its fields.
    void setPosition(int position);

    // The 112 province codes of the two selectors, in list order.
    static const QStringList &provinceCodes();

    // Fields 1 to 29, in record order.
    QLineEdit *txtCliente, *txtDataNasc, *txtComuneNasc;
    QComboBox *txtProvNasc;
    QLineEdit *txtSesso, *txtRecapito, *txtIndirizzoRes;
    QComboBox *txtProvRes;
    QLineEdit *txtComuneRes, *txtCapRes, *txtEstremi, *txtTelCasa, *txtTelUff, *txtTelCel, *txtFax, *txtEmail,
        *txtCodFisc, *txtCarta, *txtScadeCarta, *txtPartitaIva, *txtIban, *txtDocumento, *txtOccupazione,
        *txtCivile, *txtTitoli, *txtProdotti, *txtZona, *txtQuestioni, *txtNote;
    QCheckBox *chkRicontatta;
    // Hidden labels with the names and descriptions of the attached files.
    QLabel *lblFile01, *lblFile02, *lblFile03, *lblDesc01, *lblDesc02, *lblDesc03;
    QLabel *lblPosizione;
    QLabel *panInfo;

    // Focus-highlight rectangles, one behind each field.
    THighlight *effCliente, *effDataNasc, *effComuneNasc, *effProvNasc, *effSesso, *effRecapito,
        *effIndirizzoRes, *effProvRes, *effComuneRes, *effCapRes, *effEstremi, *effTelCasa, *effTelUff,
        *effTelCel, *effFax, *effEmail, *effCodFisc, *effCarta, *effScadeCarta, *effPartitaIva, *effIban,
        *effDocumento, *effOccupazione, *effCivile, *effTitoli, *effProdotti, *effZona, *effQuestioni,
        *effNote;

    // The right-hand column of picture commands, top to bottom, and the browse bar.
    TPictureCommand *cmdNuovo, *cmdDuplica, *cmdFile, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa,
        *cmdPDF, *cmdRicontatta, *cmdEsporta, *cmdGuida, *cmdEsci;
    TPictureCommand *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    // Side buttons beside the fields, and the treatment history.
    TPictureCommand *btnEmail, *btnCodFisc, *btnPartitaIva, *btnCarta, *btnIban, *btnProve;

    // Section frames with their pictures, and the decoration.
    QWidget *panAnagrafica, *panContatti, *panPagamenti, *panAltri, *panNote;
    TPicture *imgAnagrafica, *imgContatti, *imgPagamenti, *imgAltri, *imgNote, *imgDecoro;

protected:
    void FormShow() override;

private:
    void createControls(TCardLayout &card);
    void createCommands(TCardLayout &card);
    void installConventions();
    void connectHandlers();
    // Empties the card for a new customer (New, and the showing step).
    void clearCard();

    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdDuplicaClick();
    void cmdEsciClick();
    void cmdGuidaClick();
    void cmdTrovaClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void btnProveClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();

    // One step of the browse bar; the card changes only once the record is read whole.
    void browse(CardBrowsing::Step step);

    QWidget *m_canvas = nullptr;
    int m_position = 0;
};

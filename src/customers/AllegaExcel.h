#pragma once

#include "app/ListSupport.h"
#include "app/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TPictureCommand;
class TfrmClienti;

// The treatment history of the customer shown on the customer card: one line per treatment of his
// file "Trattamenti_Cliente_<position>.tsr" with the total of the amounts, and an entry panel to add
// or change a treatment. The card's name and position are read when the window is shown.
class TfrmAllegaExcel : public TDialog {
    Q_OBJECT
public:
    TfrmAllegaExcel(QWidget *owner, TfrmClienti *customerCard);

    // Opens a new history modally over the card and destroys it afterwards. The card checks first that
    // it has been saved and has a name.
    static void openFrom(TfrmClienti *customerCard);

    // The body of the printed history: the lines in list order, a line of 26 hyphens and the total.
    QStringList reportLines() const;

    // List panel.
    QWidget *panContainer;
    QLabel *lblTitolo, *lblRigo01, *lblRigo03, *lblTotale;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    TListBox *lstRecords;
    QPushButton *btnAggiungi, *btnModifica, *btnStampa, *btnChiudi;

    // Entry panel.
    QWidget *panCosti;
    QLabel *titIstruzioni;
    QLineEdit *txtData, *txtOra, *txtTrattamenti, *txtParrucchiere, *txtImporto;
    TPictureCommand *impData, *impOra;
    QPushButton *btnSalva, *cmdClose;

    // Hidden: the position of the entry being edited (empty for a new one) and the treatment file.
    QLabel *lblPosizione, *lblFile;

protected:
    void FormShow() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createListPanel();
    void createEntryPanel();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnSalvaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void impDataClick();
    void impOraClick();
    void txtImportoExit();
    void btnChiudiClick();
    void cmdCloseClick();
    void FormClose();
    void showEntryPanel();

    TfrmClienti *m_customerCard;
    TListFinder m_finder;
};

#pragma once

#include "output/ListFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TPictureCommand;

// The treatment history of one customer: one line per treatment of his file
// "Trattamenti_Cliente_<position>.tsr" with the total of the amounts, and an entry panel to add or
// change a treatment. The opener gives the customer's name and his card's position, which names the
// file; a position that is not one names no file.
class TfrmAllegaExcel : public TListFrame {
    Q_OBJECT
public:
    TfrmAllegaExcel(QWidget *owner, const QString &customerName, int position);

    // Opens a new history modally over `owner` and destroys it afterwards. The card checks first that
    // it has been saved and has a name.
    static void open(QWidget *owner, const QString &customerName, int position);

    // The body of the printed history: the lines in list order, a line of 26 hyphens and the total.
    QStringList reportLines() const override;

    // List panel, with the frame's find field, list and commands.
    QWidget *panContainer;
    QLabel *lblTitolo, *lblRigo01, *lblRigo03, *lblTotale;
    QPushButton *btnAggiungi, *btnModifica;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QSize windowSize(const QWidget *owner);
    void createListPanel();
    void createEntryPanel();
    void btnAggiungiClick();
    void btnModificaClick();
    void btnSalvaClick();
    void impDataClick();
    void impOraClick();
    void txtImportoExit();
    void cmdCloseClick();
    void showEntryPanel();
    // The entry being edited: its position in the treatment file, 0 for a new one.
    void setEntry(int position);

    QString m_customerName;
    int m_cardPosition;
    int m_entry = 0;
};

#pragma once

#include "app/ListSupport.h"
#include "app/WindowBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TfrmClienti;

// The customers whose card is marked "Da ricontattare", one line each with the pending questions at
// the end, in alphabetical order; a double click loads the customer into the customer card.
class TfrmRicontatta : public TDialog {
    Q_OBJECT
public:
    TfrmRicontatta(QWidget *owner, TfrmClienti *customerCard);

    // Opens a new list modally over the card and destroys it afterwards.
    static void openFrom(TfrmClienti *customerCard);

    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    TListBox *lstRecords;
    QLabel *lblRigo03;
    QPushButton *btnStampa, *btnChiudi;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();
    void btnChiudiClick();
    void FormClose();

    TfrmClienti *m_customerCard;
    TListFinder m_finder;
};

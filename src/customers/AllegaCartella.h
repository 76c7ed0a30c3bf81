#pragma once

#include "app/WindowBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TPictureCommand;
class TfrmClienti;

// Up to three files attached to the customer card, each with a description. Attaching copies the
// file into "Documenti_Allegati" of the program folder at once; the card gets the names and
// descriptions only through "Applica e chiudi".
class TfrmAllegaCartella : public TDialog {
    Q_OBJECT
public:
    TfrmAllegaCartella(QWidget *owner, TfrmClienti *customerCard);

    // Opens a new window modally over the card, filled from the card's labels, and destroys it after.
    static void openFrom(TfrmClienti *customerCard);
    // What the card does before showing the window: mode "clienti" and its six labels, trimmed.
    void fillFrom(const TfrmClienti *customerCard);

    // The attachments folder: the program folder's "Documenti_Allegati".
    static QString attachmentsFolder();

    QLineEdit *txtFile01, *txtFile02, *txtFile03;
    QLineEdit *txtDesc01, *txtDesc02, *txtDesc03;
    QPushButton *btnSfoglia01, *btnSfoglia02, *btnSfoglia03;
    QPushButton *btnApri01, *btnApri02, *btnApri03;
    TPictureCommand *imgCancella01, *imgCancella02, *imgCancella03;
    QPushButton *btnApplica, *btnAnnulla;
    QLabel *lblMemory;

private:
    struct Slot {
        QLineEdit *file;
        QLineEdit *desc;
        QPushButton *apri;
    };
    std::array<Slot, 3> allSlots() const;

    void btnSfoglia01Click() { sfoglia(0); }
    void btnSfoglia02Click() { sfoglia(1); }
    void btnSfoglia03Click() { sfoglia(2); }
    void btnApri01Click() { apri(0); }
    void btnApri02Click() { apri(1); }
    void btnApri03Click() { apri(2); }
    void imgCancella01Click() { cancella(0); }
    void imgCancella02Click() { cancella(1); }
    void imgCancella03Click() { cancella(2); }
    void txtFile01Change() { fileChanged(0); }
    void txtFile02Change() { fileChanged(1); }
    void txtFile03Change() { fileChanged(2); }
    void btnApplicaClick();
    void btnAnnullaClick();

    void sfoglia(int slot);
    void apri(int slot);
    void cancella(int slot);
    void fileChanged(int slot);

    TfrmClienti *m_customerCard;
};

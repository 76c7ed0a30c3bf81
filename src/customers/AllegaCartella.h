#pragma once

#include "ui/WindowBase.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TPictureCommand;

// The three attached files of a customer card: the names of the copies in "Documenti_Allegati" and
// their descriptions.
struct Attachments {
    std::array<QString, 3> files;
    std::array<QString, 3> descriptions;
};

// Up to three files attached to the customer card, each with a description. Attaching copies the
// file into "Documenti_Allegati" of the program folder at once; the card gets the names and
// descriptions only through "Applica e chiudi".
class TfrmAllegaCartella : public TDialog {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *owner);

    // Opens a new window modally over the customer card, filled with the card's attachments, and
    // destroys it after: the attachments applied by "Applica e chiudi", if it was used.
    static std::optional<Attachments> edit(QWidget *owner, const Attachments &current);
    // What the card does before showing the window: mode "clienti" and its six texts, trimmed.
    void fill(const QString &mode, const Attachments &current);
    // The six texts applied by "Applica e chiudi", trimmed; nothing while it has not been used.
    const std::optional<Attachments> &applied() const { return m_applied; }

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

    std::optional<Attachments> m_applied;
};

#pragma once

#include "output/ListFrame.h"
#include "storage/SchedaAppuntamento.h"

#include <QDate>
#include <QString>

#include <optional>

class QLabel;

// The record behind a line of an appointment list: every record of the archive gets its line rebuilt
// and compared, so with several equal lines the last one in the file is found, with its position.
// Throws StorageError as the archive does; a match found before a failure stays in `found`.
void appointmentOfLine(const QString &line, std::optional<Chosen<TSchedaAppuntamento>> &found);

// The commitment summaries: the appointments of the archive in file order, chosen by their
// fulfilment, one fixed-width line each; a double click reopens one on the appointment card. The three
// windows differ only in the rule that keeps a record, their caption and their printed title.
class TRiepilogoImpegni : public TListFrame {
    Q_OBJECT
public:
    enum class Rule {
        ToFulfil,  // not fulfilled, whatever the date
        Expired,   // not fulfilled and dated before today
        Fulfilled, // fulfilled, whatever the date
    };

    // Whether the rule keeps the record; an expired commitment needs a readable date before `today`.
    static bool keeps(Rule rule, RecordView appointment, const QDate &today);

    // The appointment picked by the last double click, with its position in the archive.
    const std::optional<Chosen<TSchedaAppuntamento>> &chosen() const { return m_chosen; }

    QLabel *lblRigo03; // "Fare doppio clic su una voce in elenco per richiamare la scheda"

protected:
    TRiepilogoImpegni(QWidget *owner, const QString &className, const QString &title, Rule rule);

    // Opens a new window W modally over `owner` and destroys it afterwards: the appointment picked
    // by a double click, if any.
    template <class W> static std::optional<Chosen<TSchedaAppuntamento>> chooseIn(QWidget *owner)
    {
        W dlg(owner);
        dlg.exec();
        return dlg.chosen();
    }

    void FormShow() override;
    void lineChosen(int row) override;

private:
    Rule m_rule;
    std::optional<Chosen<TSchedaAppuntamento>> m_chosen;
};

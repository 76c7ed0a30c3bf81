#pragma once

#include "output/ListFrame.h"
#include "storage/FieldSearch.h"

#include <QRect>

#include <functional>
#include <span>
#include <vector>

class QLabel;

// The frame of the searches by fields (customers, appointments): the criteria panel panAvvio with its
// instructions, ten criteria, the wait notice and "Cerca" / "Chiudi"; the results panel panContainer
// with the list frame's controls and the count of cards found. A search declares its criteria and
// where each stands, reads its archive in btnCercaClick() and says what a chosen line picks.
class TSearchFrame : public TListFrame {
    Q_OBJECT
public:
    // Criteria panel.
    QWidget *panAvvio;
    QPushButton *btnCerca, *btnAnnulla;
    QLabel *lblConta, *lblMemory, *lblAttendere;

    // Results panel, with the frame's find field, list and commands.
    QWidget *panContainer;
    QLabel *lblTrovate;

protected:
    // One criterion: its field (and the focus highlight behind it), named as given, with its caption,
    // the number of characters it takes, and the record field it searches.
    struct Criterion {
        QLineEdit **edit;
        QWidget **eff;
        const char *name;
        const char *effName;
        const char *caption;
        int maxLength;
        Field field;
    };
    // Where the caption and the field of criterion `index` stand on the criteria panel.
    struct Place {
        QRect caption, field;
    };

    using TListFrame::TListFrame;
    // Builds both panels, from the window's own constructor (the criteria are its members). `hint` is
    // the instruction above the criteria; the Enter chain runs through the criteria in their order,
    // then back to the first.
    void build(const QString &hint, std::span<const Criterion> criteria,
               const std::function<Place(int index)> &place);

    // The criteria typed: a criterion of blanks takes no part, the others are searched as typed,
    // blanks included. Their number is kept in lblConta.
    std::vector<FieldCriterion> typedCriteria();
    // The search is over: the results panel takes the criteria panel's place, with the count.
    void showResults();
    // The search failed: the criteria stay in view.
    void searchFailed();

    // Reads the archive and fills the list.
    virtual void btnCercaClick() = 0;

    void FormShow() override;
    void done(int result) override;

private:
    void btnCercaMouseDown();

    std::vector<QPair<QLineEdit *, Field>> m_criteria;
};

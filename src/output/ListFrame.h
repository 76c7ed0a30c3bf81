#pragma once

#include "ui/ListSupport.h"
#include "ui/WindowBase.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

// The frame of the list windows: the find field txtTrova with "Trova", the Courier New list
// lstRecords, the print and close commands, the memory of the last find text and the emptying of the
// list when the window closes. A window built on it declares its settings, places the controls on its
// panel, makes its lines, and says what a chosen line (a double click) does.
class TListFrame : public TDialog {
    Q_OBJECT
public:
    struct Settings {
        QString className;
        QString caption;
        QSize size;
        QString reportTitle;                             // printed at the top of the list report
        QString printCaption = QStringLiteral("Stampa"); // the caption of btnStampa
    };

    TListFrame(QWidget *owner, const Settings &settings);

    // Every line shown, then what the window adds to them (a total), as the list report prints them.
    virtual QStringList reportLines() const;

    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    TListBox *lstRecords;
    QPushButton *btnStampa, *btnChiudi;

protected:
    // Creates the frame's controls on `panel`, where the window then places them.
    void createListControls(QWidget *panel);
    // The panel of a plain list window (the summaries, the customers to recontact): panContainer with
    // the instruction lblRigo01, the frame's controls and lblRigo03 under the list, which it returns.
    QLabel *createListPanel();
    // Shows `lines` in the list, in that order.
    void showLines(const QStringList &lines);
    // The showing step of every list window: the last find text and txtTrova are emptied.
    void FormShow() override;
    // A double click on the list: `row` is the selected line, -1 when none is. By default nothing.
    virtual void lineChosen(int row);
    // The title printed above the lines; by default the one of the settings.
    virtual QString reportTitle() const;
    // Closing empties the list.
    void done(int result) override;

private:
    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

    Settings m_settings;
    TListFinder m_finder;
};

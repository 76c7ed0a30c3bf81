/*
 * Builds the shared part of the list windows: the find field, the list and the print and close
 * commands, each wired to a private slot. A window either calls createListControls and places the
 * controls itself, or calls createListPanel, which makes a standard panel and places them at fixed
 * coordinates. Finding goes to m_finder with the list and the field's text. Printing reads the
 * overridable reportTitle and reportLines. A double click passes the selected row to the
 * overridable lineChosen.
 */
#include "output/ListFrame.h"

#include "output/ListReport.h"
#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The control pointers stay null until createListControls runs; the settings are kept by value, so
// reportTitle and printCaption stay readable after the caller's Settings is gone.
TListFrame::TListFrame(QWidget *owner, const Settings &settings)
    : TDialog(owner, settings.className, settings.caption, settings.size), txtTrova(nullptr),
      btnTrova(nullptr), lstRecords(nullptr), btnStampa(nullptr), btnChiudi(nullptr), m_settings(settings)
{
}

void TListFrame::createListControls(QWidget *panel)
{
    txtTrova = new QLineEdit(panel);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(WindowLook::fieldFont());
    btnTrova = WindowLook::command(panel, "btnTrova", QStringLiteral("Trova"), QRect());
    ScreenConventions::installEnterChain({txtTrova, btnTrova});
    lstRecords = new TListBox(panel, QStringLiteral("lstRecords"));
    // The caption comes from the settings, "Stampa" unless the window gives another.
    btnStampa = WindowLook::command(panel, "btnStampa", m_settings.printCaption, QRect());
    btnChiudi = WindowLook::command(panel, "btnChiudi", QStringLiteral("Chiudi"), QRect());

    connect(btnTrova, &QPushButton::clicked, this, &TListFrame::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TListFrame::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TListFrame::btnChiudiClick);
    // The clicked index is ignored: lstRecordsDblClick reads the list's selected row instead.
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, &TListFrame::lstRecordsDblClick);
}

QLabel *TListFrame::createListPanel()
{
    QWidget *panel = WindowLook::panel(this, QStringLiteral("panContainer"));
    // Fixed pixel layout: the panel is 880 by 580 at 10,10, and every control below is placed
    // inside it.
    panel->setGeometry(10, 10, 880, 580);
    auto *picture =
        new TPicture(panel, QStringLiteral("imgElenco"), QStringLiteral(":/icons/trova_elenco.svg"));
    picture->setGeometry(20, 14, 48, 48);
    WindowLook::label(panel, "lblRigo01",
                      QStringLiteral("Immettere una o più parole consecutive presenti nella voce "
                                     "da cercare e premere il pulsante Trova."),
                      QRect(84, 10, 770, 52))
        ->setWordWrap(true);
    // The controls must exist before the setGeometry calls that follow, since createListControls
    // is what assigns these pointers.
    createListControls(panel);
    txtTrova->setGeometry(24, 74, 680, 28);
    btnTrova->setGeometry(714, 71, 130, 34);
    lstRecords->setGeometry(24, 118, 820, 380);
    btnStampa->setGeometry(570, 532, 130, 34);
    btnChiudi->setGeometry(714, 532, 130, 34);
    // The label is returned so that the window can reword it or move it.
    return WindowLook::label(
        panel, "lblRigo03", QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
        QRect(24, 504, 820, 24));
}

void TListFrame::showLines(const QStringList &lines) { lstRecords->setLines(lines); }

void TListFrame::FormShow()
{
    // The finder is reset along with the field, so the first find after showing starts over
    // instead of continuing from the previous text.
    m_finder.clear();
    txtTrova->clear();
}

void TListFrame::lineChosen(int) {}

QString TListFrame::reportTitle() const { return m_settings.reportTitle; }

QStringList TListFrame::reportLines() const { return lstRecords->lines(); }

void TListFrame::done(int result)
{
    // The list is emptied before the base class closes the window, so a window shown again starts
    // with no old lines.
    lstRecords->clear();
    TDialog::done(result);
}

void TListFrame::btnTrovaClick() { m_finder.find(lstRecords, txtTrova->text()); }

// Both calls are virtual, so a window's own title or extra lines, such as a total, reach the
// report.
void TListFrame::btnStampaClick() { ListReport::print(this, reportTitle(), reportLines()); }

// QDialog::reject closes through done(Rejected), so this path also empties the list.
void TListFrame::btnChiudiClick() { reject(); }

void TListFrame::lstRecordsDblClick() { lineChosen(lstRecords->selectedRow()); }

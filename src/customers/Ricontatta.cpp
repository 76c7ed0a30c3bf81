#include "customers/Ricontatta.h"

#include "app/Formats.h"
#include "app/ScreenConventions.h"
#include "app/Widgets.h"
#include "customers/Clienti.h"
#include "customers/CustomerLines.h"
#include "output/ListReport.h"
#include "storage/SchedaCliente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using WindowLook::command;
} // namespace

TfrmRicontatta::TfrmRicontatta(QWidget *owner, TfrmClienti *customerCard)
    : TDialog(owner, QStringLiteral("TfrmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"),
              QSize(900, 600)),
      m_customerCard(customerCard)
{
    Formats::install();
    QWidget *panel = WindowLook::panel(this, QStringLiteral("panContainer"));
    panel->setGeometry(10, 10, 880, 580);

    auto *picture =
        new TPicture(panel, QStringLiteral("imgElenco"), QStringLiteral(":/icons/trova_elenco.svg"));
    picture->setGeometry(20, 14, 48, 48);
    auto *hint =
        new QLabel(QStringLiteral("Immettere una o più parole consecutive presenti nella voce da cercare e "
                                  "premere il pulsante Trova."),
                   panel);
    hint->setObjectName(QStringLiteral("lblRigo01"));
    hint->setWordWrap(true);
    hint->setGeometry(84, 10, 770, 52);

    txtTrova = new QLineEdit(panel);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(WindowLook::fieldFont());
    txtTrova->setGeometry(24, 74, 680, 28);
    btnTrova = command(panel, "btnTrova", QStringLiteral("Trova"), QRect(714, 71, 130, 34));
    ScreenConventions::installEnterChain({txtTrova, btnTrova});

    lstRecords = new TListBox(panel, QStringLiteral("lstRecords"));
    lstRecords->setGeometry(24, 118, 820, 380);
    lblRigo03 =
        new QLabel(QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"), panel);
    lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
    lblRigo03->setGeometry(24, 504, 820, 24);
    btnStampa = command(panel, "btnStampa", QStringLiteral("Stampa"), QRect(570, 532, 130, 34));
    btnChiudi = command(panel, "btnChiudi", QStringLiteral("Chiudi"), QRect(714, 532, 130, 34));

    connect(btnTrova, &QPushButton::clicked, this, &TfrmRicontatta::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRicontatta::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmRicontatta::btnChiudiClick);
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, &TfrmRicontatta::lstRecordsDblClick);
}

void TfrmRicontatta::openFrom(TfrmClienti *customerCard)
{
    TfrmRicontatta dlg(customerCard, customerCard);
    dlg.exec();
}

void TfrmRicontatta::FormShow()
{
    m_finder.clear();
    txtTrova->clear();
    QStringList lines;
    // A failure stops the filling silently; the lines gathered so far are shown.
    try {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        lstRecords->clear();
        file.readInOrder([&lines](RecordView v, int) {
            if (v.yesNo(TSchedaCliente::Ricontatta) == YesNo::Yes)
                lines.append(CustomerLines::recontactLine(v));
        });
        file.close();
    } catch (const StorageError &) {
    }
    ListSupport::sortCaseInsensitive(lines);
    lstRecords->setLines(lines);
    txtTrova->setFocus();
}

void TfrmRicontatta::done(int result)
{
    FormClose();
    TDialog::done(result);
}

void TfrmRicontatta::FormClose() { lstRecords->clear(); }

void TfrmRicontatta::btnTrovaClick() { m_finder.find(lstRecords, txtTrova->text()); }

void TfrmRicontatta::btnStampaClick()
{
    ListReport::print(this, QStringLiteral("Riepilogo clienti da ricontattare"), lstRecords->lines());
}

void TfrmRicontatta::lstRecordsDblClick()
{
    // Any failure closes the window silently; what was written into the card stays. Every record is
    // compared, marked or not.
    if (lstRecords->selectedRow() >= 0 && m_customerCard) {
        try {
            RecordFile file = RecordFile::open<TSchedaCliente>();
            ListSupport::loadByLine(file, lstRecords->selectedLine(), CustomerLines::recontactLine,
                                    [this](RecordView v, int position) {
                                        m_customerCard->loadRecord(TSchedaCliente(v), position);
                                    });
            file.close();
        } catch (const StorageError &) {
        }
    }
    accept();
}

void TfrmRicontatta::btnChiudiClick() { reject(); }

#include "customers/Ricontatta.h"

#include "customers/CustomerLines.h"
#include "ui/ArchiveAccess.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

TfrmRicontatta::TfrmRicontatta(QWidget *owner)
    : TListFrame(owner,
                 {QStringLiteral("TfrmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"),
                  QSize(900, 600), QStringLiteral("Riepilogo clienti da ricontattare")})
{
    lblRigo03 = createListPanel();
}

std::optional<Chosen<TSchedaCliente>> TfrmRicontatta::choose(QWidget *owner)
{
    TfrmRicontatta dlg(owner);
    dlg.exec();
    return dlg.chosen();
}

void TfrmRicontatta::FormShow()
{
    TListFrame::FormShow();
    // The customers are kept as the bytes of their lines, sorted once; each line is made into text
    // when it is shown.
    auto marked = std::make_shared<CustomerLines::KeptLines>(CustomerLines::Kind::Recontact);
    // A failure stops the filling silently; the lines gathered so far are shown.
    ArchiveAccess::run(this, OnFailure::Silent, [&marked] {
        RecordFile file = RecordFile::open<TSchedaCliente>();
        file.readInOrder([&marked](RecordView v, int) {
            if (v.yesNo(TSchedaCliente::Ricontatta) == YesNo::Yes)
                marked->add(v);
        });
        file.close();
    });
    marked->sort();
    lstRecords->setLines(
        marked->count(), [marked](int row) { return marked->line(row); }, marked->widestRow());
    txtTrova->setFocus();
}

void TfrmRicontatta::lineChosen(int row)
{
    // Every record is compared, marked or not. Any failure closes the window silently; a customer
    // found before it is still picked.
    if (row >= 0)
        ArchiveAccess::run(this, OnFailure::Silent, [this, row] {
            CustomerLines::customerOfLine(lstRecords->line(row), CustomerLines::Kind::Recontact, m_chosen);
        });
    accept();
}

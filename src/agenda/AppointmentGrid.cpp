#include "agenda/AppointmentGrid.h"

#include "agenda/Imminence.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "ui/ArchiveAccess.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace {

using C = TExportFrame::Column;

const QList<C> &columns()
{
    static const QList<C> list{
        {QStringLiteral("Data appuntamento"), 140, QStringLiteral("Data appuntamento"), 180},
        {QStringLiteral("Ora"), 100, QStringLiteral("Ora"), 150},
        {QStringLiteral("Parrucchiere"), 200, QStringLiteral("Parrucchiere"), 280},
        {QStringLiteral("Trattamenti richiesti"), 300, QStringLiteral("Trattamenti richiesti"), 400},
        {QStringLiteral("Dettagli"), 300, QStringLiteral("Dettagli"), 400},
        {QStringLiteral("Cliente"), 250, QStringLiteral("Cliente"), 300},
        {QStringLiteral("Telefono"), 150, QStringLiteral("Telefono"), 200},
        {QStringLiteral("Cellulare"), 150, QStringLiteral("Cellulare"), 200},
        {QStringLiteral("E-mail"), 200, QStringLiteral("E-mail"), 250},
        {QStringLiteral("Modalità di pagamento"), 250, QStringLiteral("Modalità di pagamento"), 300},
        {QStringLiteral("Importo"), 180, QStringLiteral("Importo"), 200},
        {QStringLiteral("Impegno assolto"), 150, QStringLiteral("Impegno assolto"), 200},
        {QStringLiteral("Note"), 300, QStringLiteral("Note"), 400},
        {QStringLiteral("Codice univoco"), 150, QStringLiteral("Codice univoco"), 150},
    };
    return list;
}

bool asciiDigitsOnly(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

void sortRowsByCode(std::vector<QStringList> &rows, int column)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Key {
        QString text;
        bool digits;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const QStringList &r : rows) {
        const QString t = column < r.size() ? r.at(column) : QString();
        keys.push_back({t, asciiDigitsOnly(t)});
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Codes are normally digits only, and the locale orders digit strings digit by digit with a
    // shorter start first, as a plain comparison does; only other texts need the collator, which
    // would make a grid of 200,000 rows slow to sort.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Key &x = keys[a];
        const Key &y = keys[b];
        if (x.digits && y.digits)
            return QStringView(x.text).compare(QStringView(y.text)) < 0;
        return collator.compare(x.text, y.text) < 0;
    });
    std::vector<QStringList> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

TAppointmentGrid::TAppointmentGrid(QWidget *owner, const Settings &settings,
                                   const QList<int> &editableColumns)
    : TExportFrame(owner, settings, columns())
{
    setEditableColumns(editableColumns);
}

void TAppointmentGrid::FormShow()
{
    using A = TSchedaAppuntamento;
    std::vector<QStringList> rows;
    const int columnCount = records()->columnCount();
    // A failure of the archive ends the filling silently; the rows read so far are shown.
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<A>();
        file.readInOrder([&](RecordView r, int) {
            if (takes(r) != Take::Yes)
                return;
            QStringList cells(columnCount);
            cells[0] = QString::number(rows.size() + 1);
            cells[1] = r.text(A::Data);
            cells[2] = r.text(A::Ora);
            cells[3] = r.text(A::Tipologia);
            cells[4] = r.text(A::Causale);
            cells[5] = r.text(A::Dettagli);
            cells[6] = r.text(A::Contatto);
            cells[7] = r.text(A::Tel);
            cells[8] = r.text(A::Cel);
            cells[9] = r.text(A::Email);
            cells[10] = r.text(A::Luogo);
            cells[11] = r.text(A::Importo);
            cells[12] = r.text(A::Ottemperata);
            cells[13] = r.text(A::Note);
            cells[CodeColumn] = Imminence::code(r);
            rows.push_back(std::move(cells));
        });
        file.close();
    });
    sortRowsByCode(rows, CodeColumn);
    records()->setRows(std::move(rows));
}

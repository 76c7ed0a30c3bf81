#include "customers/CustomerLines.h"

#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "ui/ListSupport.h"

using ListSupport::pad;

namespace {
QString customerLine(RecordView c, const Field &last)
{
    using S = TSchedaCliente;
    return pad(c.text(S::Cliente), 26) + QStringLiteral("  Tel. ") + pad(c.text(S::Recapito), 15) +
           QStringLiteral("  ") + pad(c.text(S::Occupazione), 25) + QStringLiteral("  Prod. ") +
           pad(c.text(S::Prodotti), 30) + QStringLiteral("  ") + c.text(last);
}
} // namespace

namespace CustomerLines {

QString searchLine(RecordView customer) { return customerLine(customer, TSchedaCliente::Note); }

QString recontactLine(RecordView customer) { return customerLine(customer, TSchedaCliente::Questioni); }

QString treatmentLine(RecordView t)
{
    using T = TSchedaTrattamento;
    return QStringLiteral("Data: ") + pad(t.text(T::Data), 10) + QStringLiteral("   Ora: ") +
           pad(t.text(T::Ora), 5) + QStringLiteral("   Servizi: ") + pad(t.text(T::Trattamenti), 50) +
           QStringLiteral("  Parrucchiere: ") + pad(t.text(T::Parrucchiere), 28) +
           QStringLiteral("  Costo: € ") + t.text(T::Importo);
}

} // namespace CustomerLines

// A record of each kind (customer, appointment, treatment) from arbitrary bytes, as a damaged
// archive may hold it: every field reads without going past the record, storing a field's text
// again reads back the same text, and a record kept packed unpacks to the same fields.
#include "FuzzInput.h"

#include "storage/PackedRecords.h"
#include "storage/Record.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "storage/Text.h"

#include <memory>

namespace {

template <class T> void readRecord(const QByteArray &bytes, const QString &typed)
{
    // A buffer of the exact size on the heap, so that a read past the record is caught.
    auto buffer = std::make_unique<char[]>(T::Size);
    std::copy(bytes.begin(), bytes.begin() + std::min<qsizetype>(bytes.size(), T::Size), buffer.get());
    const RecordView view(buffer.get());
    T copy(view);
    PackedRecords<T> packed;
    packed.append(view);
    packed.append(view);
    T unpacked = packed.at(1);
    for (const Field &f : T::Fields) {
        const QString text = view.text(f);
        const QString stored = view.storedText(f);
        FUZZ_CHECK(stored.size() <= f.maxChars, stored);
        FUZZ_CHECK(Text::trim(stored) == text, stored, text);
        FUZZ_CHECK(view.isBlank(f) == text.isEmpty(), stored);
        view.yesNo(f);
        FUZZ_CHECK(unpacked.text(f) == text, text, unpacked.text(f));
        copy.setText(f, text);
        FUZZ_CHECK(copy.text(f) == text, text, copy.text(f));
        // A typed text is stored as the code page holds it, cut to the field.
        copy.setText(f, typed);
        const QString again = copy.text(f);
        FUZZ_CHECK(again.size() <= f.maxChars, typed, again);
        copy.setText(f, again);
        FUZZ_CHECK(copy.text(f) == again, typed, again);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const int kind = in.choose(3);
    const QString typed = in.text();
    const QByteArray bytes = in.rest();
    switch (kind) {
    case 0:
        readRecord<TSchedaCliente>(bytes, typed);
        break;
    case 1:
        readRecord<TSchedaAppuntamento>(bytes, typed);
        break;
    default:
        readRecord<TSchedaTrattamento>(bytes, typed);
        const QString name = TSchedaTrattamento::fileName(typed);
        if (!name.isEmpty()) {
            FUZZ_CHECK(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')), typed, name);
            FUZZ_CHECK(name.startsWith(QLatin1String("Trattamenti_Cliente_")), typed, name);
        }
        break;
    }
    return 0;
}

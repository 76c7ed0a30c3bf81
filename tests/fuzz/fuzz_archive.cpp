// A whole archive of any bytes read in order, as a damaged or foreign file in the program folder
// would be: the whole records are visited once each, in order, with their bytes as stored; a
// trailing piece is not counted, and the next append lands right after the last whole record,
// leaving every record before it as it was.
#include "FuzzInput.h"

#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

template <class T> void readFields(const RecordView &v)
{
    for (const Field &f : T::Fields)
        v.text(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One program folder for the whole run (TMPDIR on a memory file system keeps it fast).
    static QTemporaryDir folder;
    static const bool ready = [] {
        ProgramFolder::setPathForTesting(folder.path());
        return folder.isValid();
    }();
    FUZZ_CHECK(ready);

    FuzzInput in(data, size);
    // The three record layouts, and small sizes so that one input holds many records.
    const int choice = in.choose(8);
    const int recordSize = choice == 0   ? TSchedaCliente::Size
                           : choice == 1 ? TSchedaAppuntamento::Size
                           : choice == 2 ? TSchedaTrattamento::Size
                                         : 1 + in.choose(64);
    const int probe = in.byte();
    const QByteArray archive = in.rest();
    const QString name = QStringLiteral("Archivio.tsr");
    {
        QFile f(ProgramFolder::file(name));
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(archive) == archive.size());
    }
    const int whole = int(archive.size() / recordSize);
    try {
        RecordFile file(name, recordSize);
        FUZZ_CHECK(file.count() == whole, archive);
        int expected = 1;
        file.readInOrder([&](RecordView v, int position) {
            FUZZ_CHECK(position == expected, archive);
            FUZZ_CHECK(QByteArray(v.data(), recordSize) ==
                           archive.mid(qsizetype(position - 1) * recordSize, recordSize),
                       archive);
            if (recordSize == TSchedaCliente::Size)
                readFields<TSchedaCliente>(v);
            else if (recordSize == TSchedaAppuntamento::Size)
                readFields<TSchedaAppuntamento>(v);
            else if (recordSize == TSchedaTrattamento::Size)
                readFields<TSchedaTrattamento>(v);
            ++expected;
        });
        FUZZ_CHECK(expected == whole + 1, archive);

        QByteArray record(recordSize, Qt::Uninitialized);
        if (whole > 0) {
            const int k = 1 + probe % whole;
            file.readAt(k, record.data());
            FUZZ_CHECK(record == archive.mid(qsizetype(k - 1) * recordSize, recordSize), archive);
        }
        record.fill('A');
        FUZZ_CHECK(file.append(record.constData()) == whole + 1, archive);
        FUZZ_CHECK(file.count() == whole + 1, archive);
    } catch (const StorageError &e) {
        FUZZ_CHECK(false, QString::fromStdString(e.what()), archive);
    }
    QFile f(ProgramFolder::file(name));
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    const qsizetype kept = qsizetype(whole) * recordSize;
    FUZZ_CHECK(after.size() == kept + recordSize, archive, after);
    FUZZ_CHECK(after.left(kept) == archive.left(kept), archive, after);
    FUZZ_CHECK(after.mid(kept) == QByteArray(recordSize, 'A'), archive, after);
    return 0;
}

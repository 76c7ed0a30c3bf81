/*
 * Exercises the fixed-size record storage at byte level: the sizes and field offsets of the three
 * layouts, how texts are stored (a length byte, Windows-1252 bytes, zero padding), the yes/no
 * encoding, tolerant reading of damaged records, and the case helpers. It then drives RecordFile
 * over a temporary program folder: creating a missing archive, appending, reading, overwriting,
 * counting past a trailing partial record, reading in blocks, and the StorageError raised for
 * positions out of range, an impossible folder and a full disk. The last test checks that
 * PackedRecords returns the stored texts.
 */
#include "TestSupport.h"

#include "storage/PackedRecords.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "storage/Text.h"
#include "storage/Win1252.h"

#include <QFile>
#include <QTest>

namespace {

// One customer record with a known text in every field, and the bytes of one field.
QByteArray fieldBytes(const QByteArray &record, const Field &f) { return record.mid(f.offset, f.size()); }

// Builds the bytes a stored field must hold: one length byte, the text, then zeros up to maxChars,
// so a field spans maxChars + 1 bytes. For example, "Rossi" in a 50-character field gives 0x05,
// five letters and 45 zeros, 51 bytes in all.
QByteArray expectedField(const QByteArray &text, int maxChars)
{
    QByteArray b(1, char(text.size()));
    b += text;
    b += QByteArray(maxChars - text.size(), '\0');
    return b;
}

} // namespace

// Slots run in declaration order; the first group works on record buffers only, the second on
// files in a temporary program folder.
class TestStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutSizes_data();
    void layoutSizes();
    void fieldOffsetsOnBytes_data();
    void fieldOffsetsOnBytes();
    void storeRules_data();
    void storeRules();
    void yesNoBytes();
    void loadTrimsAndCapsDamagedLength();
    void windows1252RoundTrip();
    void textCaseRulesTouchOnlyAtoZ();

    void openMissingFileCreatesEmptyFile();
    void appendReadOverwriteCount();
    void trailingIncompleteRecord();
    void readInOrderAcrossBlocks();
    void readOutsideTheFileFails();
    void unwritableProgramFolder();
    void fullDiskReportsFailure();
    void treatmentFileName();
    void packedRecordsComeBackWhole();
};

void TestStorage::layoutSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("lastFieldEnd");
    // Each layout is checked twice: the declared Size and the end of the last field in its table
    // must both equal the expected byte count, so a table that falls short of or runs past the
    // record fails.
    QTest::newRow("customer") << TSchedaCliente::Size << 3372 << TSchedaCliente::Fields.back().end();
    QTest::newRow("appointment") << TSchedaAppuntamento::Size << 1265
                                 << TSchedaAppuntamento::Fields.back().end();
    QTest::newRow("treatment") << TSchedaTrattamento::Size << 113 << TSchedaTrattamento::Fields.back().end();
}

void TestStorage::layoutSizes()
{
    QFETCH(int, size);
    QFETCH(int, expected);
    QFETCH(int, lastFieldEnd);
    QCOMPARE(size, expected);
    QCOMPARE(lastFieldEnd, expected);
}

void TestStorage::fieldOffsetsOnBytes_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    // The offset is that of the field's length byte; the text starts one byte later, and maxChars
    // excludes the length byte.
    QTest::addColumn<int>("maxChars");
    // A sample across each layout, taken from the record tables.
    QTest::newRow("customer Cliente") << "customer"
                                      << "Cliente" << 0 << 50;
    // ProvNasc at 133 spans 2 + 1 bytes, so Sesso starts at 136.
    QTest::newRow("customer ProvNasc") << "customer"
                                       << "ProvNasc" << 133 << 2;
    QTest::newRow("customer Sesso") << "customer"
                                    << "Sesso" << 136 << 1;
    QTest::newRow("customer CapRes") << "customer"
                                     << "CapRes" << 294 << 5;
    QTest::newRow("customer TelCel") << "customer"
                                     << "TelCel" << 613 << 30;
    QTest::newRow("customer Iban") << "customer"
                                   << "Iban" << 817 << 27;
    QTest::newRow("customer Note") << "customer"
                                   << "Note" << 1612 << 250;
    // Note at 1612 spans 250 + 1 bytes, ending at 1863, where Ricontatta starts.
    QTest::newRow("customer Ricontatta") << "customer"
                                         << "Ricontatta" << 1863 << 2;
    QTest::newRow("customer Desc03") << "customer"
                                     << "Desc03" << 3121 << 250;
    QTest::newRow("appointment Data") << "appointment"
                                      << "Data" << 0 << 10;
    QTest::newRow("appointment Ora") << "appointment"
                                     << "Ora" << 17 << 5;
    QTest::newRow("appointment Contatto") << "appointment"
                                          << "Contatto" << 580 << 50;
    QTest::newRow("appointment Importo") << "appointment"
                                         << "Importo" << 995 << 15;
    // Ottemperata at 1262 spans 3 bytes and ends at 1265, the appointment record size.
    QTest::newRow("appointment Ottemperata") << "appointment"
                                             << "Ottemperata" << 1262 << 2;
    QTest::newRow("treatment Trattamenti") << "treatment"
                                           << "Trattamenti" << 17 << 50;
    QTest::newRow("treatment Parrucchiere") << "treatment"
                                            << "Parrucchiere" << 68 << 28;
    // Importo at 97 spans 16 bytes and ends at 113, the treatment record size.
    QTest::newRow("treatment Importo") << "treatment"
                                       << "Importo" << 97 << 15;
}

void TestStorage::fieldOffsetsOnBytes()
{
    QFETCH(QString, layout);
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, maxChars);

    // Write a distinct text (the field's own name) into every field, then find ours at its offset.
    auto check = [&](auto record, const auto &fields) {
        // Each field receives its own name cut to its capacity, so a wrong offset shows up as
        // another field's name.
        for (const Field &f : fields)
            record.setText(f, QString::fromLatin1(f.name).left(f.maxChars));
        const QByteArray bytes(record.data(), decltype(record)::Size);
        const QByteArray name = field.toLatin1().left(maxChars);
        // The expected name is cut the same way because a field's name can be longer than the
        // field, as "Ricontatta" is in a 2-character field.
        QCOMPARE(fieldBytes(bytes, Field{offset, maxChars, ""}), expectedField(name, maxChars));
    };
    if (layout == QStringLiteral("customer"))
        check(TSchedaCliente(), TSchedaCliente::Fields);
    else if (layout == QStringLiteral("appointment"))
        check(TSchedaAppuntamento(), TSchedaAppuntamento::Fields);
    else
        check(TSchedaTrattamento(), TSchedaTrattamento::Fields);
}

void TestStorage::storeRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    // Every case stores into Cliente, a 50-character field, and compares the resulting bytes.
    const QString fifty(50, QLatin1Char('a'));
    QTest::newRow("50 characters stored whole") << fifty << fifty.toLatin1();
    QTest::newRow("51st character cut") << fifty + QStringLiteral("b") << fifty.toLatin1();
    QTest::newRow("surrounding blanks trimmed") << QStringLiteral("  Rossi  ") << QByteArray("Rossi");
    QTest::newRow("tabs and line breaks trimmed") << QStringLiteral("\t\r\nRossi\n") << QByteArray("Rossi");
    QTest::newRow("inner blanks kept") << QStringLiteral("Rossi  Maria") << QByteArray("Rossi  Maria");
    QTest::newRow("euro sign") << QStringLiteral("€ 25,00") << QByteArray("\x80 25,00");
    QTest::newRow("accented letters")
        << QStringLiteral("àèéìòù ÀÈ") << QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9 \xC0\xC8");
    // Characters that have no Windows-1252 byte are stored as '?'.
    QTest::newRow("outside the code page") << QStringLiteral("Ł日x") << QByteArray("??x");
    // A character outside the Basic Multilingual Plane is two UTF-16 units in QString but becomes
    // one '?', so it takes one byte.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    // The cut applies to the converted bytes: 49 'x' plus two euro signs make 51 bytes, so only
    // the first euro sign fits in 50.
    QTest::newRow("cut counts bytes after conversion")
        << QString(49, QLatin1Char('x')) + QStringLiteral("€€") << QByteArray(49, 'x') + "\x80";
    // An empty text stores a zero length byte followed by 50 zeros.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestStorage::storeRules()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    TSchedaCliente r;
    // Dirty the buffer first: the padding must come out as zeros whatever was there.
    std::memset(r.data(), 0x55, TSchedaCliente::Size);
    r.setText(TSchedaCliente::Cliente, text);
    // The 51 bytes of Cliente: its length byte and 50 character bytes.
    QCOMPARE(QByteArray(r.data(), 51), expectedField(stored, 50));
    // The neighbour field is untouched.
    QCOMPARE(uchar(r.data()[51]), uchar(0x55));
}

void TestStorage::yesNoBytes()
{
    TSchedaCliente c;
    c.setYesNo(TSchedaCliente::Ricontatta, true);
    // Yes is stored as fixed bytes at Ricontatta's offset 1863: the length byte and two
    // characters, filling the 2-character field.
    QCOMPARE(QByteArray(c.data() + 1863, 3), QByteArray("\x02\x53\xEC", 3));
    QCOMPARE(c.yesNo(TSchedaCliente::Ricontatta), YesNo::Yes);
    c.setYesNo(TSchedaCliente::Ricontatta, false);
    QCOMPARE(QByteArray(c.data() + 1863, 3), QByteArray("\x02\x4E\x6F", 3));
    QCOMPARE(c.yesNo(TSchedaCliente::Ricontatta), YesNo::No);
    std::memset(c.data() + 1863, 0, 3);
    // All zeros, as in a fresh record, reads as neither answer.
    QCOMPARE(c.yesNo(TSchedaCliente::Ricontatta), YesNo::Neither);
    c.setText(TSchedaCliente::Ricontatta, QStringLiteral("SI"));
    // Any other stored text, here "SI", reads as Neither rather than Yes.
    QCOMPARE(c.yesNo(TSchedaCliente::Ricontatta), YesNo::Neither);

    TSchedaAppuntamento a;
    a.setYesNo(TSchedaAppuntamento::Ottemperata, true);
    // The appointment layout stores the same bytes, at Ottemperata's offset 1262.
    QCOMPARE(QByteArray(a.data() + 1262, 3), QByteArray("\x02\x53\xEC", 3));
}

void TestStorage::loadTrimsAndCapsDamagedLength()
{
    TSchedaTrattamento t;
    // A length byte of 200 in a 10-character field, with bytes that are not text after it.
    char *p = t.data() + TSchedaTrattamento::Data.offset;
    // The length byte claims 200 characters in a 10-character field. Reading caps it at 10, so it
    // takes the leading blank and nine date characters, then trims the blank, giving "01/02/202".
    p[0] = char(200);
    std::memcpy(p + 1, " 01/02/2025", 11); // 11 bytes: overflows into Ora's length byte on purpose
    QCOMPARE(t.text(TSchedaTrattamento::Data), QStringLiteral("01/02/202"));
    // Blanks stored inside the length are trimmed when read.
    t.data()[TSchedaTrattamento::Trattamenti.offset] = 7;
    // Length 7 covers "  Taglio" only up to "  Tagli"; trimming the two blanks leaves "Tagli".
    std::memcpy(t.data() + TSchedaTrattamento::Trattamenti.offset + 1, "  Taglio", 7);
    QCOMPARE(t.text(TSchedaTrattamento::Trattamenti), QStringLiteral("Tagli"));
    // A fully damaged record reads without crashing.
    TSchedaCliente c;
    std::memset(c.data(), 0xFF, TSchedaCliente::Size);
    // With every byte 0xFF each length is capped at maxChars and nothing is trimmed, so each text
    // comes back exactly maxChars long.
    for (const Field &f : TSchedaCliente::Fields)
        QCOMPARE(c.text(f).size(), f.maxChars);
}

void TestStorage::windows1252RoundTrip()
{
    QString all;
    // Decodes each byte from 0x20 to 0xFF one at a time, then encodes the whole string back; all
    // 0xE0 = 224 bytes must return in order, so the mapping is one-to-one over the range.
    for (int b = 0x20; b < 0x100; ++b)
        all += Win1252::decode(QByteArray(1, char(b)));
    const QByteArray bytes = Win1252::encode(all);
    QCOMPARE(bytes.size(), 0xE0);
    for (int i = 0; i < bytes.size(); ++i)
        QCOMPARE(uchar(bytes.at(i)), uchar(0x20 + i));
    QCOMPARE(Win1252::decode(QByteArray("\x80\x9C\x8A")), QStringLiteral("€œŠ"));
}

void TestStorage::textCaseRulesTouchOnlyAtoZ()
{
    // Only ASCII letters change case; à, è, ß and À, È are left as they are in both directions.
    QCOMPARE(Text::upper(QStringLiteral("abz àè ß")), QStringLiteral("ABZ àè ß"));
    QCOMPARE(Text::lower(QStringLiteral("ABZ ÀÈ")), QStringLiteral("abz ÀÈ"));
    QCOMPARE(Text::upperTrim(QStringLiteral(" \t mi \r")), QStringLiteral("MI"));
}

void TestStorage::openMissingFileCreatesEmptyFile()
{
    TempProgramFolder folder;
    {
        // Opening a missing archive creates it empty; the inner scope closes the file before it is
        // checked on disk.
        RecordFile f = RecordFile::open<TSchedaCliente>();
        QCOMPARE(f.count(), 0);
    }
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Contatti.tsr"))));
    QCOMPARE(QFile(folder.file(QStringLiteral("Contatti.tsr"))).size(), 0);
}

void TestStorage::appendReadOverwriteCount()
{
    TempProgramFolder folder;
    {
        RecordFile f = RecordFile::open<TSchedaCliente>();
        for (int i = 1; i <= 3; ++i) {
            TSchedaCliente c;
            c.setText(TSchedaCliente::Cliente, QStringLiteral("Cliente %1").arg(i));
            // append returns the new record's 1-based position: 1, 2, then 3.
            QCOMPARE(f.append(c.data()), i);
        }
        QCOMPARE(f.count(), 3);
        TSchedaCliente second = f.read<TSchedaCliente>(2);
        QCOMPARE(second.text(TSchedaCliente::Cliente), QStringLiteral("Cliente 2"));
        second.setText(TSchedaCliente::Cliente, QStringLiteral("Cliente due"));
        // overwriteAt replaces record 2 in place, so the count stays 3.
        f.overwriteAt(2, second.data());
        QCOMPARE(f.count(), 3);
    }
    const QByteArray bytes = folder.read(QStringLiteral("Contatti.tsr"));
    // Record 2 starts at byte 3372; its name begins with length byte 0x0B, the 11 characters of
    // "Cliente due".
    QCOMPARE(bytes.size(), 3 * 3372);
    QCOMPARE(bytes.mid(3372, 12), QByteArray("\x0B"
                                             "Cliente due"));
    QCOMPARE(bytes.mid(2 * 3372, 10), QByteArray("\x09"
                                                 "Cliente 3"));
}

void TestStorage::trailingIncompleteRecord()
{
    TempProgramFolder folder;
    TSchedaTrattamento t;
    t.setText(TSchedaTrattamento::Trattamenti, QStringLiteral("Piega"));
    // Two whole records and 50 stray bytes.
    folder.write(QStringLiteral("Trattamenti_Cliente_7.tsr"),
                 QByteArray(t.data(), 113) + QByteArray(t.data(), 113) + QByteArray(50, 'z'));
    // A RecordFile can also be opened on a named file with an explicit record size, here the
    // treatment file for customer 7.
    RecordFile f(TSchedaTrattamento::fileName(QStringLiteral("7")), TSchedaTrattamento::Size);
    // The count rounds down: 2 * 113 + 50 = 276 bytes hold two whole records, and the 50 stray
    // bytes are not a third.
    QCOMPARE(f.count(), 2);
    int visited = 0;
    f.readInOrder([&](RecordView, int) { ++visited; });
    QCOMPARE(visited, 2);
    TSchedaTrattamento n;
    n.setText(TSchedaTrattamento::Trattamenti, QStringLiteral("Colore"));
    // The new record is written at byte 226, over the stray bytes, and the file ends at 339 = 3 *
    // 113.
    QCOMPARE(f.append(n.data()), 3);
    f.close();
    const QByteArray bytes = folder.read(QStringLiteral("Trattamenti_Cliente_7.tsr"));
    QCOMPARE(bytes.size(), 3 * 113);
    QCOMPARE(TSchedaTrattamento(RecordView(bytes.constData() + 226)).text(TSchedaTrattamento::Trattamenti),
             QStringLiteral("Colore"));
}

void TestStorage::readInOrderAcrossBlocks()
{
    TempProgramFolder folder;
    // More appointments than fit one read block, with positions checked one by one.
    const int n = 2000;
    QByteArray file;
    for (int i = 1; i <= n; ++i) {
        TSchedaAppuntamento a;
        // Each record carries its own position as its Contatto text, so both the position passed
        // and the record content are checked.
        a.setText(TSchedaAppuntamento::Contatto, QString::number(i));
        file += QByteArray(a.data(), TSchedaAppuntamento::Size);
    }
    folder.write(QString::fromLatin1(TSchedaAppuntamento::FileName), file);
    RecordFile f = RecordFile::open<TSchedaAppuntamento>();
    int expected = 1;
    f.readInOrder([&](RecordView v, int pos) {
        QCOMPARE(pos, expected);
        QCOMPARE(v.text(TSchedaAppuntamento::Contatto), QString::number(expected));
        ++expected;
    });
    QCOMPARE(expected, n + 1);
    // A visitor that returns false stops the walk.
    int seen = 0;
    // This visitor returns a bool; returning false once position 10 is reached ends the walk after
    // positions 1 to 10.
    f.readInOrder([&](RecordView, int pos) {
        ++seen;
        return pos < 10;
    });
    QCOMPARE(seen, 10);
}

void TestStorage::readOutsideTheFileFails()
{
    TempProgramFolder folder;
    RecordFile f = RecordFile::open<TSchedaCliente>();
    TSchedaCliente c;
    // Positions are 1-based and must be within the count: an empty file rejects 1, a one-record
    // file rejects 0 and 2, and overwriteAt rejects 3.
    QVERIFY_THROWS_EXCEPTION(StorageError, f.readAt(1, c.data()));
    f.append(c.data());
    QVERIFY_THROWS_EXCEPTION(StorageError, f.readAt(0, c.data()));
    QVERIFY_THROWS_EXCEPTION(StorageError, f.readAt(2, c.data()));
    QVERIFY_THROWS_EXCEPTION(StorageError, f.overwriteAt(3, c.data()));
}

void TestStorage::unwritableProgramFolder()
{
    TempProgramFolder folder;
    // A program folder below a regular file cannot exist, whatever the rights of the user.
    folder.write(QStringLiteral("plain"), "x");
    // Points the program folder below a regular file, so creating the archive there must throw
    // StorageError.
    ProgramFolder::setPathForTesting(folder.file(QStringLiteral("plain")));
    QVERIFY_THROWS_EXCEPTION(StorageError, RecordFile::open<TSchedaCliente>());
    // Restores the path and checks the failed open left the regular file as it was.
    ProgramFolder::setPathForTesting(folder.path());
    QCOMPARE(folder.read(QStringLiteral("plain")), QByteArray("x"));
}

void TestStorage::fullDiskReportsFailure()
{
    TempProgramFolder folder;
    // Contatti.tsr links to /dev/full, where every write fails for lack of space, so append must
    // throw instead of returning a position.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder.file(QStringLiteral("Contatti.tsr"))));
    RecordFile f = RecordFile::open<TSchedaCliente>();
    TSchedaCliente c;
    QVERIFY_THROWS_EXCEPTION(StorageError, f.append(c.data()));
}

void TestStorage::treatmentFileName()
{
    // The customer number is trimmed before it goes into the name.
    QCOMPARE(TSchedaTrattamento::fileName(QStringLiteral(" 12 ")),
             QStringLiteral("Trattamenti_Cliente_12.tsr"));
    TempProgramFolder folder;
    {
        // Constructing a RecordFile on the name creates the file even though nothing is written.
        RecordFile f(TSchedaTrattamento::fileName(QStringLiteral("7")), TSchedaTrattamento::Size);
    }
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Trattamenti_Cliente_7.tsr"))));
}

// Packed records come back as they were stored: every text kept whole, a damaged length byte read
// as the field's maximum as a load reads it; with a list of fields, the others come back empty.
void TestStorage::packedRecordsComeBackWhole()
{
    using A = TSchedaAppuntamento;
    TSchedaAppuntamento full;
    full.setText(A::Data, QStringLiteral("07/03/2025"));
    full.setText(A::Contatto, QStringLiteral("D'Amico Nicolò"));
    // A 250-character Causale checks that a long text survives packing as stored.
    full.setText(A::Causale, QString(250, QLatin1Char('c')));
    full.setText(A::Importo, QStringLiteral("25,00"));
    full.setYesNo(A::Ottemperata, true);
    TSchedaAppuntamento damaged;
    damaged.setText(A::Note, QStringLiteral("nota"));
    damaged.data()[A::Ora.offset] = char(200); // a length byte beyond the field's 5 characters
    TSchedaAppuntamento empty;

    PackedRecords<TSchedaAppuntamento> all;
    PackedRecords<TSchedaAppuntamento> some{A::Data, A::Contatto};
    for (const TSchedaAppuntamento *r : {&full, &damaged, &empty}) {
        all.append(r->view());
        some.append(r->view());
    }
    QCOMPARE(all.count(), 3);
    for (const Field &f : A::Fields) {
        QCOMPARE(all.at(0).text(f), full.text(f));
        QCOMPARE(all.at(1).text(f), damaged.text(f));
        // A record left untouched reads as an empty text in every field.
        QCOMPARE(all.at(2).text(f), QString());
    }
    QCOMPARE(all.at(0).yesNo(A::Ottemperata), YesNo::Yes);
    QCOMPARE(some.at(0).text(A::Contatto), QStringLiteral("D'Amico Nicolò"));
    QCOMPARE(some.at(0).text(A::Data), QStringLiteral("07/03/2025"));
    QCOMPARE(some.at(0).text(A::Causale), QString());
    // Note is not in the kept list, so the damaged record's "nota" is dropped.
    QCOMPARE(some.at(1).text(A::Note), QString());
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"

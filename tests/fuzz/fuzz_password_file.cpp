// The password file from any bytes, and the scrambling from any text. Reading never fails on a
// small regular file; storing a password and reading it back gives that password, and the store
// touches only the line of the key (or adds the key, or the section and the key), every other line
// of the file staying byte for byte as it was. An unscrambled value scrambles back to itself.
#include "FuzzInput.h"

#include "app/IniFile.h"
#include "app/PasswordFile.h"
#include "app/PasswordScrambler.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace {

// The lines of a file with their endings, as the file is split into lines.
QList<QByteArray> lines(const QByteArray &all)
{
    QList<QByteArray> result;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype i = start;
        while (i < all.size() && all[i] != '\n' && all[i] != '\r')
            ++i;
        if (i < all.size())
            i += (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ? 2 : 1;
        result.append(all.mid(start, i - start));
        start = i;
    }
    return result;
}

QByteArray withoutEnding(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// True when `after` is `before` with one line changed, one line inserted or two lines added at the
// end; a last line without ending may have gained one.
bool touchesOneKey(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    const auto same = [&](qsizetype i, qsizetype j) {
        if (i + 1 == before.size() && withoutEnding(before[i]) == before[i])
            return withoutEnding(after[j]) == before[i];
        return before[i] == after[j];
    };
    if (after.size() == before.size()) {
        int changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            changed += same(i, i) ? 0 : 1;
        return changed <= 1;
    }
    if (after.size() == before.size() + 1) {
        for (qsizetype skip = 0; skip < after.size(); ++skip) {
            bool all = true;
            for (qsizetype i = 0; i < before.size() && all; ++i)
                all = same(i, i < skip ? i : i + 1);
            if (all)
                return true;
        }
        return false;
    }
    if (after.size() == before.size() + 2) {
        for (qsizetype i = 0; i < before.size(); ++i)
            if (!same(i, i))
                return false;
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("unins000.dll"));

    FuzzInput in(data, size);
    const QString typed = in.text();
    const QString scrambled = in.text();
    const QByteArray file = in.rest();

    const std::optional<QString> clear = PasswordScrambler::unscramble(scrambled);
    if (clear) {
        const qsizetype even = scrambled.size() / 2 * 2;
        FUZZ_CHECK(PasswordScrambler::scramble(*clear) == scrambled.left(even).toUpper(), scrambled, *clear);
    }

    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size());
    }
    IniFile ini(path);
    FUZZ_CHECK(ini.load(), file);
    ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore"));
    PasswordFile::readStored(path);

    const QString password = PasswordFile::normalised(typed);
    FUZZ_CHECK(PasswordFile::normalised(password) == password, typed, password);
    FUZZ_CHECK(PasswordFile::writeStored(password, path), file);
    const std::optional<QString> stored = PasswordFile::readStored(path);
    FUZZ_CHECK(stored && *stored == password, typed, password, file);

    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    FUZZ_CHECK(touchesOneKey(lines(file), lines(after)), file, after);
    return 0;
}

// Writes the files delivered beside the program:
//   make_runtime_files password <file> [--keep-existing]
//       the password file holding the initial password; with --keep-existing a file that is already
//       there (a program folder in use) is left alone.
//   make_runtime_files manual <file.pdf>
//       the manual, one section per help topic, from the same texts the help windows show.
#include "app/PasswordFile.h"
#include "ui/HelpTexts.h"
#include "ui/Maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// This text is normalised before it is stored (see writePasswordFile).
const QString InitialPassword = QStringLiteral("benvenutissimo");

int fail(const QString &message)
{
    // Every failure path prints this prefixed message, and the returned 1 becomes main's exit
    // code.
    std::fprintf(stderr, "make_runtime_files: %s\n", qPrintable(message));
    return 1;
}

int writePasswordFile(const QString &path, bool keepExisting)
{
    // With --keep-existing, an existing file is left untouched and the call succeeds. Without it,
    // the file is removed first, and a removal failure stops the run before anything is written.
    if (QFileInfo::exists(path)) {
        if (keepExisting)
            return 0;
        if (!QFile::remove(path))
            return fail(QStringLiteral("cannot replace %1").arg(path));
    }
    // The result of mkpath is ignored; if the folder cannot be made, writeStored fails and that is
    // reported instead.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!PasswordFile::writeStored(PasswordFile::normalised(InitialPassword), path))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

QTextCharFormat charFormat(int pointSize, bool bold, const QColor &colour = QColor(0x1E, 0x2F, 0x4A))
{
    QTextCharFormat f;
    // The families are tried in order, so Arial is used where Liberation Sans is not installed.
    f.setFontFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setFontPointSize(pointSize);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(colour);
    return f;
}

QTextBlockFormat blockFormat(Qt::Alignment align, qreal top, qreal bottom, bool newPage = false)
{
    QTextBlockFormat b;
    b.setAlignment(align);
    b.setTopMargin(top);
    b.setBottomMargin(bottom);
    // Lines are spaced at 125 % of their normal height.
    b.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    // With newPage set, a page break always comes before the block; this starts the contents and
    // each topic section on a new page.
    if (newPage)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return b;
}

void buildManual(QTextDocument &doc, const QList<HelpTexts::Topic> &topics)
{
    QTextCursor c(&doc);
    const QColor blue(0x1E, 0x4F, 0x8A);

    // Title page.
    c.setBlockFormat(blockFormat(Qt::AlignHCenter, 180, 12));
    c.insertText(QStringLiteral("Tressaro 3.0"), charFormat(40, true, blue));
    // insertBlock applies its format to the new block; only the very first block gets its format
    // through setBlockFormat.
    c.insertBlock(blockFormat(Qt::AlignHCenter, 0, 60));
    c.insertText(QStringLiteral("Guida all'utilizzo del software"), charFormat(20, false));
    c.insertBlock(blockFormat(Qt::AlignHCenter, 0, 8));
    c.insertText(QStringLiteral("Il software per i saloni di acconciatura"), charFormat(13, false));
    c.insertBlock(blockFormat(Qt::AlignHCenter, 220, 4));
    c.insertText(Maker::name(), charFormat(12, true));
    c.insertBlock(blockFormat(Qt::AlignHCenter, 0, 4));
    c.insertText(Maker::webAddress() + QStringLiteral(" - ") + Maker::email(), charFormat(11, false));

    // Contents.
    c.insertBlock(blockFormat(Qt::AlignLeft, 0, 24, true));
    c.insertText(QStringLiteral("Indice"), charFormat(22, true, blue));
    int number = 0;
    for (const HelpTexts::Topic &t : topics) {
        c.insertBlock(blockFormat(Qt::AlignLeft, 0, 8));
        c.insertText(QStringLiteral("%1. %2").arg(++number).arg(t.title), charFormat(13, false));
    }

    // One section per topic, each on a page of its own.
    number = 0;
    for (const HelpTexts::Topic &t : topics) {
        c.insertBlock(blockFormat(Qt::AlignLeft, 0, 18, true));
        c.insertText(QStringLiteral("%1. %2").arg(++number).arg(t.title), charFormat(20, true, blue));
        for (const QString &p : t.paragraphs) {
            QTextBlockFormat body = blockFormat(Qt::AlignJustify, 0, 10);
            c.insertBlock(body);
            c.insertText(p, charFormat(12, false));
        }
    }
}

int writeManual(const QString &path)
{
    const QList<HelpTexts::Topic> topics = HelpTexts::topics();
    // With no topics the run fails before any file is created.
    if (topics.isEmpty())
        return fail(QStringLiteral("no help topics"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // run leaves any previous manual in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1").arg(path));
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Tressaro 3.0 - Guida all'utilizzo del software"));
        pdf.setCreator(Maker::name());
        // The page is A4 portrait with 20 mm margins; setDocumentMargin(0) below keeps the
        // document from adding its own margin inside them.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        QTextDocument doc;
        doc.setDocumentMargin(0);
        buildManual(doc, topics);
        doc.print(&pdf);
    }
    if (!file.commit())
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // "password" needs at least two arguments, and --keep-existing is looked for anywhere among
    // them; "manual" needs exactly two.
    if (args.size() >= 2 && args.at(0) == QLatin1String("password"))
        return writePasswordFile(args.at(1), args.contains(QStringLiteral("--keep-existing")));
    if (args.size() == 2 && args.at(0) == QLatin1String("manual"))
        return writeManual(args.at(1));
    return fail(
        QStringLiteral("usage: make_runtime_files password <file> [--keep-existing] | manual <file.pdf>"));
}

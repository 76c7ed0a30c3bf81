/*
 * Reads every .txt file of the :/help resource folder, in name order, into a title and its
 * paragraphs; body() reads them all again on each call and returns the first topic with an equal
 * title.
 */
#include "ui/HelpTexts.h"

#include "storage/Text.h"

#include <QDir>
#include <QFile>

namespace HelpTexts {

QList<Topic> topics()
{
    QList<Topic> result;
    QDir dir(QStringLiteral(":/help"));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (lines.isEmpty())
            continue;
        Topic t;
        t.title = Text::trim(lines.first());
        QString paragraph;
        for (int i = 1; i < lines.size(); ++i) {
            const QString line = Text::trim(lines.at(i));
            // A blank line closes the paragraph; several blank lines in a row add no empty
            // paragraphs.
            if (line.isEmpty()) {
                if (!paragraph.isEmpty())
                    t.paragraphs << paragraph;
                paragraph.clear();
            } else {
                // Lines of one paragraph are joined with one space, so line breaks inside it are
                // lost.
                paragraph += paragraph.isEmpty() ? line : QLatin1Char(' ') + line;
            }
        }
        if (!paragraph.isEmpty())
            t.paragraphs << paragraph;
        result << t;
    }
    return result;
}

QString body(const QString &title)
{
    for (const Topic &t : topics())
        if (t.title == title)
            return t.paragraphs.join(QStringLiteral("\r\n\r\n"));
    return {};
}

} // namespace HelpTexts

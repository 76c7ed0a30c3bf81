#pragma once

#include <QList>
#include <QString>

// The help topics. Each topic is a text of the resources (":/help/NN-name.txt"): its first line is
// the title, then the body, paragraphs separated by an empty line. The help windows and the manual
// "Guida.pdf" are made from the same texts.
namespace HelpTexts {

struct Topic {
    QString title;
    QStringList paragraphs;
};

// All topics in the order of their file names.
QList<Topic> topics();
// The body of the topic with this title, paragraphs separated by CR LF CR LF; empty if unknown.
QString body(const QString &title);

} // namespace HelpTexts

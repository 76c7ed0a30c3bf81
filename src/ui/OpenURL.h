#pragma once

#include <QString>

#include <functional>

// Hands a file, a folder, a "mailto:" address or a web address to the desktop's "open" operation.
// Callers wrap file paths and e-mail addresses in double quotes, as the targets are written; nothing
// is reported if the target cannot be opened.
class TMisc {
public:
    static void Open(const QString &sCommand);

    // The URL that Open hands to the desktop for a target: quotes removed, a path made a file URL.
    static QString urlFor(const QString &sCommand);

    // For tests: record the exact target text instead of opening it.
    using Opener = std::function<void(const QString &target)>;
    static void setOpenerForTesting(Opener opener);
};

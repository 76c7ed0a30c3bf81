#pragma once

#include <QString>

#include <stdexcept>

// Any failure to open, create, move in, read, write or sync an archive. The window that started the
// action catches it and shows the access message.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

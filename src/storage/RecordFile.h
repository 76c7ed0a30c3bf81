#pragma once

#include "storage/Record.h"
#include "storage/StorageError.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// A file of fixed-length records without header in the program folder, addressed by 1-based
// position. One instance lives for one user action: it opens (or creates) the file when built and
// closes it when destroyed. Every failure throws StorageError.
class RecordFile {
public:
    // Opens the file of the program folder for reading and writing, creating it empty if missing.
    RecordFile(const QString &fileName, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    template <class T> static RecordFile open()
    {
        return RecordFile(QString::fromLatin1(T::FileName), T::Size);
    }
    RecordFile(RecordFile &&) noexcept;

    // Whole records only: a trailing incomplete record is not counted.
    int count();
    // Reads record k (1-based) completely into buffer.
    void readAt(int k, char *buffer);
    template <class T> T read(int k)
    {
        T r;
        readAt(k, r.data());
        return r;
    }
    // Writes over record k; k may be at most count()+1. The data is on disk when this returns.
    void overwriteAt(int k, const char *buffer);
    // Writes after the last whole record (over a trailing incomplete one) and returns the new
    // position. Holds an exclusive lock on the archive around count-and-write, so two programs
    // appending to one shared archive at the same moment get distinct positions.
    int append(const char *buffer);
    // Visits every whole record from position 1 on, in file order. visit(RecordView, position)
    // returns void, or bool where false stops the walk.
    template <class Visit> void readInOrder(Visit &&visit);
    void close();

    const QString &path() const { return m_path; }
    int recordSize() const { return m_size; }

private:
    // Reads up to the next block of whole records; returns how many, 0 at the end.
    int readBlock(int firstIndex, int maxRecords);
    void fail(const QString &what) const;
    void sync();
    void seekTo(qint64 offset);

    QString m_path;
    int m_size;
    std::unique_ptr<QFile> m_file;
    QByteArray m_block;
};

template <class Visit> void RecordFile::readInOrder(Visit &&visit)
{
    const int total = count();
    const int perBlock = std::max(1, (1 << 20) / m_size);
    int index = 0;
    while (index < total) {
        const int n = readBlock(index, std::min(perBlock, total - index));
        if (n == 0)
            return; // the file became shorter meanwhile
        for (int i = 0; i < n; ++i) {
            RecordView v(m_block.constData() + qsizetype(i) * m_size);
            if constexpr (std::is_same_v<decltype(visit(v, 0)), bool>) {
                if (!visit(v, index + i + 1))
                    return;
            } else {
                visit(v, index + i + 1);
            }
        }
        index += n;
    }
}

#pragma once

#include "storage/Record.h"

#include <QByteArray>

#include <algorithm>
#include <initializer_list>
#include <vector>

// Records of type T kept in little room: of each field only its length byte and its text, without
// the padding of the fixed layout (a card of a few short texts takes tens of bytes, not thousands).
// A record is unpacked into a whole T when it is needed. Only the fields named are kept (all of them
// unless told otherwise); the others come back empty.
template <class T> class PackedRecords {
public:
    PackedRecords() : m_fields(T::Fields.begin(), T::Fields.end()) {}
    explicit PackedRecords(std::initializer_list<Field> fields) : m_fields(fields) {}

    void reserve(int records)
    {
        m_starts.reserve(std::size_t(std::max(records, 0)));
        // A guess of the usual length of a card's texts; the bytes grow as needed beyond it.
        m_bytes.reserve(qsizetype(std::max(records, 0)) * 128);
    }

    void append(RecordView record)
    {
        const qsizetype start = m_bytes.size();
        m_starts.push_back(start);
        qsizetype needed = 0;
        for (const Field &f : m_fields)
            needed += 1 + std::min<int>(static_cast<unsigned char>(record.data()[f.offset]), f.maxChars);
        m_bytes.resize(start + needed);
        char *out = m_bytes.data() + start;
        for (const Field &f : m_fields) {
            const char *p = record.data() + f.offset;
            const int length = std::min<int>(static_cast<unsigned char>(p[0]), f.maxChars);
            *out++ = char(length);
            out = std::copy(p + 1, p + 1 + length, out);
        }
    }

    int count() const { return int(m_starts.size()); }

    T at(int index) const
    {
        T record;
        char *out = record.data();
        const char *p = m_bytes.constData() + m_starts[std::size_t(index)];
        for (const Field &f : m_fields) {
            const int length = static_cast<unsigned char>(*p);
            out[f.offset] = *p;
            std::copy(p + 1, p + 1 + length, out + f.offset + 1);
            p += 1 + length;
        }
        return record;
    }

private:
    std::vector<Field> m_fields;
    QByteArray m_bytes;
    std::vector<qsizetype> m_starts;
};

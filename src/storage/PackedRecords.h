#pragma once

#include "storage/Record.h"

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <memory>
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
        grow(qsizetype(std::max(records, 0)) * 128);
    }

    void append(RecordView record)
    {
        // Room for the longest record there can be, so that the fields are written in one pass.
        if (m_capacity - m_size < T::Size)
            grow(std::max(m_capacity * 2, m_size + T::Size));
        m_starts.push_back(m_size);
        char *out = m_bytes.get() + m_size;
        for (const Field &f : m_fields) {
            const char *p = record.data() + f.offset;
            const int length = std::min<int>(static_cast<unsigned char>(p[0]), f.maxChars);
            *out++ = char(length);
            out = std::copy(p + 1, p + 1 + length, out);
        }
        m_size = out - m_bytes.get();
    }

    int count() const { return int(m_starts.size()); }

    T at(int index) const
    {
        T record;
        unpackInto(index, record);
        return record;
    }

    // Writes the kept fields of record `index` into `into`, leaving its other fields as they are:
    // a buffer reused for many records needs no clearing.
    void unpackInto(int index, T &into) const
    {
        char *out = into.data();
        const char *p = m_bytes.get() + m_starts[std::size_t(index)];
        for (const Field &f : m_fields) {
            const int length = static_cast<unsigned char>(*p);
            out[f.offset] = *p;
            std::copy(p + 1, p + 1 + length, out + f.offset + 1);
            p += 1 + length;
        }
    }

private:
    void grow(qsizetype capacity)
    {
        if (capacity <= m_capacity)
            return;
        auto bigger = std::make_unique_for_overwrite<char[]>(std::size_t(capacity));
        std::copy(m_bytes.get(), m_bytes.get() + m_size, bigger.get());
        m_bytes = std::move(bigger);
        m_capacity = capacity;
    }

    std::vector<Field> m_fields;
    std::unique_ptr<char[]> m_bytes;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
    std::vector<qsizetype> m_starts;
};

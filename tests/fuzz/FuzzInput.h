#pragma once

// Helpers shared by the fuzz targets: the input bytes taken apart into choices and texts, and a
// check that stops the run (as a crash, so that libFuzzer keeps the input) when a property fails.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reports a broken property with the values involved and aborts.
#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "Property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);         \
            fuzzReport(__VA_ARGS__);                                                                         \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

inline void fuzzReport() {}
template <class... Rest> void fuzzReport(const QString &s, const Rest &...rest);
template <class... Rest> void fuzzReport(const QByteArray &b, const Rest &...rest);

template <class... Rest> void fuzzReport(const QString &s, const Rest &...rest)
{
    std::fprintf(stderr, "  text: \"%s\"\n", s.toUtf8().toHex(' ').constData());
    std::fprintf(stderr, "        \"%s\"\n", s.toUtf8().constData());
    fuzzReport(rest...);
}

template <class... Rest> void fuzzReport(const QByteArray &b, const Rest &...rest)
{
    std::fprintf(stderr, "  bytes: %s\n", b.toHex(' ').constData());
    fuzzReport(rest...);
}

// Takes choices, numbers and texts from the front of the input; past its end everything is zero or
// empty.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(qsizetype(size))
    {
    }

    bool atEnd() const { return m_at >= m_size; }
    qsizetype left() const { return m_size - m_at; }

    std::uint8_t byte() { return atEnd() ? 0 : std::uint8_t(m_data[m_at++]); }

    // A number from 0 to n - 1.
    int choose(int n) { return n <= 1 ? 0 : byte() % n; }

    // The next count bytes (fewer at the end).
    QByteArray bytes(qsizetype count)
    {
        const qsizetype n = std::min(count, left());
        QByteArray b(m_data + m_at, n);
        m_at += n;
        return b;
    }

    // Bytes up to the next separator byte (not included) or the end.
    QByteArray piece(char separator = '\0')
    {
        qsizetype end = m_at;
        while (end < m_size && m_data[end] != separator)
            ++end;
        QByteArray b(m_data + m_at, end - m_at);
        m_at = end < m_size ? end + 1 : end;
        return b;
    }

    // A text as a user could paste it or a file could hold it. A first byte with its low bit clear
    // starts UTF-8 text up to the separator (invalid sequences become U+FFFD); with the bit set, the
    // other seven bits count raw UTF-16 units that follow, little-endian, so that lone surrogates and
    // every character of the basic plane occur.
    QString text(char separator = '\0')
    {
        const std::uint8_t head = byte();
        if (!(head & 1))
            return QString::fromUtf8(piece(separator));
        const QByteArray b = bytes(2 * qsizetype(head >> 1));
        QString s;
        for (qsizetype i = 0; i + 1 < b.size(); i += 2)
            s += QChar(char16_t(std::uint8_t(b[i]) | (std::uint8_t(b[i + 1]) << 8)));
        return s;
    }

    // Everything that is left.
    QByteArray rest() { return bytes(left()); }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

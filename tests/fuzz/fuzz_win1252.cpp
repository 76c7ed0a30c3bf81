// Windows-1252 both ways. Any bytes decode to one character each and encode back to the same bytes;
// any text encodes to one byte per character (a pair of surrogates is one character), and decodes
// back to itself with "?" in place of each character the code page cannot hold. A bounded encoding
// is the start of the whole one.
#include "FuzzInput.h"

#include "storage/Win1252.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const int capacity = in.byte();
    const QByteArray bytes = in.piece();
    const QString decoded = Win1252::decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size(), bytes, decoded);
    FUZZ_CHECK(Win1252::encode(decoded) == bytes, bytes, decoded);

    const QString text = in.text();
    const QByteArray encoded = Win1252::encode(text);
    const QString back = Win1252::decode(encoded);
    // The text character by character: what the code page holds comes back, the rest is "?".
    QString expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one = text.mid(i, 1);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one = text.mid(i++, 2);
        const QByteArray b = Win1252::encode(one);
        FUZZ_CHECK(b.size() == 1, one, b);
        const bool held = Win1252::decode(b) == one;
        FUZZ_CHECK(held || b == "?", one, b);
        expected += held ? one : QStringLiteral("?");
    }
    FUZZ_CHECK(back == expected, text, back, expected);

    std::vector<char> room(std::size_t(capacity) + 1, '\x7f');
    const int n = Win1252::encodeInto(text, room.data(), capacity);
    FUZZ_CHECK(n == std::min<int>(capacity, int(encoded.size())), text);
    FUZZ_CHECK(QByteArray(room.data(), n) == encoded.left(n), text);
    FUZZ_CHECK(room[std::size_t(capacity)] == '\x7f', text); // nothing written past the room
    return 0;
}

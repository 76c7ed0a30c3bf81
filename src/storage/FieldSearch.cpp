#include "storage/FieldSearch.h"

#include "storage/Text.h"
#include "storage/Win1252.h"

#include <string_view>

FieldCriterion::FieldCriterion(const QString &typed, const Field &field)
    : m_field(field), m_blank(Text::trim(typed).isEmpty())
{
    const QString key = Text::lower(typed);
    m_key = Win1252::encode(key);
    // A character the code page cannot hold was encoded as "?": it must not find a stored "?".
    m_encodable = Win1252::decode(m_key) == key;
}

bool FieldCriterion::foundIn(RecordView record) const
{
    if (!m_encodable)
        return false;
    const char *p = record.data() + m_field.offset + 1;
    const int stored = static_cast<unsigned char>(record.data()[m_field.offset]);
    const int length = stored > m_field.maxChars ? m_field.maxChars : stored;
    if (length < m_key.size())
        return false;
    // The field as stored, blanks included, lower-cased A to Z (a field holds at most 255 bytes).
    char lowered[256];
    for (int i = 0; i < length; ++i) {
        const char c = p[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return std::string_view(lowered, std::size_t(length))
               .find(std::string_view(m_key.constData(), std::size_t(m_key.size()))) !=
           std::string_view::npos;
}

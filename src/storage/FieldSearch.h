#pragma once

#include "storage/Record.h"

#include <QByteArray>
#include <QString>

// One criterion of a search by fields: the text as typed, lower-cased (A to Z only) and not trimmed,
// is contained in the field as stored (blanks included), lower-cased the same way. The test runs on
// the record's bytes, so a search of a whole archive decodes nothing it does not show.
class FieldCriterion {
public:
    FieldCriterion(const QString &typed, const Field &field);
    // True for a criterion that is blank after trimming: it takes no part in a search.
    bool blank() const { return m_blank; }
    bool foundIn(RecordView record) const;

private:
    Field m_field;
    QByteArray m_key; // the lower-cased text in Windows-1252
    bool m_blank;
    bool m_encodable; // false when the text holds a character no stored field can hold
};

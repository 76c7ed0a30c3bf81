#include "agenda/Imminence.h"

#include "storage/SchedaAppuntamento.h"
#include "storage/Text.h"
#include "ui/ListSupport.h"

#include <algorithm>

namespace Imminence {

using A = TSchedaAppuntamento;

QDate readDate(const QString &text)
{
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 3, 6};
    const int lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < lengths[p]; ++i) {
            const QChar c = text.at(starts[p] + i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            parts[p] = parts[p] * 10 + (c.unicode() - '0');
        }
    }
    const QDate d(parts[2], parts[1], parts[0]);
    return d.isValid() ? d : QDate();
}

int readDays(const QString &text, bool *ok)
{
    *ok = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return 0;
    int days = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || days > 100000)
            return 0;
        days = days * 10 + (c.unicode() - '0');
    }
    *ok = true;
    return negative ? -days : days;
}

State of(const RecordView &appointment, const QDate &today)
{
    // A fulfilled appointment is never imminent, whatever its date: decided before reading the date.
    if (appointment.yesNo(A::Ottemperata) != YesNo::No)
        return State::NotImminent;
    const QDate date = readDate(appointment.text(A::Data));
    bool daysRead = false;
    const int notice = readDays(appointment.text(A::Avviso), &daysRead);
    if (!date.isValid() || !daysRead)
        return State::Unreadable;
    return date.toJulianDay() - notice <= today.toJulianDay() ? State::Imminent : State::NotImminent;
}

QString code(const RecordView &appointment)
{
    const QString date = appointment.text(A::Data);
    return Text::trim(date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2) + appointment.text(A::OreApp) +
                      appointment.text(A::MinutiApp));
}

QString agendaLine(const RecordView &appointment)
{
    using ListSupport::pad;
    QString line;
    line.reserve(160);
    line += QLatin1String("ID: ");
    line += code(appointment);
    line += QLatin1String("  Data: ");
    line += pad(appointment.text(A::Data), 10);
    line += QLatin1String("  Ora: ");
    line += pad(appointment.text(A::Ora), 5);
    line += QLatin1String("  ");
    line += pad(appointment.text(A::Contatto), 30);
    line += QLatin1String("  Cel. ");
    line += pad(appointment.text(A::Cel), 14);
    line += QLatin1String("  ");
    line += pad(appointment.text(A::Causale), 42);
    line += QStringLiteral("  € ");
    line += appointment.text(A::Importo);
    return line;
}

namespace {
inline char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c; }
} // namespace

bool lessByAgendaOrder(const QString &a, const QString &b)
{
    // Compared in place: a folded copy of each line would double the memory of a long list.
    const char16_t *p = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *q = reinterpret_cast<const char16_t *>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(p[i]);
        const char16_t y = folded(q[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void sortAgendaLines(QStringList &lines) { std::stable_sort(lines.begin(), lines.end(), lessByAgendaOrder); }

} // namespace Imminence

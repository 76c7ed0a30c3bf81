// The agenda's reading of an appointment record from any bytes: the date and the notice days, the
// code and the agenda line. An appointment is judged imminent or not only when its date reads as a
// real day in "dd/mm/yyyy" and its notice days as a whole number; the code and the line made in
// place equal the ones made as texts; the packed agenda list orders its lines as the plain sort of
// the same lines does.
#include "FuzzInput.h"

#include "agenda/Imminence.h"
#include "storage/SchedaAppuntamento.h"

#include <QDate>
#include <QRegularExpression>

#include <vector>

using A = TSchedaAppuntamento;
using Imminence::State;

namespace {

// A record of a few bytes spread over the fields the rules read, so that short inputs reach them.
A record(FuzzInput &in)
{
    A r;
    for (const Field &f : {A::Data, A::OreApp, A::MinutiApp, A::Ora, A::Avviso, A::Contatto, A::Cel, A::Causale,
                           A::Importo, A::Ottemperata}) {
        const QByteArray b = in.bytes(in.choose(f.size() + 1));
        std::copy(b.begin(), b.end(), r.data() + f.offset);
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    const QDate today = QDate(2000, 1, 1).addDays(in.byte() * 256 + in.byte());
    std::vector<A> records;
    while (!in.atEnd() && records.size() < 8)
        records.push_back(record(in));

    Imminence::AgendaList list;
    QStringList lines;
    for (const A &r : records) {
        const RecordView v = r.view();
        const State state = Imminence::of(v, today);
        const QString date = v.text(A::Data);
        const QString days = v.text(A::Avviso);
        const QString flag = v.text(A::Ottemperata);
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        if (flag != QLatin1String("No")) {
            FUZZ_CHECK(state == State::NotImminent, date, days, flag);
        } else {
            static const QRegularExpression dayForm(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
            const QRegularExpressionMatch m = dayForm.match(date);
            const QDate day = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                                           : QDate();
            const bool readable = day.isValid() && whole.match(days).hasMatch();
            if (!readable)
                FUZZ_CHECK(state == State::Unreadable, date, days);
            if (state != State::Unreadable) {
                FUZZ_CHECK(day.isValid(), date, days);
                const qint64 notice = days.toLongLong();
                FUZZ_CHECK((state == State::Imminent) == (day.toJulianDay() - notice <= today.toJulianDay()),
                           date, days);
            }
        }

        const QString code = Imminence::code(v);
        FUZZ_CHECK(code.size() <= 14, code);
        QChar room[16];
        const int n = Imminence::codeInto(v, room);
        FUZZ_CHECK(QString(room, n) == code, code);
        const QString line = Imminence::agendaLine(v);
        FUZZ_CHECK(line.startsWith(QLatin1String("ID: ") + code), line, code);
        QString reused = QStringLiteral("a longer text left from an earlier line of the agenda list");
        Imminence::agendaLineInto(v, reused);
        FUZZ_CHECK(reused == line, reused, line);
        list.add(v);
        lines << line;
    }

    list.sort();
    QStringList sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), Imminence::lessByAgendaOrder);
    FUZZ_CHECK(list.count() == int(sorted.size()));
    for (int row = 0; row < list.count(); ++row)
        FUZZ_CHECK(list.line(row) == sorted.at(row), list.line(row), sorted.at(row));
    if (!sorted.isEmpty()) {
        qsizetype widest = 0;
        for (const QString &l : sorted)
            widest = std::max(widest, l.size());
        FUZZ_CHECK(list.line(list.widestRow()).size() == widest);
    }
    return 0;
}

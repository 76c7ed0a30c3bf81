// The rules the agenda and its imminent grid share: imminence, the appointment code, the agenda line
// and its order.
#include "Fixtures.h"

#include "agenda/Imminence.h"
#include "storage/SchedaAppuntamento.h"

#include <QTest>

#include <algorithm>
#include <cstring>

namespace {
using A = TSchedaAppuntamento;
using Fixtures::appointment;
using State = Imminence::State;
} // namespace

// Each _data slot feeds rows to the slot of the same name; lineHasExactPads and
// lineShowsStoredTextTrimmed run once each.
class TestImminence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void imminence_data();
    void imminence();
    void code_data();
    void code();
    void lineHasExactPads();
    void lineShowsStoredTextTrimmed();
    void lineCutsLongTexts_data();
    void lineCutsLongTexts();
    void order_data();
    void order();
};

// With N days of notice, an unfulfilled appointment becomes imminent N days before its date and
// stays so on the day and after it. Only the exact flag No counts as unfulfilled. A date not in
// dd/MM/yyyy form, or a notice that is not a number, makes the appointment unreadable.
void TestImminence::imminence_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<State>("state");
    const QString day = QStringLiteral("10/12/2026");
    const QString no = QStringLiteral("No");
    // 10/12 minus 2 days is 08/12, so 07/12 is one day early.
    QTest::newRow("2 days: the day before the notice")
        << "07/12/2026" << day << "2" << no << State::NotImminent;
    QTest::newRow("2 days: notice begins") << "08/12/2026" << day << "2" << no << State::Imminent;
    QTest::newRow("2 days: on the day") << day << day << "2" << no << State::Imminent;
    // A date long past stays imminent for as long as the flag is No.
    QTest::newRow("2 days: long after, not fulfilled") << "15/01/2027" << day << "2" << no << State::Imminent;
    QTest::newRow("0 days: the day before") << "09/12/2026" << day << "0" << no << State::NotImminent;
    QTest::newRow("0 days: on the day") << day << day << "0" << no << State::Imminent;
    QTest::newRow("0 days: the day after") << "11/12/2026" << day << "0" << no << State::Imminent;
    // From 28/12/2026 to 02/01/2027 is exactly five days, so the count carries across the change
    // of year.
    QTest::newRow("notice across the year") << "28/12/2026"
                                            << "02/01/2027"
                                            << "5" << no << State::Imminent;
    // 2028 is a leap year, so from 27/02 to 01/03 is three days, counting 28/02 and 29/02. 01/03
    // is therefore inside the notice, and 02/03, four days away, is outside.
    QTest::newRow("notice across a leap day") << "27/02/2028"
                                              << "01/03/2028"
                                              << "3" << no << State::Imminent;
    QTest::newRow("just outside across a leap day") << "27/02/2028"
                                                    << "02/03/2028"
                                                    << "3" << no << State::NotImminent;
    QTest::newRow("fulfilled") << day << day << "2" << QStringLiteral("Sì") << State::NotImminent;
    QTest::newRow("fulfilled long ago")
        << "15/01/2027" << day << "2" << QStringLiteral("Sì") << State::NotImminent;
    // The flag is compared with case: no, an empty flag and Si without an accent all differ from
    // No, so none of them makes the appointment imminent.
    QTest::newRow("flag in lower case") << day << day << "2"
                                        << "no" << State::NotImminent;
    QTest::newRow("empty flag") << day << day << "2"
                                << "" << State::NotImminent;
    QTest::newRow("other flag") << day << day << "2"
                                << "Si" << State::NotImminent;
    // 31/02 does not exist, and dashes or a one-digit day do not fit dd/MM/yyyy.
    QTest::newRow("date that does not exist") << day << "31/02/2026"
                                              << "2" << no << State::Unreadable;
    QTest::newRow("date with dashes") << day << "10-12-2026"
                                      << "2" << no << State::Unreadable;
    QTest::newRow("date without leading zero") << day << "1/12/2026"
                                               << "2" << no << State::Unreadable;
    QTest::newRow("empty date") << day << ""
                                << "2" << no << State::Unreadable;
    // The notice must be digits alone: 2g and an empty notice are unreadable even though the date
    // is fine.
    QTest::newRow("notice not a number") << day << day << "2g" << no << State::Unreadable;
    QTest::newRow("empty notice") << day << day << "" << no << State::Unreadable;
}

void TestImminence::imminence()
{
    QFETCH(QString, today);
    QFETCH(QString, date);
    QFETCH(QString, notice);
    QFETCH(QString, flag);
    QFETCH(State, state);
    const TSchedaAppuntamento a =
        appointment(date, QStringLiteral("09:30"), {{A::Avviso, notice}, {A::Ottemperata, flag}});
    // Today is parsed with the same format and passed in directly, so the rule is tested without
    // the clock; the time 09:30 plays no part.
    QCOMPARE(Imminence::of(a.view(), QDate::fromString(today, QStringLiteral("dd/MM/yyyy"))), state);
}

// The code is the date as yyyyMMdd followed by the time's text without its colon. So 07/03/2025
// and 09:30 give 202503070930, a bare ":" leaves the date alone, and 18: adds just the hour.
void TestImminence::code_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("code");
    QTest::newRow("date and time") << "07/03/2025"
                                   << "09:30"
                                   << "202503070930";
    QTest::newRow("no time") << "07/03/2025"
                             << ":"
                             << "20250307";
    QTest::newRow("hour only") << "07/03/2025"
                               << "18:"
                               << "2025030718";
}

void TestImminence::code()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, code);
    QCOMPARE(Imminence::code(appointment(date, time).view()), code);
}

// The line is built from fixed-width parts in this order: ID: and the 12-character code; Data: and
// the date; Ora: and the time; two blanks; the client padded to 30; Cel. and the mobile padded to
// 14; two blanks; the treatments padded to 42; then € and the amount. The client therefore starts
// at position 48 and the treatments at 101.
void TestImminence::lineHasExactPads()
{
    const TSchedaAppuntamento a = appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                              {{A::Contatto, QStringLiteral("Bianchi Luca")},
                                               {A::Cel, QStringLiteral("3331234567")},
                                               {A::Causale, QStringLiteral("Colore")},
                                               {A::Importo, QStringLiteral("45,00")}});
    QCOMPARE(Imminence::agendaLine(a.view()),
             QStringLiteral("ID: 202603140930  Data: 14/03/2026  Ora: 09:30  Bianchi Luca                  "
                            "  Cel. 3331234567    "
                            "  Colore                                    "
                            "  € 45,00"));
}

void TestImminence::lineShowsStoredTextTrimmed()
{
    // Written byte by byte as a damaged or foreign writer might: blanks around the texts, and
    // characters of the code page's 0x80-0x9F range.
    TSchedaAppuntamento a = appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"));
    // Writes a field straight into the record's bytes: a length byte at the field's offset, then
    // the bytes themselves, bypassing the record's own setters.
    const auto raw = [&a](const Field &f, const QByteArray &bytes) {
        a.data()[f.offset] = char(bytes.size());
        std::memcpy(a.data() + f.offset + 1, bytes.constData(), std::size_t(bytes.size()));
    };
    raw(A::Contatto, "  Caff\xE8 Lucia \t");
    raw(A::Causale, " Colore \x93speciale\x94 \x80 ");
    raw(A::Importo, " 25,00  ");
    const QString line = Imminence::agendaLine(a.view());
    // Blanks and the tab around the name are trimmed before padding, and the accented byte comes
    // back as the è of the expected text.
    QCOMPARE(line.mid(48, 30), QStringLiteral("Caffè Lucia").leftJustified(30));
    // The treatments start at 48 + 30 + 7 + 14 + 2 = 101. The bytes from the 0x80-0x9F range come
    // back as the quotes and the euro sign of the expected text.
    QCOMPARE(line.mid(48 + 30 + 7 + 14 + 2, 42), QStringLiteral("Colore “speciale” €").leftJustified(42));
    QVERIFY(line.endsWith(QStringLiteral("  € 25,00")));
    QVERIFY(line.startsWith(QStringLiteral("ID: 202603140930  Data: ")));
}

// The name has 31 characters and the treatments 43, one more than their widths of 30 and 42; the
// second row, already at those widths, must come out unchanged.
void TestImminence::lineCutsLongTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("treatments");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownTreatments");
    const QString name31 = QStringLiteral("Della Valle Mariangela Fiorenza");
    const QString treat43 = QStringLiteral("Taglio, piega, colore, meches e trattamento");
    QTest::newRow("longer") << name31 << treat43 << name31.left(30) << treat43.left(42);
    QTest::newRow("exactly the width")
        << name31.left(30) << treat43.left(42) << name31.left(30) << treat43.left(42);
}

void TestImminence::lineCutsLongTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, treatments);
    QFETCH(QString, shownName);
    QFETCH(QString, shownTreatments);
    const QString line =
        Imminence::agendaLine(appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                          {{A::Contatto, name}, {A::Causale, treatments}})
                                  .view());
    const QString prefix = QStringLiteral("ID: 202603140930  Data: 14/03/2026  Ora: 09:30  ");
    QVERIFY(line.startsWith(prefix));
    QCOMPARE(line.mid(prefix.size(), 30), shownName);
    QCOMPARE(line.mid(prefix.size() + 30, 7), QStringLiteral("  Cel. "));
    // Whatever the mobile holds, it takes 14 positions after Cel., so the treatments start at 101
    // as in any other line.
    const qsizetype treatmentsAt = prefix.size() + 30 + 7 + 14 + 2;
    QCOMPARE(line.mid(treatmentsAt, 42), shownTreatments);
    // The amount 25,00 is not set here; it comes from appointment() and follows right after the
    // treatments.
    QCOMPARE(line.mid(treatmentsAt + 42), QStringLiteral("  € 25,00"));
}

// Lines are compared character by character after small letters are turned into capitals; when one
// line is the start of another, the shorter one sorts first.
void TestImminence::order_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("digits of the code")
        << QStringList{"ID: 202603151000", "ID: 202603141830", "ID: 202603140900"}
        << QStringList{"ID: 202603140900", "ID: 202603141830", "ID: 202603151000"};
    // At position 12 the blank after 20260314 meets the 0 of 0900, and a blank sorts before a
    // digit.
    QTest::newRow("no time comes first") << QStringList{"ID: 202603140900 x", "ID: 20260314 x"}
                                         << QStringList{"ID: 20260314 x", "ID: 202603140900 x"};
    QTest::newRow("letters without case") << QStringList{"ID: 1 rossi anna", "ID: 1 Bianchi Luca"}
                                          << QStringList{"ID: 1 Bianchi Luca", "ID: 1 rossi anna"};
    // Small letters are taken as capitals, so they sort before "_" (between Z and a by code).
    QTest::newRow("small letters as capitals")
        << QStringList{"ID: 1 Rossi_Anna", "ID: 1 Rossia"} << QStringList{"ID: 1 Rossia", "ID: 1 Rossi_Anna"};
    // Accented letters keep their code: after every plain letter.
    QTest::newRow("accented letters by code") << QStringList{"ID: 1 Èlena", "ID: 1 zoe", "ID: 1 elena"}
                                              << QStringList{"ID: 1 elena", "ID: 1 zoe", "ID: 1 Èlena"};
    // Ro is the start of Ross, so it comes first.
    QTest::newRow("start of another first")
        << QStringList{"ID: 1 Ross", "ID: 1 Ro"} << QStringList{"ID: 1 Ro", "ID: 1 Ross"};
}

void TestImminence::order()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sorted);
    // The list is sorted in place and then compared with the expected order.
    Imminence::sortAgendaLines(lines);
    QCOMPARE(lines, sorted);
}

QTEST_MAIN(TestImminence)
#include "tst_imminence.moc"

/*
 * Table-driven QtTest cases for Amount. Amount::normalise turns a typed amount into text with a
 * comma and two decimals. Amount::euro formats a summed double as a euro total. Each normalise row
 * is checked twice: the expected text is fed back in, to show that a normalised amount stays
 * unchanged. The rows cover rounding half away from zero, text that cannot be read (which gives
 * "0,00"), signs, and the digit limits of a double.
 */
#include "ui/Amount.h"

#include <QTest>

// Each private slot is run by QTest. A slot ending in _data fills the rows that the slot of the
// same name without the suffix reads with QFETCH.
class TestAmount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalise_data();
    void normalise();
    void euroTotal_data();
    void euroTotal();
};

void TestAmount::normalise_data()
{
    // The column names must match the names given to QFETCH in normalise, or the fetch fails at
    // run time.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole number") << "7"
                                  << "7,00";
    QTest::newRow("one decimal") << "7,5"
                                 << "7,50";
    QTest::newRow("third decimal rounds up") << "12,125"
                                             << "12,13";
    QTest::newRow("zero") << "0"
                          << "0,00";
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks only") << "   "
                                 << "0,00";
    // Any text that is not one plain decimal number with a comma becomes "0,00" rather than an
    // error, as the rows up to the full stop show.
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("letters") << "12a"
                             << "0,00";
    QTest::newRow("full stop is no separator") << "12.5"
                                               << "0,00";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    // A missing integer part reads as zero: ",5" gives 0,50.
    QTest::newRow("comma first") << ",5"
                                 << "0,50";
    QTest::newRow("half cent up") << "0,125"
                                  << "0,13";
    QTest::newRow("below half cent") << "12,3449"
                                     << "12,34";
    // 3,999 is 399,9 cents, which rounds to 400 cents, so the carry reaches the units and gives
    // 4,00.
    QTest::newRow("carry into units") << "3,999"
                                      << "4,00";
    QTest::newRow("thousands") << "1250"
                               << "1250,00";
    QTest::newRow("trailing comma") << "25,"
                                    << "25,00";
    QTest::newRow("already normal") << "25,75"
                                    << "25,75";
    QTest::newRow("surrounding blanks") << " 8,1 "
                                        << "8,10";
    // 1,005 has no exact binary form: 100,4999... + 0,5 drops to 100.
    QTest::newRow("binary rounding one cent lower") << "1,005"
                                                    << "1,00";
    // Thirteen integer digits and two decimals are fifteen significant digits, all a double holds.
    QTest::newRow("thirteen integer digits") << "9999999999999,99"
                                             << "9999999999999,99";
    // A sign cannot be typed but arrives in pasted text or a stored treatment: the magnitude rounds
    // as a positive amount does, so leaving the field again keeps the cents.
    QTest::newRow("negative whole") << "-5"
                                    << "-5,00";
    QTest::newRow("negative already normal") << "-5,00"
                                             << "-5,00";
    QTest::newRow("negative half cent away from zero") << "-12,125"
                                                       << "-12,13";
    QTest::newRow("negative below half cent") << "-12,3449"
                                              << "-12,34";
    // -0,001 rounds to zero cents, and zero is written without a sign.
    QTest::newRow("negative rounds to zero") << "-0,001"
                                             << "0,00";
    QTest::newRow("plus sign") << "+8,1"
                               << "8,10";
    // More integer digits than a double holds to the cent: unreadable, never "inf", digits the text
    // did not have or cents lost.
    QTest::newRow("fourteen integer digits") << "99999999999999"
                                             << "0,00";
    // Rounding 9999999999999,999 gives 10000000000000,00, which has fourteen integer digits, so it
    // falls under the same limit as the row above.
    QTest::newRow("rounds up to fourteen integer digits") << "9999999999999,999"
                                                          << "0,00";
    QTest::newRow("cents beyond a double") << "999999999999999,55"
                                           << "0,00";
    QTest::newRow("negative fourteen integer digits") << "-10000000000000"
                                                      << "0,00";
    // One followed by 307 zeros is 1e307, still a finite double. One followed by 400 zeros is
    // beyond the largest double, so it tests overflow.
    QTest::newRow("one and 307 zeros") << QString(QStringLiteral("1") + QString(307, QLatin1Char('0')))
                                       << "0,00";
    QTest::newRow("one and 400 zeros") << QString(QStringLiteral("1") + QString(400, QLatin1Char('0')))
                                       << "0,00";
}

void TestAmount::normalise()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // On a mismatch, QCOMPARE on two QStrings reports both values with the row name.
    QCOMPARE(Amount::normalise(typed), expected);
    // Leaving the field again changes nothing.
    QCOMPARE(Amount::normalise(expected), expected);
}

void TestAmount::euroTotal_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QList<double>{} << "€ 0,00";
    // 10,0, 15,5 and 0,25 are all exact in binary, so the sum is exactly 25,75.
    QTest::newRow("three treatments") << QList<double>{10.0, 15.5, 0.25} << "€ 25,75";
    // Ten times 0,10 is 0,9999999999999999 in binary: the 15-digit form and the rounding give 1,00.
    QTest::newRow("binary sum") << QList<double>(10, 0.1) << "€ 1,00";
    QTest::newRow("whole") << QList<double>{40.0, 60.0} << "€ 100,00";
}

void TestAmount::euroTotal()
{
    QFETCH(QList<double>, amounts);
    QFETCH(QString, expected);
    // The amounts are added in list order, starting from zero, so binary error builds up as it
    // would in a running total.
    double total = 0;
    for (double a : amounts)
        total += a;
    QCOMPARE(Amount::euro(total), expected);
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestAmount)
#include "tst_amount.moc"

#include "customers/CustomerLines.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Amount.h"

#include <QTest>

#include <algorithm>

// The customer lists keep their lines as bytes and sort them there: the order must be the one the
// lines' text gives, A to Z without regard to case and every other character by its code.
class TestCustomerLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sortedAsTheTextOfTheLines_data();
    void sortedAsTheTextOfTheLines();
    void treatmentAmountReadAsAmountsAre_data();
    void treatmentAmountReadAsAmountsAre();
};

void TestCustomerLines::sortedAsTheTextOfTheLines_data()
{
    QTest::addColumn<bool>("recontact");
    QTest::addColumn<QStringList>("customers"); // name, then the note (or the pending questions)

    QTest::newRow("case of A to Z ignored")
        << false << QStringList{"bianchi", "", "Bianco", "", "BIANCHI", "", "bianca", "", "Bianchi", ""};
    QTest::newRow("accented letters by their code")
        << false << QStringList{"Zeta", "", "èmilia", "", "Àlberti", "", "alberti", "", "Emilia", "", "à", ""};
    QTest::newRow("characters of 0x80-0x9F by their code, not their byte")
        << false
        << QStringList{"ÿ", "", "Œ", "", "Š", "", "€uro", "", "Euro", "", "~", "", "‰", "", "ž", ""};
    QTest::newRow("alike beyond the first eight characters")
        << false
        << QStringList{"Rossi Maria 10", "", "Rossi Maria 1", "b", "rossi maria 1", "A", "Rossi Maria 1", "a",
                       "Rossi Maria 2", ""};
    QTest::newRow("a line that begins another")
        << true << QStringList{"Ross", "questioni", "Ross", "", "Ross", "Q", "Ros", "", "Rossi", ""};
    QTest::newRow("no customers") << false << QStringList{};
}

void TestCustomerLines::sortedAsTheTextOfTheLines()
{
    QFETCH(bool, recontact);
    QFETCH(QStringList, customers);
    using S = TSchedaCliente;
    CustomerLines::KeptLines kept(recontact ? CustomerLines::Kind::Recontact : CustomerLines::Kind::Search);
    QStringList expected;
    for (qsizetype i = 0; i + 1 < customers.size(); i += 2) {
        S c;
        c.setText(S::Cliente, customers.at(i));
        c.setText(recontact ? S::Questioni : S::Note, customers.at(i + 1));
        c.setText(S::Recapito, QStringLiteral("02 1234"));
        kept.add(c.view());
        expected << (recontact ? CustomerLines::recontactLine(c.view()) : CustomerLines::searchLine(c.view()));
    }
    ListSupport::sortCaseInsensitive(expected);
    kept.sort();

    QStringList lines;
    for (int row = 0; row < kept.count(); ++row)
        lines << kept.line(row);
    QCOMPARE(lines, expected);
    if (!lines.isEmpty()) {
        const auto longest = std::max_element(lines.cbegin(), lines.cend(), [](const QString &a, const QString &b) {
            return a.size() < b.size();
        });
        QCOMPARE(kept.line(kept.widestRow()).size(), longest->size());
    }
}

// The history reads the usual amounts from the bytes: every text must give the value and the verdict
// of the amount rule itself.
void TestCustomerLines::treatmentAmountReadAsAmountsAre_data()
{
    QTest::addColumn<QString>("stored");
    for (const char *text : {"35,50", "35,5", "12,", "0,10", "007", "1,005", "0,3", "999999999999999",
                             "99999999999999,9", ",5", "+3", "-2,50", "1.5", "3,4", "12a", "", " 40,00 ",
                             "€ 5", "1,2,"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestCustomerLines::treatmentAmountReadAsAmountsAre()
{
    QFETCH(QString, stored);
    using T = TSchedaTrattamento;
    T t;
    t.setText(T::Importo, stored);
    bool expectedOk = false, ok = !expectedOk;
    const double expected = Amount::parse(t.text(T::Importo), &expectedOk);
    const double value = CustomerLines::treatmentAmount(t.view(), &ok);
    QCOMPARE(ok, expectedOk);
    if (ok)
        QVERIFY(value == expected); // the same double, not merely close to it
}

QTEST_GUILESS_MAIN(TestCustomerLines)
#include "tst_customer_lines.moc"

#include "TestSupport.h"

#include "storage/SchedaTrattamento.h"
#include "ui/ListSupport.h"

#include <QScrollBar>
#include <QTest>

class TestListSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pad_data();
    void pad();
    void sortIgnoresCaseOfAtoZOnly();
    void listBoxLook();
    void listBoxWidth_data();
    void listBoxWidth();
    void listBoxLinesMadeOnDemand();
    void listBoxSelection();

    void findWalksWrapsAndRestarts();
    void findWithoutSelectionStartsFromTheTop();
    void findSameKeyWithSingleHitStaysOnIt();
    void findNothingKeepsSelection_data();
    void findNothingKeepsSelection();
    void findKeyIsNotTrimmed();
    void findInEmptyList();
    void findMemoryIsCleared();

    void loadByLineLastEqualWins();
    void loadByLineComparesTrimmedAndExact();
};

void TestListSupport::pad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short padded") << "Rossi" << 8 << "Rossi   ";
    QTest::newRow("exact") << "Rossi" << 5 << "Rossi";
    QTest::newRow("long cut") << "Rossi Maria" << 5 << "Rossi";
    QTest::newRow("trimmed first") << "  Rossi  " << 7 << "Rossi  ";
    QTest::newRow("blank") << "   " << 3 << "   ";
    QTest::newRow("accented") << "Città" << 6 << "Città ";
}

void TestListSupport::pad()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ListSupport::pad(text, width), expected);
    QCOMPARE(ListSupport::pad(text, width).size(), width);
}

void TestListSupport::sortIgnoresCaseOfAtoZOnly()
{
    QStringList lines{"Verdi", "bianchi", "Rossi", "rossi", "Èrcole", "éva", "Abate", "_x"};
    ListSupport::sortCaseInsensitive(lines);
    // "Rossi" and "rossi" compare equal and keep their order; "_" (0x5F) sorts before the letters
    // once they are folded to lower case (0x61...), accented letters by their code after them.
    QCOMPARE(lines, (QStringList{"_x", "Abate", "bianchi", "Rossi", "rossi", "Verdi", "Èrcole", "éva"}));
}

void TestListSupport::listBoxLook()
{
    QWidget w;
    w.resize(600, 300);
    auto *list = new TListBox(&w, QStringLiteral("lstRecords"));
    list->setGeometry(0, 0, 500, 250);
    list->setLines({QStringLiteral("corta"), QString(300, QLatin1Char('x'))});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(list->objectName(), QStringLiteral("lstRecords"));
    QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(list->font().pointSize(), 12);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(list->textElideMode(), Qt::ElideNone);
}

void TestListSupport::listBoxWidth_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("wider"); // wider than the 1600 pixels every list offers
    QTest::newRow("short lines") << QStringList{"corta", "un'altra"} << false;
    QTest::newRow("no lines") << QStringList{} << false;
    // A pending question of 250 characters at the end of a recontact line.
    QTest::newRow("long line") << QStringList{"corta", QString(130, 'c') + QString(250, QChar(0xE8))} << true;
}

// Every line is as wide as the widest one and at least 1600 pixels, so the list scrolls sideways to
// the end of its longest line and no line is ever cut.
void TestListSupport::listBoxWidth()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, wider);
    QWidget w;
    w.resize(600, 300);
    auto *list = new TListBox(&w, QStringLiteral("lstRecords"));
    list->setGeometry(0, 0, 500, 250);
    list->setLines({QString(400, 'x')}); // a wider list before: the new lines decide again
    list->setLines(lines);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int longest = 0;
    for (const QString &line : lines)
        longest = std::max(longest, list->fontMetrics().horizontalAdvance(line));
    const int width = wider ? list->itemWidth() : TListBox::ItemWidth;
    QCOMPARE(list->itemWidth(), width);
    QVERIFY(width >= longest);
    QCOMPARE(wider, longest > TListBox::ItemWidth);
    for (int row = 0; row < lines.size(); ++row)
        QCOMPARE(list->visualRect(list->model()->index(row, 0)).width(), width);
    if (!lines.isEmpty())
        QCOMPARE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), width);
}

// Lines made on demand: the list shows, hands back, selects and measures them as kept lines.
void TestListSupport::listBoxLinesMadeOnDemand()
{
    QWidget w;
    w.resize(600, 300);
    auto *list = new TListBox(&w, QStringLiteral("lstRecords"));
    list->setGeometry(0, 0, 500, 250);
    int made = 0;
    const auto lineAt = [&made](int row) {
        ++made;
        return row == 7 ? QStringLiteral("riga lunga ") + QString(300, QLatin1Char('x'))
                        : QStringLiteral("riga %1").arg(row);
    };
    list->setLines(50000, lineAt, 7);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(list->count(), 50000);
    QVERIFY2(made < 1000, qPrintable(QString::number(made))); // the lines on screen, not the list
    QCOMPARE(list->line(49999), QStringLiteral("riga 49999"));
    QVERIFY(list->itemWidth() >= list->fontMetrics().horizontalAdvance(list->line(7)));
    list->selectRow(123);
    QCOMPARE(list->selectedLine(), QStringLiteral("riga 123"));
    const QStringList all = list->lines();
    QCOMPARE(all.size(), 50000);
    QCOMPARE(all.at(3), QStringLiteral("riga 3"));
    TListFinder finder;
    QCOMPARE(finder.find(list, QStringLiteral("riga 4999")), 4999);
    list->clear();
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->itemWidth(), TListBox::ItemWidth);
}

void TestListSupport::listBoxSelection()
{
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"a", "b", "c"});
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.selectedRow(), -1);
    QCOMPARE(list.selectedLine(), QString());
    // A current item that is not selected is not a selection.
    list.selectionModel()->setCurrentIndex(list.model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QCOMPARE(list.selectedRow(), -1);
    list.selectRow(2);
    QCOMPARE(list.selectedRow(), 2);
    QCOMPARE(list.selectedLine(), QStringLiteral("c"));
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.selectedRow(), -1);
}

void TestListSupport::findWalksWrapsAndRestarts()
{
    MessageLog log;
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"Anna Bianchi", "Luca Verdi", "ANNA Rossi", "Marco Neri", "Giovanna Gallo"});
    TListFinder finder;
    // The first press tests the first line first.
    QCOMPARE(finder.find(&list, "anna"), 0);
    QCOMPARE(finder.find(&list, "anna"), 2);
    QCOMPARE(finder.find(&list, "anna"), 4);
    QCOMPARE(finder.find(&list, "anna"), 0); // wraps after the last line
    QCOMPARE(list.selectedRow(), 0);
    // A changed text starts again from the first line.
    list.selectRow(3);
    QCOMPARE(finder.find(&list, "ANNA"), 4); // the same key once lower-cased: goes on after line 3
    list.selectRow(3);
    QCOMPARE(finder.find(&list, "verdi"), 1);
    QCOMPARE(finder.lastKey(), QStringLiteral("verdi"));
    QCOMPARE(log.count(), 0);
}

void TestListSupport::findWithoutSelectionStartsFromTheTop()
{
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"uno", "due", "tre"});
    TListFinder finder;
    QCOMPARE(finder.find(&list, "tre"), 2);
    list.clearSelection();
    // Same key and no selection: the first line is selected, the search starts after it.
    QCOMPARE(finder.find(&list, "tre"), 2);
    list.setLines({"tre", "uno", "due"});
    // The same key once more, with the first line selected by the find itself: the first line is
    // tested last, after the others.
    QCOMPARE(finder.find(&list, "tre"), 0);
}

void TestListSupport::findSameKeyWithSingleHitStaysOnIt()
{
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"uno", "due", "tre"});
    TListFinder finder;
    QCOMPARE(finder.find(&list, "due"), 1);
    QCOMPARE(finder.find(&list, "due"), 1); // back at the starting line, tested last
}

void TestListSupport::findNothingKeepsSelection_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("absent") << "zeta";
    QTest::newRow("empty key") << "";
    // Only A to Z change case: an accented capital does not match its small form.
    QTest::newRow("accented capital") << "È";
}

void TestListSupport::findNothingKeepsSelection()
{
    QFETCH(QString, key);
    MessageLog log;
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"alfa è", "beta", "gamma"});
    list.selectRow(1);
    TListFinder finder;
    QCOMPARE(finder.find(&list, key), -1);
    QCOMPARE(list.selectedRow(), 1);
    QCOMPARE(finder.lastKey(), Text::lower(key));
    QCOMPARE(log.count(), 0); // "not found" says nothing
}

void TestListSupport::findKeyIsNotTrimmed()
{
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"Rossi", "Rossi Maria"});
    TListFinder finder;
    QCOMPARE(finder.find(&list, "rossi "), 1);
}

void TestListSupport::findInEmptyList()
{
    MessageLog log;
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    TListFinder finder;
    QCOMPARE(finder.find(&list, "anna"), -1);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Plain);
    QCOMPARE(log.last().text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    QCOMPARE(finder.lastKey(), QString()); // nothing else changes
}

void TestListSupport::findMemoryIsCleared()
{
    TListBox list(nullptr, QStringLiteral("lstRecords"));
    list.setLines({"anna", "anna"});
    TListFinder finder;
    QCOMPARE(finder.find(&list, "anna"), 0);
    finder.clear();
    QCOMPARE(finder.find(&list, "anna"), 0); // a fresh start, not the next line
}

namespace {
void appendTreatment(const QString &services, const QString &amount)
{
    TSchedaTrattamento t;
    t.setText(TSchedaTrattamento::Trattamenti, services);
    t.setText(TSchedaTrattamento::Importo, amount);
    RecordFile(QStringLiteral("t.tsr"), TSchedaTrattamento::Size).append(t.data());
}
} // namespace

void TestListSupport::loadByLineLastEqualWins()
{
    TempProgramFolder folder;
    appendTreatment("Taglio", "10,00");
    appendTreatment("Piega", "15,00");
    appendTreatment("Taglio", "20,00");
    appendTreatment("Colore", "30,00");
    RecordFile file(QStringLiteral("t.tsr"), TSchedaTrattamento::Size);
    QList<int> positions;
    QString amount;
    ListSupport::loadByLine(
        file, QStringLiteral("Taglio"), [](RecordView v) { return v.text(TSchedaTrattamento::Trattamenti); },
        [&](RecordView v, int position) {
            positions << position;
            amount = v.text(TSchedaTrattamento::Importo);
        });
    QCOMPARE(positions, (QList<int>{1, 3}));
    QCOMPARE(amount, QStringLiteral("20,00"));
}

void TestListSupport::loadByLineComparesTrimmedAndExact()
{
    TempProgramFolder folder;
    appendTreatment("Taglio", "10,00");
    RecordFile file(QStringLiteral("t.tsr"), TSchedaTrattamento::Size);
    auto matches = [&file](const QString &chosen) {
        int n = 0;
        ListSupport::loadByLine(
            file, chosen,
            [](RecordView v) { return v.text(TSchedaTrattamento::Trattamenti) + QStringLiteral("   "); },
            [&n](RecordView, int) { ++n; });
        return n;
    };
    QCOMPARE(matches(QStringLiteral("  Taglio ")), 1);
    QCOMPARE(matches(QStringLiteral("taglio")), 0);
    QCOMPARE(matches(QStringLiteral("Tagli")), 0);
}

QTEST_MAIN(TestListSupport)
#include "tst_list_support.moc"

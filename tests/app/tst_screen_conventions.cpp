/*
 * Exercises the ScreenConventions helpers on a Sample window: highlight rectangles that follow
 * focus and their field's position, Enter chains that move focus without running commands, hover
 * hints written into a status label, and per-field character filters applied while typing and on
 * programmatic text. Each test builds a fresh Sample, shows it and waits until it is exposed
 * before giving focus or sending keys and pointer moves. Data-driven tests pass the Filter enum
 * through an int column and cast it back before installing it.
 */
#include "TestSupport.h"

#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using ScreenConventions::Filter;

// A small window with three fields on a panel, a command, a combo box and a status line.
class Sample : public QWidget {
public:
    // Builds every widget at fixed geometry that the highlight test derives its expected
    // rectangles from, then installs the conventions last so that each field, rectangle, button
    // and label handed to them already exists.
    Sample()
    {
        setObjectName(QStringLiteral("Sample"));
        resize(500, 300);
        // The fields, rectangles and command are children of this panel, so the coordinates below
        // are relative to the panel, not to the window.
        panel = WindowLook::panel(this, QStringLiteral("panel"));
        panel->setGeometry(10, 10, 480, 200);
        // Every field is 281 x 22 at x 136; only y differs, 40 px apart.
        auto field = [this](const char *name, int y) {
            auto *e = new QLineEdit(panel);
            e->setObjectName(QLatin1String(name));
            e->setGeometry(136, y, 281, 22);
            return e;
        };
        txtA = field("txtA", 42);
        txtB = field("txtB", 82);
        txtC = field("txtC", 122);
        // One rectangle per field, on the same panel as the fields so both share one coordinate
        // system; installHighlights pairs them below.
        effA = new THighlight(panel, QStringLiteral("effA"));
        effB = new THighlight(panel, QStringLiteral("effB"));
        effC = new THighlight(panel, QStringLiteral("effC"));
        cmdTrova = new QPushButton(QStringLiteral("Trova"), panel);
        cmdTrova->setObjectName(QStringLiteral("cmdTrova"));
        cmdTrova->setGeometry(10, 160, 80, 30);
        // The combo box sits on the window rather than the panel, and its editor takes at most two
        // characters, which comboBoxFilterAndChain relies on.
        cboProv = new QComboBox(this);
        cboProv->setEditable(true);
        cboProv->lineEdit()->setMaxLength(2);
        cboProv->setGeometry(10, 220, 80, 24);
        // Status line for hover hints, across the bottom 30 px of the 300 px window.
        panInfo = new QLabel(this);
        panInfo->setGeometry(0, 270, 500, 30);

        ScreenConventions::installHighlights({{txtA, effA}, {txtB, effB}, {txtC, effC}});
        // txtA appears again at the end, so Enter on txtC wraps back to the first field.
        ScreenConventions::installEnterChain({txtA, txtB, txtC, txtA});
        // Only cmdTrova carries a hint; the other widgets either keep or empty the label, as
        // hintsAppearAndClear checks.
        ScreenConventions::installHoverHints(this, panInfo,
                                             {{cmdTrova, QStringLiteral("Trova una scheda.")}});
    }
    // Public so the tests reach each widget directly.
    QWidget *panel;
    QLineEdit *txtA, *txtB, *txtC;
    THighlight *effA, *effB, *effC;
    QPushButton *cmdTrova;
    QComboBox *cboProv;
    QLabel *panInfo;
};

// Each slot creates its own Sample, so no focus, filter or text state carries from one test to the
// next.
class TestScreenConventions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void highlightFollowsFocus();
    void enterWalksTheChainAndWraps();
    void enterChainEndsOnAButton();
    void hintsAppearAndClear();
    void keyFilters_data();
    void keyFilters();
    void digitsFilterKeepsEditingKeys();
    void changeFilters_data();
    void changeFilters();
    void upperOnKeyRelease();
    void comboBoxFilterAndChain();
};

void TestScreenConventions::highlightFollowsFocus()
{
    Sample w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Showing the window focuses its first field; only that rectangle shows.
    w.txtB->setFocus();
    QVERIFY(!w.effA->isVisible() && w.effB->isVisible() && !w.effC->isVisible());
    // 4 px larger on every side: a 281 x 22 field at (136, 42) has its rectangle 289 x 30 at (132, 38).
    QCOMPARE(w.effA->geometry(), QRect(132, 38, 289, 30));

    // Moving focus back and forth checks that a rectangle is hidden again when its field loses
    // focus, not only shown when it gains it.
    w.txtA->setFocus();
    QVERIFY(w.effA->isVisible());
    w.txtB->setFocus();
    QVERIFY(!w.effA->isVisible());
    QVERIFY(w.effB->isVisible());
    QVERIFY(!w.effC->isVisible());
    // Clicking a command takes the focus, and the field's rectangle goes.
    QTest::mouseClick(w.cmdTrova, Qt::LeftButton);
    QVERIFY(!w.effB->isVisible());
    // The rectangle lies behind its field and follows it.
    w.txtC->move(136, 150);
    // Only y moved: 150 - 4 gives 146, while x 132 and the 289 x 30 size stay as before.
    QCOMPARE(w.effC->geometry(), QRect(132, 146, 289, 30));
}

void TestScreenConventions::enterWalksTheChainAndWraps()
{
    Sample w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtA->setFocus();
    // Both Return and the keypad Enter key are used on the way through the chain.
    QTest::keyClick(w.txtA, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtB);
    QTest::keyClick(w.txtB, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.txtC);
    QTest::keyClick(w.txtC, Qt::Key_Return);
    // txtC's successor is the repeated txtA, so the walk wraps.
    QCOMPARE(QApplication::focusWidget(), w.txtA);
    // Focus reached through Enter lights the rectangle just as setFocus does.
    QVERIFY(w.effA->isVisible());
    // Tab still follows the tab order, not the chain.
    w.txtC->setFocus();
    QTest::keyClick(w.txtC, Qt::Key_Tab);
    // Any widget but txtA shows that Tab did not follow the Enter chain.
    QVERIFY(QApplication::focusWidget() != w.txtA);
}

void TestScreenConventions::enterChainEndsOnAButton()
{
    Sample w;
    int clicks = 0;
    QObject::connect(w.cmdTrova, &QPushButton::clicked, [&] { ++clicks; });
    // This second chain also starts at txtC; the test expects it to decide where Enter leaves
    // txtC.
    ScreenConventions::installEnterChain({w.txtC, w.cmdTrova});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtC->setFocus();
    QTest::keyClick(w.txtC, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.cmdTrova);
    QCOMPARE(clicks, 0); // Enter in a field never runs the command by itself
}

void TestScreenConventions::hintsAppearAndClear()
{
    Sample w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TestInput::hover(w.cmdTrova);
    QCOMPARE(w.panInfo->text(), QStringLiteral("Trova una scheda."));
    // A text field leaves the hint.
    TestInput::hover(w.txtA);
    QCOMPARE(w.panInfo->text(), QStringLiteral("Trova una scheda."));
    // The panel and the background empty it.
    TestInput::hover(w.panel, QPoint(5, 5));
    QCOMPARE(w.panInfo->text(), QString());
    // Hovering the command again first refills the label, so the next check proves the background
    // clears it rather than it having stayed empty.
    TestInput::hover(w.cmdTrova);
    // (250, 255) is below the panel, which ends at y 210, below the combo box at y 220 to 244, and
    // above the status line at y 270, so the pointer is on bare window background.
    TestInput::hover(&w, QPoint(250, 255));
    QCOMPARE(w.panInfo->text(), QString());
}

void TestScreenConventions::keyFilters_data()
{
    // shown is the field's text after typed has been entered through TestInput.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits keep digits") << int(Filter::Digits) << "3471234567"
                                        << "3471234567";
    QTest::newRow("digits drop letters, space, minus, comma") << int(Filter::Digits) << "3a4 -5,6"
                                                              << "3456";
    QTest::newRow("digits drop accented letters") << int(Filter::Digits) << "1è2€"
                                                  << "12";
    // The comma is kept but the letter and the full stop go: 25,5x0. gives 25,50.
    QTest::newRow("digits and comma") << int(Filter::DigitsAndComma) << "25,5x0."
                                      << "25,50";
}

void TestScreenConventions::keyFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Sample w;
    // Installed before showing, and on txtA only.
    ScreenConventions::installFilter(w.txtA, Filter(filter));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtA->setFocus();
    TestInput::type(w.txtA, typed);
    QCOMPARE(w.txtA->text(), shown);
}

void TestScreenConventions::digitsFilterKeepsEditingKeys()
{
    Sample w;
    ScreenConventions::installFilter(w.txtA, Filter::Digits);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtA->setFocus();
    TestInput::type(w.txtA, QStringLiteral("1234"));
    // Left moves the caret from the end to between 3 and 4, which is where the next two keys act.
    QTest::keyClick(w.txtA, Qt::Key_Left);
    QTest::keyClick(w.txtA, Qt::Key_Backspace); // removes 3
    QCOMPARE(w.txtA->text(), QStringLiteral("124"));
    QTest::keyClick(w.txtA, Qt::Key_Delete); // removes 4
    QCOMPARE(w.txtA->text(), QStringLiteral("12"));
    QTest::keyClick(w.txtA, Qt::Key_Right);
    // Home, Up and Tab are discarded: the caret stays and the focus too.
    const int caret = w.txtA->cursorPosition();
    QTest::keyClick(w.txtA, Qt::Key_Home);
    QTest::keyClick(w.txtA, Qt::Key_Up);
    QCOMPARE(w.txtA->cursorPosition(), caret);
    QTest::keyClick(w.txtA, Qt::Key_Tab);
    // Tab is swallowed too, so focus stays on the field instead of moving on.
    QCOMPARE(QApplication::focusWidget(), w.txtA);
    // Enter still walks the chain.
    QTest::keyClick(w.txtA, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtB);
}

void TestScreenConventions::changeFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // shownWhenSet is the text after setText with the same input, which can differ from typing.
    QTest::addColumn<QString>("shownWhenSet");
    QTest::newRow("upper-trim: three letters and a blank") << int(Filter::UpperTrim) << "abc "
                                                           << "ABC"
                                                           << "ABC";
    QTest::newRow("upper-trim: leading blank") << int(Filter::UpperTrim) << " rs"
                                               << "RS"
                                               << "RS";
    QTest::newRow("upper-trim: accented letters keep case") << int(Filter::UpperTrim) << "àbè"
                                                            << "àBè"
                                                            << "àBè";
    QTest::newRow("upper keeps blanks") << int(Filter::Upper) << "m f "
                                        << "M F "
                                        << "M F ";
    QTest::newRow("trim") << int(Filter::Trim) << " a@b.it "
                          << "a@b.it"
                          << "a@b.it";
    // A blank typed at the end disappears at once, so it cannot be typed between two words.
    QTest::newRow("trim: blank typed at the end") << int(Filter::Trim) << "a b"
                                                  << "ab"
                                                  << "a b";
}

void TestScreenConventions::changeFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, shownWhenSet);
    Sample w;
    ScreenConventions::installFilter(w.txtA, Filter(filter));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtA->setFocus();
    TestInput::type(w.txtA, typed);
    QCOMPARE(w.txtA->text(), shown);
    // A text set by the program is corrected too.
    w.txtA->clear();
    w.txtA->setText(typed);
    QCOMPARE(w.txtA->text(), shownWhenSet);
}

void TestScreenConventions::upperOnKeyRelease()
{
    Sample w;
    // The test expects this filter to act on key release only, so typed text is uppercased while
    // text set by the program is left as it is.
    ScreenConventions::installFilter(w.txtA, Filter::UpperOnKeyRelease);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtA->setFocus();
    TestInput::type(w.txtA, QStringLiteral("ab1"));
    QCOMPARE(w.txtA->text(), QStringLiteral("AB1"));
    w.txtA->setText(QStringLiteral("xy")); // no key released: left as set
    QCOMPARE(w.txtA->text(), QStringLiteral("xy"));
}

void TestScreenConventions::comboBoxFilterAndChain()
{
    Sample w;
    // The filter is installed on the combo box itself; the test expects it to act on the box's
    // editable text.
    ScreenConventions::installFilter(w.cboProv, Filter::UpperTrim, true);
    ScreenConventions::installEnterChain({w.cboProv, w.txtA});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cboProv->setFocus();
    // The third letter is refused by the two-character limit set in the constructor, and the
    // filter uppercases the two that remain.
    TestInput::type(w.cboProv, QStringLiteral("mil"));
    QCOMPARE(w.cboProv->currentText(), QStringLiteral("MI")); // at most two characters
    QTest::keyClick(w.cboProv, Qt::Key_Return);
    // Return in the combo box follows the chain installed above to txtA.
    QCOMPARE(QApplication::focusWidget(), w.txtA);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot in turn.
QTEST_MAIN(TestScreenConventions)
#include "tst_screen_conventions.moc"

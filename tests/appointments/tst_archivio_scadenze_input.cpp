/*
 * Checks the appointment card's keyboard and mouse behaviour with Qt Test: which keys each field
 * takes, how the amount, notice and time selectors are rewritten when focus leaves them, the Enter
 * order, field lengths, hover hints, layout and the help topic. A fresh card is built, shown and
 * made the active window before each test function and destroyed after it, so no state passes
 * between tests. Keys go to whichever widget has focus, and focus moves are what trigger the leave
 * rules. Modal windows such as the calendar or the help are caught by a handler or a timer, read,
 * and closed so the test can go on.
 */
#include "TestSupport.h"

#include "appointments/Archivio_Scadenze.h"
#include "appointments/Calendario.h"
#include "ui/Guida.h"
#include "ui/HelpTexts.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The Enter-key order of the card: txtData ends it.
const char *const Chain[] = {"txtOreApp",   "txtMinutiApp", "txtAvviso", "txtTipologia", "txtCausale",
                             "txtDettagli", "txtContatto",  "txtTel",    "txtCel",       "txtEmail",
                             "txtLuogo",    "txtImporto",   "txtNote",   "txtData"};

// Only QComboBox or QLineEdit controls are passed here; the combo case is tried first and the
// line-edit cast is the fallback.
QString textOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return qobject_cast<QLineEdit *>(w)->text();
}

// setEditText writes into the combo's editable text without choosing a list entry, so a value
// outside the list can be put in.
void setTextOf(QWidget *w, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else
        qobject_cast<QLineEdit *>(w)->setText(text);
}

} // namespace

// The card's typing rules, leave rules, Enter chain, time selectors, hints, layout and help.
class TestArchivioScadenzeInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so each row starts from a
    // newly built card.
    void init();
    void cleanup();

    void keysPerField_data();
    void keysPerField();
    void dateFieldKeys_data();
    void dateFieldKeys();
    void amountWhenLeft_data();
    void amountWhenLeft();
    void erasedNoticeBecomesZeroAndSaves();
    void timeSelectorWhenLeft_data();
    void timeSelectorWhenLeft();
    void timeSelectorLists();
    void enterChain();
    void maximumLengths_data();
    void maximumLengths();
    void hoverHints();
    void layoutColumnAndCaptions();
    void helpTopic();

private:
    // Finds a child of the card by object name; the result is null when no child has that name.
    QWidget *control(const QString &name) const { return m_card->findChild<QWidget *>(name); }
    // Created before the card, so the card is built while this folder exists.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Counts the messages the card reports; tests compare its count to tell whether anything was
    // announced or saved.
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<TfrmArchivio_Scadenze> m_card;
};

void TestArchivioScadenzeInput::init()
{
    // The folder and the log come first because the card is constructed after them and may need
    // both while starting.
    m_folder = std::make_unique<TempProgramFolder>();
    m_log = std::make_unique<MessageLog>();
    m_card = std::make_unique<TfrmArchivio_Scadenze>();
    m_card->show();
    // The window must be active for setFocus and keys sent to the focus widget to work, and the
    // wait makes sure it is before the test starts.
    QApplication::setActiveWindow(m_card.get());
    QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
}

void TestArchivioScadenzeInput::cleanup()
{
    // Teardown runs in reverse order of creation, so the card goes before the log and the folder
    // it may still use.
    m_card.reset();
    m_log.reset();
    m_folder.reset();
}

// Each row starts a field with a text, types characters with the caret at the end, optionally
// presses one key, then checks the text and the focus owner.
void TestArchivioScadenzeInput::keysPerField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed"); // characters typed, then `key` if any
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("focus"); // where the focus is afterwards
    // The notice field keeps digits only: the letter is refused and the start text "1" stays as it
    // was.
    QTest::newRow("notice: a letter") << "txtAvviso"
                                      << "1"
                                      << "a" << 0 << "1"
                                      << "txtAvviso";
    QTest::newRow("notice: a comma") << "txtAvviso"
                                     << "1"
                                     << "," << 0 << "1"
                                     << "txtAvviso";
    QTest::newRow("notice: digits") << "txtAvviso"
                                    << ""
                                    << "15" << 0 << "15"
                                    << "txtAvviso";
    // Tab does not move on from the notice field; focus stays where it was.
    QTest::newRow("notice: Tab") << "txtAvviso"
                                 << "2"
                                 << "" << int(Qt::Key_Tab) << "2"
                                 << "txtAvviso";
    // Backspace removes the last character, so "27" becomes "2".
    QTest::newRow("notice: Backspace") << "txtAvviso"
                                       << "27"
                                       << "" << int(Qt::Key_Backspace) << "2"
                                       << "txtAvviso";
    // The mobile field drops letters, blanks, plus and minus: "33a3 +-12" keeps only its digits,
    // giving "33312".
    QTest::newRow("mobile: letters, blank, plus, minus") << "txtCel"
                                                         << ""
                                                         << "33a3 +-12" << 0 << "33312"
                                                         << "txtCel";
    QTest::newRow("mobile: Up") << "txtCel"
                                << "333"
                                << "" << int(Qt::Key_Up) << "333"
                                << "txtCel";
    // The amount field takes a comma as the decimal sign.
    QTest::newRow("amount: a comma") << "txtImporto"
                                     << ""
                                     << "12,5" << 0 << "12,5"
                                     << "txtImporto";
    // Letters, blanks and points are dropped from the amount: "1a 2.5" leaves "125".
    QTest::newRow("amount: a letter, a blank, a point") << "txtImporto"
                                                        << ""
                                                        << "1a 2.5" << 0 << "125"
                                                        << "txtImporto";
    QTest::newRow("amount: Tab") << "txtImporto"
                                 << "7"
                                 << "" << int(Qt::Key_Tab) << "7"
                                 << "txtImporto";
    // Typing into the hour selector changes nothing: "00" stays.
    QTest::newRow("hour: a digit") << "txtOreApp"
                                   << "00"
                                   << "7" << 0 << "00"
                                   << "txtOreApp";
    // The arrow keys do not step through the time list either.
    QTest::newRow("hour: Down") << "txtOreApp"
                                << "00"
                                << "" << int(Qt::Key_Down) << "00"
                                << "txtOreApp";
    QTest::newRow("minutes: Up") << "txtMinutiApp"
                                 << "00"
                                 << "" << int(Qt::Key_Up) << "00"
                                 << "txtMinutiApp";
    // Backspace is refused in the minutes selector, and Tab keeps focus on it.
    QTest::newRow("minutes: Backspace") << "txtMinutiApp"
                                        << "30"
                                        << "" << int(Qt::Key_Backspace) << "30"
                                        << "txtMinutiApp";
    QTest::newRow("minutes: Tab") << "txtMinutiApp"
                                  << "30"
                                  << "" << int(Qt::Key_Tab) << "30"
                                  << "txtMinutiApp";
    // A blank in the e-mail field is removed as it is typed, whether it comes at the end or at the
    // start.
    QTest::newRow("e-mail: a trailing blank goes at once") << "txtEmail"
                                                           << ""
                                                           << "anna@example.it " << 0 << "anna@example.it"
                                                           << "txtEmail";
    QTest::newRow("e-mail: leading blanks go") << "txtEmail"
                                               << ""
                                               << "  a@b.it" << 0 << "a@b.it"
                                               << "txtEmail";
    // The telephone and note fields take any character, blanks included.
    QTest::newRow("telephone: free") << "txtTel"
                                     << ""
                                     << "+39 0547-12" << 0 << "+39 0547-12"
                                     << "txtTel";
    QTest::newRow("notes: free, blanks kept") << "txtNote"
                                              << ""
                                              << " Castano " << 0 << " Castano "
                                              << "txtNote";
}

// Besides the text and the focus, every row checks that no modal window is left open and that no
// message was logged.
void TestArchivioScadenzeInput::keysPerField()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(QString, focus);
    QWidget *w = control(field);
    setTextOf(w, start);
    w->setFocus();
    // The caret goes to the end without selecting, so the typed characters are appended to the
    // start text and do not replace it.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->end(false);
    TestInput::type(m_card.get(), typed);
    // A key of 0 means no extra key; otherwise the key goes to the widget holding focus after
    // typing.
    if (key)
        TestInput::key(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(textOf(w), shown);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_log->count(), 0);
}

// The date field is only filled by import: Backspace and Delete empty it, most other keys open the
// calendar, and after a cancel the text is unchanged.
void TestArchivioScadenzeInput::dateFieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // the key's text
    QTest::addColumn<bool>("opensImport");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Backspace empties") << int(Qt::Key_Backspace) << "" << false << "";
    QTest::newRow("Delete empties") << int(Qt::Key_Delete) << "" << false << "";
    QTest::newRow("a letter") << int(Qt::Key_R) << "r" << true << "07/03/2025";
    QTest::newRow("a digit") << int(Qt::Key_1) << "1" << true << "07/03/2025";
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << true << "07/03/2025";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "\t" << true << "07/03/2025";
    QTest::newRow("Left") << int(Qt::Key_Left) << "" << true << "07/03/2025";
    // Shift alone is half of a capital letter: the letter opens the import, not the Shift.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << false << "07/03/2025";
}

// Events are built by hand so each row's key code and key text reach the field exactly as given.
void TestArchivioScadenzeInput::dateFieldKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, opensImport);
    QFETCH(QString, shown);
    TfrmArchivio_Scadenze &c = *m_card;
    c.txtData->setText(QStringLiteral("07/03/2025"));
    c.txtData->setFocus();
    // Whatever window opens is seen and closed a moment later; the look happens within this test
    // whether a window opened or not.
    QString opened;
    // The timer is armed before the key: if the calendar opens, its modal loop still runs this
    // check and the cancel. The card as context drops the timer if the card is gone.
    QTimer::singleShot(100, &c, [&opened] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            opened = d->objectName();
            if (auto *cal = qobject_cast<TfrmCalendario *>(d))
                cal->btnAnnulla->click();
        }
    });
    // Press and release are both sent, so the field sees a whole keystroke whichever of the two it
    // reacts to.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(c.txtData, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(c.txtData, &release);
    // 200 ms is longer than the 100 ms timer, so the look has happened before the checks below.
    QTest::qWait(200);
    QCOMPARE(opened, opensImport ? QStringLiteral("TfrmCalendario") : QString());
    QCOMPARE(c.txtData->text(), shown);
    QVERIFY(!QApplication::activeModalWidget());
    // Whatever the key, the date field stays read-only.
    QVERIFY(c.txtData->isReadOnly());
}

// On leaving, the amount gets two decimals with a comma and no leading zeros; the third decimal
// rounds half up, so "0,125" gives "0,13" and "3,999" carries to "4,00". Only the third decimal
// counts: "12,3449" gives "12,34". Text that is not a number gives "0,00".
void TestArchivioScadenzeInput::amountWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("7") << "7"
                       << "7,00";
    QTest::newRow("007") << "007"
                         << "7,00";
    QTest::newRow(",5") << ",5"
                        << "0,50";
    QTest::newRow("0,5") << "0,5"
                         << "0,50";
    QTest::newRow("0,125 halves upwards") << "0,125"
                                          << "0,13";
    QTest::newRow("12,3449") << "12,3449"
                             << "12,34";
    QTest::newRow("3,999") << "3,999"
                           << "4,00";
    QTest::newRow("1250") << "1250"
                          << "1250,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("a lone comma") << ","
                                  << "0,00";
    QTest::newRow("empty") << ""
                           << "0,00";
}

// The text stays as typed until Enter moves focus to the notes field, which is the next in Chain;
// leaving the field is what rewrites it.
void TestArchivioScadenzeInput::amountWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TfrmArchivio_Scadenze &c = *m_card;
    c.txtImporto->setFocus();
    c.txtImporto->clear();
    TestInput::type(&c, typed);
    QCOMPARE(c.txtImporto->text(), typed); // nothing changes while typing
    TestInput::key(c.txtImporto, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c.txtNote);
    QCOMPARE(c.txtImporto->text(), shown);

    // Blanks that came with a loaded card are left the same way.
    c.txtImporto->setFocus();
    // setText goes around the key filter, so the blanks really reach the field; moving focus away
    // then turns them into "0,00".
    c.txtImporto->setText(QStringLiteral("   "));
    c.txtNote->setFocus();
    QCOMPARE(c.txtImporto->text(), QStringLiteral("0,00"));
}

// Date, reason, contact and mobile are filled so the save in this test is accepted and logs its
// single insertion message.
void TestArchivioScadenzeInput::erasedNoticeBecomesZeroAndSaves()
{
    TfrmArchivio_Scadenze &c = *m_card;
    c.txtData->setText(QStringLiteral("07/03/2025"));
    c.txtCausale->setText(QStringLiteral("Piega"));
    c.txtContatto->setText(QStringLiteral("Neri Luca"));
    c.txtCel->setText(QStringLiteral("3331234567"));
    c.txtAvviso->setFocus();
    c.txtAvviso->end(false);
    // One Backspace on the one-digit default empties the field.
    TestInput::key(c.txtAvviso, Qt::Key_Backspace);
    QVERIFY(c.txtAvviso->text().isEmpty());
    // Leaving by the click on Save is enough.
    QTest::mouseClick(c.cmdSalva, Qt::LeftButton);
    // The notice is already "0" after the click, so the empty field became zero when focus left
    // it, before the card was saved.
    QCOMPARE(c.txtAvviso->text(), QStringLiteral("0"));
    QCOMPARE(m_log->count(), 1);
    QCOMPARE(m_log->last().text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

// On leaving, a time selector keeps only two-digit values within 00 to 23 for hours or 00 to 59
// for minutes; anything else, a single digit such as "9" included, is emptied.
void TestArchivioScadenzeInput::timeSelectorWhenLeft_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hour 09 stays") << "txtOreApp"
                                   << "09"
                                   << "09";
    QTest::newRow("hour 23 stays") << "txtOreApp"
                                   << "23"
                                   << "23";
    QTest::newRow("hour 24 emptied") << "txtOreApp"
                                     << "24"
                                     << "";
    QTest::newRow("hour of one digit emptied") << "txtOreApp"
                                               << "9"
                                               << "";
    QTest::newRow("minutes 59 stay") << "txtMinutiApp"
                                     << "59"
                                     << "59";
    QTest::newRow("minutes 60 emptied") << "txtMinutiApp"
                                        << "60"
                                        << "";
    QTest::newRow("minutes of letters emptied") << "txtMinutiApp"
                                                << "ab"
                                                << "";
}

void TestArchivioScadenzeInput::timeSelectorWhenLeft()
{
    QFETCH(QString, selector);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The text is written straight into the editable combo, and the focus move to the notes field
    // is what runs the check.
    auto *combo = m_card->findChild<QComboBox *>(selector);
    combo->setFocus();
    combo->setEditText(text);
    m_card->txtNote->setFocus();
    QCOMPARE(combo->currentText(), shown);
}

// Both lists hold every value zero-padded to two digits: the arguments pad 7 to "07", giving 24
// hour and 60 minute entries.
void TestArchivioScadenzeInput::timeSelectorLists()
{
    TfrmArchivio_Scadenze &c = *m_card;
    for (auto [combo, last] : {std::pair{c.txtOreApp, 23}, std::pair{c.txtMinutiApp, 59}}) {
        QCOMPARE(combo->count(), last + 1);
        for (int i = 0; i <= last; ++i)
            QCOMPARE(combo->itemText(i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        // An entry picked from the list stays as text; coming back to the field marks no entry.
        combo->setCurrentIndex(9);
        QCOMPARE(combo->currentText(), QStringLiteral("09"));
        c.txtNote->setFocus();
        combo->setFocus();
        // Coming back leaves no index chosen, but the text stays.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("09"));
        // Enter moves on and adds nothing to the list.
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(combo->count(), last + 1);
        QCOMPARE(combo->currentText(), QStringLiteral("09"));
    }
}

// The handler records the name of any modal window and cancels the calendar, so an opened import
// neither blocks the chain nor goes unnoticed.
void TestArchivioScadenzeInput::enterChain()
{
    TfrmArchivio_Scadenze &c = *m_card;
    c.txtOreApp->setFocus();
    QString opened;
    TestInput::whenModal([&](QWidget *d) {
        opened = d->objectName();
        if (auto *cal = qobject_cast<TfrmCalendario *>(d))
            cal->btnAnnulla->click();
    });
    // The loop starts at 1 because focus already sits on Chain[0]; its thirteen Enters end on
    // txtData.
    for (int i = 1; i < int(std::size(Chain)); ++i) {
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(QApplication::focusWidget() == control(QLatin1String(Chain[i])), Chain[i]);
    }
    // Enter in txtNote reached txtData without opening the date import; Enter in txtData opens it.
    QTest::qWait(50);
    QVERIFY(opened.isEmpty());
    TestInput::key(c.txtData, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("TfrmCalendario"));
    // The fulfilled box is not in the chain, and Enter saves nothing.
    QCOMPARE(m_log->count(), 0);
}

// The row tag is the field name itself.
void TestArchivioScadenzeInput::maximumLengths_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    const QList<QPair<const char *, int>> lengths = {
        {"txtOreApp", 2},    {"txtMinutiApp", 2},  {"txtAvviso", 3},    {"txtTipologia", 50},
        {"txtCausale", 250}, {"txtDettagli", 250}, {"txtContatto", 50}, {"txtTel", 30},
        {"txtCel", 30},      {"txtEmail", 50},     {"txtLuogo", 250},   {"txtImporto", 15},
        {"txtNote", 250},    {"txtData", 10}};
    for (const auto &[name, length] : lengths)
        QTest::newRow(name) << QString::fromLatin1(name) << length;
}

// For a time selector the limit sits on the combo's own line edit.
void TestArchivioScadenzeInput::maximumLengths()
{
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    QWidget *w = control(field);
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    QVERIFY(edit);
    // The record field's size: one character more cannot be put in.
    edit->setText(QString(maxLength + 1, QLatin1Char('7')));
    QCOMPARE(edit->text().size(), maxLength);
}

// Hovering a command or check box puts its hint in panInfo; hovering a text field keeps the last
// hint.
void TestArchivioScadenzeInput::hoverHints()
{
    const QList<QPair<const char *, QString>> hints = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda corrente."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdAssolti", "Visualizza il riepilogo degli impegni assolti."},
        {"cmdDaAssolvere", "Visualizza il riepilogo degli impegni da assolvere, sia scaduti che non."},
        {"cmdScaduti", "Visualizza il riepilogo degli impegni scaduti e non assolti."},
        {"cmdEsporta", "Esporta l'archivio in un file di Excel."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"impData", "Importa la data dal calendario."},
        {"impContatto", "Importa i dati dall'archivio anagrafico dei clienti."},
        {"btnWhatsApp", "Invia conferma appuntamento al cliente tramite WhatsApp."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
        {"chkOttemperata",
         QStringLiteral("Spunta questa casella per indicare che l'impegno è stato assolto.")},
    };
    // A separate card built just for this check shows the starting message before anything has
    // been hovered.
    QCOMPARE(TfrmArchivio_Scadenze().panInfo->text(),
             QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QLabel *panInfo = m_card->panInfo;
    for (const auto &[name, text] : hints) {
        QWidget *w = control(QLatin1String(name));
        QVERIFY2(w, name);
        TestInput::hover(w);
        QCOMPARE(panInfo->text(), text);
        // A text field leaves the hint where it is.
        TestInput::hover(m_card->txtCausale);
        QCOMPARE(panInfo->text(), text);
    }
    // The background (the content that fills the window), the section frames and pictures and
    // lblPosizione empty it.
    QWidget *background = m_card->findChild<QWidget *>(QStringLiteral("panSchermo"));
    QVERIFY(background);
    for (QWidget *w :
         std::initializer_list<QWidget *>{background, m_card->panAppuntamento, m_card->panPagamento,
                                          m_card->imgCliente, m_card->lblPosizione}) {
        // Save is hovered first so the panel holds a hint, otherwise an empty panel would prove
        // nothing.
        TestInput::hover(m_card->cmdSalva);
        QVERIFY(!panInfo->text().isEmpty());
        // The point (1, 1) lies just inside the widget's corner, so the hover lands on that widget
        // itself.
        TestInput::hover(w, QPoint(1, 1));
        QVERIFY2(panInfo->text().isEmpty(), qPrintable(w->objectName()));
    }
}

// Checks the title, the order and alignment of the command column and browse bar, the side
// commands, field alignments, the captions and that no placed controls overlap.
void TestArchivioScadenzeInput::layoutColumnAndCaptions()
{
    TfrmArchivio_Scadenze &c = *m_card;
    QCOMPARE(c.windowTitle(), QStringLiteral(" Tressaro 3.0 - Schedario Appuntamenti"));
    // Each widget's origin is mapped into card coordinates, so controls inside different frames
    // can be compared.
    const auto at = [&c](const QWidget *w) { return w->mapTo(&c, QPoint(0, 0)); };
    // The command column, top to bottom, all at one left edge.
    const char *const column[] = {"cmdNuovo",     "cmdDuplica", "cmdSalva",   "cmdTrova",
                                  "cmdAnteprima", "cmdStampa",  "cmdAssolti", "cmdDaAssolvere",
                                  "cmdScaduti",   "cmdEsporta", "cmdGuida",   "cmdEsci"};
    // Starting below zero lets the first command pass; each command after it must lie strictly
    // lower.
    int y = -1;
    for (const char *name : column) {
        auto *command = c.findChild<TPictureCommand *>(QLatin1String(name));
        QVERIFY2(command, name);
        QVERIFY2(at(command).y() > y, name);
        QCOMPARE(at(command).x(), at(c.cmdNuovo).x());
        y = at(command).y();
    }
    // The browse bar below it: first, previous, position, next, last from left to right.
    const QList<QWidget *> bar{c.cmdPrimo, c.cmdIndietro, c.lblPosizione, c.cmdAvanti, c.cmdUltimo};
    for (int i = 1; i < bar.size(); ++i)
        QVERIFY(at(bar.at(i)).x() > at(bar.at(i - 1)).x());
    // The whole browse bar lies below the last command of the column.
    QVERIFY(at(c.cmdPrimo).y() > y);
    // The side commands right of their fields, on their row.
    for (auto [command, field] : {std::pair<QWidget *, QWidget *>{c.impData, c.txtData},
                                  {c.impContatto, c.txtContatto},
                                  {c.btnWhatsApp, c.txtCel},
                                  {c.btnEmail, c.txtEmail}}) {
        // The command starts past the field's right edge.
        QVERIFY2(at(command).x() > at(field).x() + field->width(), qPrintable(command->objectName()));
        // Vertical centres may differ by at most 3 pixels, so command and field count as one row.
        QVERIFY(qAbs(at(command).y() + command->height() / 2 - at(field).y() - field->height() / 2) < 4);
    }
    QVERIFY(!c.lblOra->isVisible());
    QCOMPARE(c.chkOttemperata->text(), QStringLiteral("Impegno assolto"));
    // Only the horizontal part of the alignment is compared.
    QCOMPARE(c.txtData->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(c.txtAvviso->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(c.txtImporto->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Captions above the fields.
    const QList<QPair<const char *, QString>> captions = {
        {"titData", "Data appuntamento:"}, {"titOreApp", "Ore:"},
        {"titMinutiApp", "Minuti:"},       {"titAvviso", "Giorni di preavviso:"},
        {"titTipologia", "Parrucchiere:"}, {"titCausale", "Trattamenti richiesti:"},
        {"titDettagli", "Dettagli:"},      {"titContatto", "Cognome e nome:"},
        {"titTel", "Telefono:"},           {"titCel", "Cellulare:"},
        {"titEmail", "E-mail:"},           {"titLuogo", QStringLiteral("Modalità di pagamento:")},
        {"titImporto", "Importo:"},        {"titNote", "Note"}};
    for (const auto &[name, text] : captions) {
        auto *l = c.findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(l, name);
        QCOMPARE(l->text(), text);
        // Caption and field names share their tail: "titOreApp" minus its first three letters is
        // "OreApp", giving "txtOreApp".
        QWidget *field = control(QStringLiteral("txt") + QLatin1String(name).mid(3));
        // The caption's bottom edge may touch, but not pass, the field's top edge.
        QVERIFY(at(l).y() + l->height() <= at(field).y());
        // The caption is not cut.
        QVERIFY2(l->fontMetrics().horizontalAdvance(text) <= l->width(), name);
    }
    // Fields and commands do not overlap each other.
    QList<QWidget *> placed;
    // The 14 Chain controls plus 6 others give 20 widgets and 190 pairs to check. QRect's right
    // edge is left plus width minus one, so controls that only touch do not count as overlapping.
    for (const char *name : Chain)
        placed << control(QLatin1String(name));
    placed << c.chkOttemperata << c.impData << c.impContatto << c.btnWhatsApp << c.btnEmail << c.cmdNuovo;
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!QRect(at(placed.at(i)), placed.at(i)->size())
                          .intersects(QRect(at(placed.at(j)), placed.at(j)->size())),
                     qPrintable(placed.at(i)->objectName() + QLatin1Char('/') + placed.at(j)->objectName()));
}

// Any modal window other than the help is ignored; the help's title and body are read before it is
// closed.
void TestArchivioScadenzeInput::helpTopic()
{
    QString title, body;
    TestInput::whenModal([&](QWidget *dialog) {
        auto *guida = qobject_cast<TfrmGuida *>(dialog);
        if (!guida)
            return;
        title = guida->lblTitolo->text();
        body = guida->txtGuida->toPlainText();
        guida->btnChiudi->click();
    });
    QTest::mouseClick(m_card->cmdGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("App Schedario Appuntamenti"));
    // Each subject of the card has its place in the body.
    for (const char *subject : {"Agenda",
                                "imminenti",
                                "Salva",
                                "obbligatori",
                                "cellulare",
                                "trattamenti richiesti",
                                "archivio anagrafico",
                                "quanti appuntamenti",
                                "Duplica",
                                "WhatsApp",
                                "più criteri",
                                "stampare",
                                "preavviso",
                                "sonoro",
                                "Impegno assolto",
                                "Assolti",
                                "Da assolvere",
                                "Scaduti",
                                "doppio clic",
                                "Anteprima",
                                "Excel"})
        QVERIFY2(body.contains(QString::fromUtf8(subject)), subject);
    // The help body found under this title must have at least eight paragraphs, split on blank
    // lines made of CR LF pairs.
    QVERIFY(HelpTexts::body(title).split(QStringLiteral("\r\n\r\n")).size() >= 8);
}

// QTEST_MAIN creates the application object and runs every private slot as a test; the moc include
// is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestArchivioScadenzeInput)
#include "tst_archivio_scadenze_input.moc"

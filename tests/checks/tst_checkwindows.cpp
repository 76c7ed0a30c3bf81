/*
 * Drives the four check dialogs through real, shown windows and compares their looks, focus
 * handling, typing filters and reported messages against fixed expectations. Each test builds a
 * tool from its key with makeTool and shows it with showTool, so that focus has settled. It then
 * finds the dialog's input line with fieldOf and types, sets text, clicks or presses keys. A
 * MessageLog declared at the top of a test is read afterwards for the count, kind and text of the
 * messages raised, so it must exist before the dialog acts. Data rows carry the tool key, so one
 * slot covers every dialog.
 */
#include "TestSupport.h"

#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

// Registers the message kind with the meta-type system so it can be a QTest data column in
// verdicts_data and be read back with QFETCH in verdicts.
Q_DECLARE_METATYPE(Messages::Kind)

namespace {

// Any key other than the first three gives the IBAN dialog, so a mistyped key in a data row still
// runs against a tool. Each dialog has no parent and belongs to the returned pointer, so it is
// destroyed when the test returns.
std::unique_ptr<TCheckDialog> makeTool(const QString &tool)
{
    if (tool == QLatin1String("codfisc"))
        return std::make_unique<TfrmCodFisc>(nullptr);
    if (tool == QLatin1String("partitaiva"))
        return std::make_unique<TfrmPartitaIva>(nullptr);
    if (tool == QLatin1String("carta"))
        return std::make_unique<TfrmCarta>(nullptr);
    return std::make_unique<TfrmIban>(nullptr);
}

// Tries the four field names in turn and returns the first line edit found, or null when none
// matches. Only windowsAsDescribed checks the result before using it.
QLineEdit *fieldOf(TCheckDialog *dlg)
{
    for (const char *name : {"txtCodFisc", "txtPartitaIva", "txtNumero", "txtIban"})
        if (auto *f = dlg->findChild<QLineEdit *>(QLatin1String(name)))
            return f;
    return nullptr;
}

// Shows the tool as the card does (non-modally here, so that the test keeps the hand) and waits
// until it has the focus.
bool showTool(TCheckDialog *dlg)
{
    // The explicit activation and the wait make the focus assertions in later tests hold.
    // qWaitForWindowActive returns false on timeout, and every caller wraps this in QVERIFY.
    dlg->show();
    QApplication::setActiveWindow(dlg);
    return QTest::qWaitForWindowActive(dlg);
}

// The blank line that the partita IVA and card messages put between the verdict sentence and the
// detail sentence.
const QString CrLf2 = QStringLiteral("\r\n\r\n");

} // namespace

// Widget-level tests of the check tools. They need a GUI application, unlike the rule tests, which
// run without one.
class TestCheckWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsAsDescribed_data();
    void windowsAsDescribed();
    void verdicts_data();
    void verdicts();
    void enterMovesToControllaWhichChecks_data();
    void enterMovesToControllaWhichChecks();
    void chiudiClosesWithoutMessage();
    void typingFilters_data();
    void typingFilters();
    void longerCompanyCodeIsNotCut();
};

// Columns: tool key, expected object name, window caption (with its leading blank), title label,
// field name, and the longest value the field must show.
void TestCheckWindows::windowsAsDescribed_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxChars");
    // The lengths 16, 11, 30 and 27 are the same limits at which typingFilters cuts typed text,
    // e.g. the 17th fiscal code character is dropped.
    QTest::newRow("codfisc") << "codfisc" << "TfrmCodFisc" << " Controllo codice fiscale"
                             << "Immettere il codice fiscale e premere il pulsante di controllo."
                             << "txtCodFisc" << 16;
    QTest::newRow("partitaiva") << "partitaiva" << "TfrmPartitaIva" << " Controllo partita IVA"
                                << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                                << "txtPartitaIva" << 11;
    QTest::newRow("carta") << "carta" << "TfrmCarta" << " Controllo carta di credito"
                           << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                           << "txtNumero" << 30;
    QTest::newRow("iban") << "iban" << "TfrmIban" << " Controllo IBAN"
                          << "Immettere l'IBAN e premere il pulsante di controllo."
                          << "txtIban" << 27;
}

void TestCheckWindows::windowsAsDescribed()
{
    QFETCH(QString, tool);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, field);
    auto dlg = makeTool(tool);
    // lblTitolo, btnControlla and btnChiudi are reached through the common TCheckDialog pointer,
    // so every tool exposes the same title and two buttons.
    QCOMPARE(dlg->objectName(), className);
    QCOMPARE(dlg->windowTitle(), caption);
    QCOMPARE(dlg->lblTitolo->text(), title);
    QCOMPARE(dlg->btnControlla->text(), QStringLiteral("Controlla"));
    QCOMPARE(dlg->btnChiudi->text(), QStringLiteral("Chiudi"));
    QLineEdit *f = fieldOf(dlg.get());
    QVERIFY(f);
    QCOMPARE(f->objectName(), field);
    // The field is expected in bold 20-point Courier New.
    QCOMPARE(f->font().pointSize(), 20);
    QVERIFY(f->font().bold());
    QCOMPARE(f->font().family(), QStringLiteral("Courier New"));
    // Showing puts the focus in the field.
    QVERIFY(showTool(dlg.get()));
    QCOMPARE(QApplication::focusWidget(), f);
    // The longest value shows whole, without scrolling inside the field.
    QFETCH(int, maxChars);
    // Builds a style option from the field and asks its style for the rectangle inside the frame
    // where text is drawn. This gives the usable width for the current style.
    QStyleOptionFrame option;
    option.initFrom(f);
    const QRect text = f->style()->subElementRect(QStyle::SE_LineEditContents, &option, f);
    const int margins = 2 * 2; // the line edit's own margin on each side of its text
    // A run of maxChars eights stands for the longest value, e.g. 27 characters for the IBAN. It
    // must fit in the contents width less 4 pixels of margin.
    QVERIFY2(f->fontMetrics().horizontalAdvance(QString(maxChars, QLatin1Char('8'))) <=
                 text.width() - margins,
             "the longest value is cut");
}

// closes says whether the dialog hides after its message. It hides after a verdict of valid or
// wrong, and it stays open after a length or empty-field warning.
void TestCheckWindows::verdicts_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Messages::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    const auto W = Messages::Kind::Warning, I = Messages::Kind::Information;

    const QString cfLength =
        QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri "
                       "alfanumerici.");
    QTest::newRow("cf valid") << "codfisc"
                              << "AAAAAA00A00A000I" << I
                              << QStringLiteral("Il codice fiscale digitato è VALIDO.") << true;
    QTest::newRow("cf wrong") << "codfisc"
                              << "AAAAAA00A00A000J" << W
                              << QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.") << true;
    // The inner blank keeps the length at 16, so the verdict is wrong rather than a length
    // warning.
    QTest::newRow("cf no value") << "codfisc"
                                 << "RSSMRA80 01H501U" << W
                                 << QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.")
                                 << true;
    // Length warnings keep the dialog open; the empty field gives the same wording as 15
    // characters.
    QTest::newRow("cf 15") << "codfisc"
                           << "AAAAAA00A00A000" << W << cfLength << false;
    QTest::newRow("cf empty") << "codfisc"
                              << "" << W << cfLength << false;

    const QString ivaValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.") + CrLf2;
    const QString ivaWrong =
        QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + CrLf2 +
        QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio "
                       "IVA che lo ha rilasciato.");
    // The office is taken from the eighth to tenth digits. 78778930012 gives 001, which vatOffice
    // maps to Torino. The two rows after it give 120 and 121.
    QTest::newRow("iva Torino") << "partitaiva"
                                << "78778930012" << I
                                << ivaValid +
                                       QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di "
                                                      "Torino.")
                                << true;
    QTest::newRow("iva 120") << "partitaiva"
                             << "66619341200" << I
                             << ivaValid +
                                    QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di "
                                                   "Bologna 2.")
                             << true;
    QTest::newRow("iva 121") << "partitaiva"
                             << "51450611218" << I
                             << ivaValid +
                                    QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di "
                                                   "Napoli 2.")
                             << true;
    // A valid number whose office code 000 matches no office is still informational and closes.
    QTest::newRow("iva unknown office") << "partitaiva"
        << "00000000000" << I
        << ivaValid + QStringLiteral("Il codice 000 dell'Ufficio IVA che lo ha "
                                     "rilasciato non corrisponde a nessun "
                                     "ufficio noto.")
        << true;
    QTest::newRow("iva wrong") << "partitaiva"
                               << "78778930015" << W << ivaWrong << true;
    // setText skips the typing filter, which drops letters. An 11-character text with a letter
    // therefore reaches the check and is wrong, not of wrong length.
    QTest::newRow("iva letter from the card") << "partitaiva"
                                              << "7877893001A" << W << ivaWrong << true;
    // Ten digits give the length warning and leave the dialog open.
    QTest::newRow("iva 10 digits") << "partitaiva"
                                   << "7877893001" << W
                                   << QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 "
                                                     "caratteri numerici.")
                                   << false;

    const QString cardWrong =
        QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + CrLf2 +
        QStringLiteral("Non è quindi possibile fornire informazioni relative al tipo di "
                       "carta di credito.");
    // The valid message repeats the number exactly as entered, blanks included, as the grouped row
    // shows.
    auto cardValid = [](const QString &n, const QString &type) {
        return QStringLiteral("Il numero di carta di credito ") + n + QStringLiteral(" risulta valido.") +
               CrLf2 + QStringLiteral("La carta di credito è del tipo ") + type + QLatin1Char('.');
    };
    QTest::newRow("card visa") << "carta"
                               << "4111111111111111" << I
                               << cardValid(QStringLiteral("4111111111111111"), QStringLiteral("Visa"))
                               << true;
    QTest::newRow("card grouped") << "carta"
                                  << "4111 1111 1111 1111" << I
                                  << cardValid(QStringLiteral("4111 1111 1111 1111"), QStringLiteral("Visa"))
                                  << true;
    QTest::newRow("card amex") << "carta"
                               << "378282246310005" << I
                               << cardValid(QStringLiteral("378282246310005"),
                                            QStringLiteral("American Express"))
                               << true;
    QTest::newRow("card diners") << "carta"
                                 << "30569309025904" << I
                                 << cardValid(QStringLiteral("30569309025904"),
                                              QStringLiteral("Diner's Club / Carte Blanche"))
                                 << true;
    // Prefix 32 passes the check digit but names no type. The verdict stays informational, with an
    // "unrecognised type" sentence.
    QTest::newRow("card 32") << "carta"
                             << "3220171851337425" << I
                             << QStringLiteral(
                                    "Il numero di carta di credito 3220171851337425 risulta valido.") +
                                    CrLf2 +
                                    QStringLiteral("Il tipo di carta di credito non è stato riconosciuto.")
                             << true;
    QTest::newRow("card wrong") << "carta"
                                << "4111111111111112" << W << cardWrong << true;
    // These pass the check digit, but cardClass gives 5 for the leading 7 and 0 for the leading 2.
    // The dialog reports both as wrong.
    QTest::newRow("card 7") << "carta"
                            << "7058107586470311" << W << cardWrong << true;
    QTest::newRow("card 2") << "carta"
                            << "2221000000000009" << W << cardWrong << true;
    // An empty field gets its own prompt instead of a verdict, and the dialog stays open.
    QTest::newRow("card empty") << "carta"
                                << "" << W
                                << QStringLiteral(
                                       "Attenzione: immettere il numero di carta di credito prima di "
                                       "premere il pulsante di controllo.")
                                << false;

    QTest::newRow("iban valid") << "iban"
                                << "IT83A0000000000000000000000" << I
                                << QStringLiteral("L'IBAN digitato è VALIDO.") << true;
    QTest::newRow("iban wrong") << "iban"
                                << "IT83A0000000000000000000001" << W
                                << QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!") << true;
    // A 22-character IBAN of another country gets the length warning, since the dialog requires
    // exactly 27 characters.
    QTest::newRow("iban 22") << "iban"
                             << "GB82WEST12345698765432" << W
                             << QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                                               "alfanumerici.")
                             << false;
    // Brought from the card in groups: the text stays whole and is too long, instead of being cut to
    // 27 characters and checked.
    QTest::newRow("iban grouped") << "iban"
                                  << "IT83 A000 0000 0000 0000 0000 000" << W
                                  << QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                                                    "alfanumerici.")
                                  << false;
}

void TestCheckWindows::verdicts()
{
    QFETCH(QString, tool);
    QFETCH(QString, text);
    QFETCH(Messages::Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    // Declared before the dialog is built, so every message raised during the test is recorded.
    MessageLog log;
    auto dlg = makeTool(tool);
    QVERIFY(showTool(dlg.get()));
    QLineEdit *f = fieldOf(dlg.get());
    f->setText(text);
    // Focus goes to the button first, as a user's click would leave it, before the click is
    // simulated.
    dlg->btnControlla->setFocus();
    QTest::mouseClick(dlg->btnControlla, Qt::LeftButton);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, kind);
    QCOMPARE(log.last().text, message);
    // A verdict hides the dialog and accepts it. A warning keeps it visible with the focus back in
    // the field and the text untouched.
    QCOMPARE(dlg->isVisible(), !closes);
    if (closes) {
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(QApplication::focusWidget(), f);
        QCOMPARE(f->text(), text); // the warning leaves the text for correcting
    }
}

// Every typed value is valid, so the only message expected is informational.
void TestCheckWindows::enterMovesToControllaWhichChecks_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("typed");
    QTest::newRow("codfisc") << "codfisc" << "AAAAAA00A00A000I";
    QTest::newRow("partitaiva") << "partitaiva" << "00000000000";
    QTest::newRow("carta") << "carta" << "4111111111111111";
    QTest::newRow("iban") << "iban" << "IT83A0000000000000000000000";
}

void TestCheckWindows::enterMovesToControllaWhichChecks()
{
    QFETCH(QString, tool);
    QFETCH(QString, typed);
    MessageLog log;
    auto dlg = makeTool(tool);
    QVERIFY(showTool(dlg.get()));
    QLineEdit *f = fieldOf(dlg.get());
    TestInput::type(dlg.get(), typed);
    QCOMPARE(f->text(), typed);
    // The first Return in the field only moves focus to Controlla; the log must still be empty.
    // The second Return, on the button, runs the check and closes the dialog.
    TestInput::key(f, Qt::Key_Return);
    // Enter in the field checks nothing by itself.
    QCOMPARE(log.count(), 0);
    QCOMPARE(QApplication::focusWidget(), dlg->btnControlla);
    TestInput::key(dlg->btnControlla, Qt::Key_Return);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Information);
    QVERIFY(!dlg->isVisible());
}

// Chiudi hides the dialog as rejected and raises no message, whatever the field holds.
void TestCheckWindows::chiudiClosesWithoutMessage()
{
    MessageLog log;
    for (const char *tool : {"codfisc", "partitaiva", "carta", "iban"}) {
        auto dlg = makeTool(QLatin1String(tool));
        QVERIFY(showTool(dlg.get()));
        // A non-empty text shows that closing does not depend on an empty field.
        fieldOf(dlg.get())->setText(QStringLiteral("123"));
        QTest::mouseClick(dlg->btnChiudi, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        // Escape does not close a tool.
        auto again = makeTool(QLatin1String(tool));
        QVERIFY(showTool(again.get()));
        TestInput::key(fieldOf(again.get()), Qt::Key_Escape);
        QVERIFY(again->isVisible());
    }
    // One log spans all four tools, so a single message from any close or Escape would fail here.
    QCOMPARE(log.count(), 0);
}

// Text goes in as key events, so the field's filters apply. Letters are raised to capitals,
// trailing blanks and disallowed characters are dropped, and input stops at the field's length
// limit.
void TestCheckWindows::typingFilters_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cf small letters") << "codfisc" << "rssmra80a01h501u" << "RSSMRA80A01H501U";
    QTest::newRow("cf blank at the end") << "codfisc" << "abc " << "ABC";
    QTest::newRow("cf 17th") << "codfisc" << "AAAAAA00A00A000IX" << "AAAAAA00A00A000I";
    QTest::newRow("iva letters and signs") << "partitaiva" << "0a1-2 3.4" << "01234";
    QTest::newRow("iva 12th digit") << "partitaiva" << "012345678971" << "01234567897";
    // Typing drops blanks and hyphens from a card number. Grouped text still reaches the check
    // through setText, as the grouped verdict row shows.
    QTest::newRow("card letters and blanks") << "carta" << "41x11 1-1" << "411111";
    QTest::newRow("card 31st") << "carta" << QString(31, QLatin1Char('4')) << QString(30, QLatin1Char('4'));
    QTest::newRow("iban small letters") << "iban" << "it83a000" << "IT83A000";
    QTest::newRow("iban blank at the end") << "iban" << "it83 " << "IT83";
    // The 28th typed character is dropped, leaving the 27 characters of a full IBAN.
    QTest::newRow("iban 28th") << "iban" << "IT83A00000000000000000000001" << "IT83A0000000000000000000000";
}

void TestCheckWindows::typingFilters()
{
    QFETCH(QString, tool);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto dlg = makeTool(tool);
    QVERIFY(showTool(dlg.get()));
    TestInput::type(dlg.get(), typed);
    QCOMPARE(fieldOf(dlg.get())->text(), shown);
}

void TestCheckWindows::longerCompanyCodeIsNotCut()
{
    // A 16-digit company code written in by the customer card stays whole and gets the length
    // warning; checking its first 11 digits would report a number that was never given.
    MessageLog log;
    TfrmPartitaIva dlg(nullptr);
    QVERIFY(showTool(&dlg));
    // setText gets past the 11-digit limit that typing enforces, so all 16 digits stay in the
    // field.
    dlg.txtPartitaIva->setText(QStringLiteral("7877893001200000"));
    QCOMPARE(dlg.txtPartitaIva->text(), QStringLiteral("7877893001200000"));
    QTest::mouseClick(dlg.btnControlla, Qt::LeftButton);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QVERIFY(log.last().text.contains(QStringLiteral("11 caratteri numerici")));
    // The length warning keeps the dialog open, as for any length problem.
    QVERIFY(dlg.isVisible());
}

// Uses the full application main, since these tests show windows and need focus and activation.
QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"

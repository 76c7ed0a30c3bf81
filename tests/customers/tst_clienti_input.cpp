/*
 * Tests the customer card's input behaviour through real focus changes, key presses, mouse clicks
 * and hovering on a shown window. Each test slot gets a new card, message log and temporary
 * program folder from init, and cleanup releases them. Data-driven slots pair a _data table with a
 * test body that fetches one row at a time. The Chain table gives the Enter order and is reused
 * for the length table, the highlight names and the overlap check. Modal check dialogs and opened
 * links are caught by the support helpers, so no test waits on a user.
 */
#include "TestSupport.h"

#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"
#include "customers/Clienti.h"
#include "ui/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The Enter-key order of the card.
const char *const Chain[] = {
    "txtCliente",      "txtDataNasc",   "txtComuneNasc", "txtProvNasc",  "txtSesso",       "txtRecapito",
    "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",  "txtCapRes",    "txtEstremi",     "txtTelCasa",
    "txtTelUff",       "txtTelCel",     "txtFax",        "txtEmail",     "txtCodFisc",     "txtCarta",
    "txtScadeCarta",   "txtPartitaIva", "txtIban",       "txtDocumento", "txtOccupazione", "txtCivile",
    "txtTitoli",       "txtProdotti",   "txtZona",       "txtQuestioni", "txtNote"};

// Drops the first three characters of an object name, so "txtCliente" gives "Cliente";
// highlightFollowsTheFocus prefixes the result with "eff" to find the field's highlight rectangle.
QString suffixOf(const char *field) { return QLatin1String(field).mid(3); }

} // namespace

// The card's typing rules, Enter chain, highlights, hints, province selectors and side buttons.
class TestClientiInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Declared before init, but init and cleanup still run around it; it builds its own card
    // rather than using m_card.
    void fieldsGrowWithTheWindow();
    void init();
    void cleanup();

    void enterChainRunsThroughAllFieldsAndBack();
    void highlightFollowsTheFocus();
    void maximumLengths_data();
    void maximumLengths();
    void typingFilters_data();
    void typingFilters();
    void provinceTextIsCorrectedWhenLeft();
    void provinceSelectors();
    void hoverHints();
    void fiscalCodeButtonChoosesTheCheck_data();
    void fiscalCodeButtonChoosesTheCheck();
    void checkButtonsHandTheTrimmedValue_data();
    void checkButtonsHandTheTrimmedValue();
    void emailButton_data();
    void emailButton();
    void layoutColumnAndCaptions();

private:
    // Looks a control up by object name anywhere below the card; the result is null if no child
    // has that name, which is why callers check it with QVERIFY2 before use.
    QWidget *control(const char *name) const { return m_card->findChild<QWidget *>(QLatin1String(name)); }
    // Created first in init and released last in cleanup, so it outlives the card and the log.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Counts the messages raised during a test; tests that must not save or warn expect a count of
    // 0.
    std::unique_ptr<MessageLog> m_log;
    // Rebuilt for each test slot, so no field text, focus or hint carries over from one test to
    // the next.
    std::unique_ptr<TfrmClienti> m_card;
};

void TestClientiInput::init()
{
    // The order of creation is the reverse of the order of release in cleanup.
    m_folder = std::make_unique<TempProgramFolder>();
    m_log = std::make_unique<MessageLog>();
    m_card = std::make_unique<TfrmClienti>();
    m_card->show();
    // The window must be active, or focus changes and the key events sent by TestInput would not
    // reach the card's fields.
    QApplication::setActiveWindow(m_card.get());
    QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
}

void TestClientiInput::cleanup()
{
    // The card goes first, before the log and folder that were created ahead of it.
    m_card.reset();
    m_log.reset();
    m_folder.reset();
}

void TestClientiInput::enterChainRunsThroughAllFieldsAndBack()
{
    // A new card starts with the focus on the first field of the chain.
    QCOMPARE(QApplication::focusWidget(), m_card->txtCliente);
    // Chain has 29 entries, so 29 presses visit each field once and end where they started.
    for (int i = 1; i <= 29; ++i) {
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
        // i % 29 wraps the last press back to index 0: at i = 29 the expected field is Chain[0],
        // txtCliente.
        const char *expected = Chain[i % 29];
        QVERIFY2(QApplication::focusWidget() == control(expected), expected);
    }
    // txtNote leads back to txtCliente; the recontact box is not part of the chain, and Enter
    // saves nothing.
    QCOMPARE(QApplication::focusWidget(), m_card->txtCliente);
    // Zero shows that Enter in the last field moves on instead of saving.
    QCOMPARE(m_log->count(), 0);
}

void TestClientiInput::highlightFollowsTheFocus()
{
    // One highlight per field of the chain, so 29 in all.
    const QList<THighlight *> all = m_card->findChildren<THighlight *>();
    QCOMPARE(all.size(), 29);
    for (const char *name : Chain) {
        QWidget *field = control(name);
        field->setFocus();
        QVERIFY(field->hasFocus());
        // For "txtCodFisc" this looks up "effCodFisc".
        auto *eff = m_card->findChild<THighlight *>(QStringLiteral("eff") + suffixOf(name));
        QVERIFY2(eff, name);
        QVERIFY2(eff->isVisible(), name);
        QCOMPARE(eff->parentWidget(), field->parentWidget());
        // The rectangle grows by 4 pixels on every side: a field at (10, 20) of size 100x24 needs
        // a highlight at (6, 16) of size 108x32.
        QCOMPARE(eff->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        // Only the focused field's rectangle may be visible at any moment.
        for (THighlight *other : all)
            if (other != eff)
                QVERIFY2(!other->isVisible(), qPrintable(other->objectName()));
    }
    // A click on a command takes the focus and hides the rectangle of the field that had it.
    QTest::mouseClick(m_card->cmdNuovo, Qt::LeftButton);
    // The command takes the focus explicitly as well, so no field regains it and shows a
    // rectangle.
    m_card->cmdGuida->setFocus();
    for (THighlight *eff : all)
        QVERIFY(!eff->isVisible());
}

void TestClientiInput::maximumLengths_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    // Indexed in step with Chain: the first length is txtCliente's, the last is txtNote's.
    const int lengths[] = {50, 30, 50, 2,  1,  50, 50,  2,  50, 5,   250, 30, 30,  30, 30,
                           50, 16, 30, 30, 11, 27, 120, 50, 50, 120, 120, 50, 250, 250};
    for (int i = 0; i < 29; ++i)
        QTest::newRow(Chain[i]) << QString::fromLatin1(Chain[i]) << lengths[i];
}

void TestClientiInput::maximumLengths()
{
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    QWidget *w = m_card->findChild<QWidget *>(field);
    // Province selectors are combo boxes, so their limit lives on the combo's own line edit.
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        edit = combo->lineEdit();
    QVERIFY(edit);
    // One more character than the field holds cannot be typed.
    w->setFocus();
    // Digits pass every typing filter in the table, so only the length limit can stop a character.
    // For txtProvNasc with a limit of 2, "777" is typed and "77" must remain.
    TestInput::type(m_card.get(), QString(maxLength + 1, QLatin1Char('7')));
    // Exactly maxLength characters arrive, which proves the limit is neither lower nor missing.
    QCOMPARE(edit->text().size(), maxLength);
}

void TestClientiInput::typingFilters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row names a field, the keys typed into it and the text it must show afterwards.
    QTest::newRow("mobile: a letter") << "txtTelCel"
                                      << "a"
                                      << "";
    QTest::newRow("mobile: letters, blank, minus") << "txtTelCel"
                                                   << "33a3 -12"
                                                   << "33312";
    QTest::newRow("card number: digits only") << "txtCarta"
                                              << "4111 1111-x"
                                              << "41111111";
    QTest::newRow("VAT: digits only") << "txtPartitaIva"
                                      << "IT0123"
                                      << "0123";
    QTest::newRow("fiscal code: upper and trim") << "txtCodFisc"
                                                 << " rssmra "
                                                 << "RSSMRA";
    QTest::newRow("IBAN: upper and trim") << "txtIban"
                                          << "it60x "
                                          << "IT60X";
    QTest::newRow("province: upper") << "txtProvNasc"
                                     << "rm"
                                     << "RM";
    // The third letter is refused by the two-character limit, after the first two have been turned
    // to capitals.
    QTest::newRow("province: no third letter") << "txtProvRes"
                                               << "mix"
                                               << "MI";
    QTest::newRow("province: blank dropped") << "txtProvRes"
                                             << " t"
                                             << "T";
    QTest::newRow("sex: upper") << "txtSesso"
                                << "f"
                                << "F";
    QTest::newRow("postal code: upper, blanks kept") << "txtCapRes"
                                                     << "ab 1"
                                                     << "AB 1";
    QTest::newRow("e-mail: trimmed") << "txtEmail"
                                     << " anna@example.it "
                                     << "anna@example.it";
    QTest::newRow("PEC: trimmed") << "txtFax"
                                  << " pec@pec.it "
                                  << "pec@pec.it";
    // Only a-z is raised here: "à" stays lower case while "b" becomes "B".
    QTest::newRow("accented letters keep their case")
        << "txtCodFisc" << QStringLiteral("àb") << QStringLiteral("àB");
    QTest::newRow("free text: as typed") << "txtNote"
                                         << "  Castano scuro "
                                         << "  Castano scuro ";
    QTest::newRow("name: as typed") << "txtCliente"
                                    << "rossi "
                                    << "rossi ";
}

void TestClientiInput::typingFilters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QWidget *w = m_card->findChild<QWidget *>(field);
    w->setFocus();
    TestInput::type(m_card.get(), typed);
    // A combo shows its text through currentText; a plain field through its line edit's text.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        QCOMPARE(combo->currentText(), shown);
    else
        QCOMPARE(qobject_cast<QLineEdit *>(w)->text(), shown);
}

void TestClientiInput::provinceTextIsCorrectedWhenLeft()
{
    // Text put in without typing (a record from another program) is corrected when the field is left.
    for (QComboBox *combo : {m_card->txtProvNasc, m_card->txtProvRes}) {
        combo->setFocus();
        // With signals blocked, the handlers that run on typing never see the text, just as when a
        // record is loaded.
        combo->lineEdit()->blockSignals(true);
        // A trailing blank and a lower-case letter, which typing could not have produced.
        combo->lineEdit()->setText(QStringLiteral("n "));
        combo->lineEdit()->blockSignals(false);
        // Leaving the field is the moment of correction: "n " becomes "N", trimmed and raised.
        m_card->txtNote->setFocus();
        QCOMPARE(combo->currentText(), QStringLiteral("N"));
    }
    m_card->txtEmail->setFocus();
    // The e-mail field applies the same correction on leaving, with trimming only.
    m_card->txtEmail->blockSignals(true);
    m_card->txtEmail->setText(QStringLiteral(" a@b.it "));
    m_card->txtEmail->blockSignals(false);
    m_card->txtNote->setFocus();
    QCOMPARE(m_card->txtEmail->text(), QStringLiteral("a@b.it"));
}

void TestClientiInput::provinceSelectors()
{
    const QStringList codes = TfrmClienti::provinceCodes();
    // The list has 112 codes, sorted, so the lookup of "RM" below finds its index and each combo
    // item can be compared by position.
    QCOMPARE(codes.size(), 112);
    QCOMPARE(codes.first(), QStringLiteral("AG"));
    QCOMPARE(codes.at(31), QStringLiteral("EE"));
    QCOMPARE(codes.last(), QStringLiteral("VV"));
    QStringList sorted = codes;
    sorted.sort();
    // Comparing against a sorted copy proves the list comes already in order.
    QCOMPARE(codes, sorted);
    for (QComboBox *combo : {m_card->txtProvNasc, m_card->txtProvRes}) {
        QCOMPARE(combo->count(), 112);
        for (int i = 0; i < combo->count(); ++i)
            QCOMPARE(combo->itemText(i), codes.at(i));
        // No province is chosen on a new card, so the text starts empty.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->currentText().isEmpty());
        // A code picked from the list stays as text; coming back to the field marks no item.
        combo->setCurrentIndex(codes.indexOf(QStringLiteral("RM")));
        QCOMPARE(combo->currentText(), QStringLiteral("RM"));
        m_card->txtNote->setFocus();
        combo->setFocus();
        // Re-entering the field clears the selected index but keeps the text, so the value lives
        // in the editable text rather than in the selection.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("RM"));
        // Enter moves on and adds nothing to the list.
        TestInput::key(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(combo->count(), 112);
    }
    // Any two characters are accepted and stored.
    m_card->txtProvRes->setFocus();
    // Clears any leftover text so the two typed letters are the whole value.
    m_card->txtProvRes->clearEditText();
    TestInput::type(m_card.get(), QStringLiteral("zz"));
    // Codes that are not in the list are still stored, after being raised to capitals.
    QCOMPARE(m_card->txtProvRes->currentText(), QStringLiteral("ZZ"));
}

void TestClientiInput::hoverHints()
{
    // Each pair is a control's object name and the hint the information bar must show while the
    // pointer is over it.
    const QList<QPair<const char *, QString>> hints = {
        {"cmdNuovo", QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {"cmdDuplica",
         QStringLiteral(
             "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.")},
        {"cmdFile", QStringLiteral("Allega file alla scheda corrente.")},
        {"cmdSalva", QStringLiteral("Salva la scheda corrente in archivio.")},
        {"cmdTrova", QStringLiteral("Trova una scheda in archivio.")},
        {"cmdAnteprima", QStringLiteral("Visualizza l'anteprima di stampa.")},
        {"cmdStampa", QStringLiteral("Stampa la scheda corrente.")},
        {"cmdPDF", QStringLiteral("Esporta la scheda in formato PDF.")},
        {"cmdRicontatta", QStringLiteral("Visualizza il riepilogo delle persone da ricontattare.")},
        {"cmdEsporta", QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {"cmdGuida", QStringLiteral("Visualizza la guida in linea.")},
        {"cmdEsci", QStringLiteral("Esci dalla schermata di lavoro corrente.")},
        {"cmdPrimo", QStringLiteral("Visualizza la prima scheda in archivio.")},
        {"cmdIndietro", QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {"cmdAvanti", QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {"cmdUltimo", QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {"btnEmail", QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
        {"btnCodFisc", QStringLiteral("Controlla il codice fiscale.")},
        {"btnPartitaIva", QStringLiteral("Controlla il numero di partita IVA.")},
        {"btnCarta", QStringLiteral("Controlla il numero di carta di credito.")},
        {"btnIban", QStringLiteral("Controlla l'IBAN.")},
        {"btnProve", QStringLiteral("Visualizza il riepilogo storico dei trattamenti del cliente.")},
        {"chkRicontatta",
         QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso.")},
    };
    // A new card built just for this check shows the initial message before any hover has changed
    // it.
    QCOMPARE(TfrmClienti().panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QLabel *panInfo = m_card->panInfo;
    for (const auto &[name, text] : hints) {
        QWidget *w = control(name);
        QVERIFY2(w, name);
        // Hovering a command or box replaces the bar's text with its hint.
        TestInput::hover(w);
        QCOMPARE(panInfo->text(), text);
        // A text field leaves the hint where it is.
        TestInput::hover(m_card->txtCliente);
        QCOMPARE(panInfo->text(), text);
    }
    // The background, the section frames and pictures, the decoration and lblPosizione empty it.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_card->panAnagrafica, m_card->panNote, m_card->imgContatti,
                                          m_card->imgDecoro, m_card->lblPosizione}) {
        // A command is hovered first so the bar is known not to be empty; the next check then
        // proves that hovering the area itself emptied it.
        TestInput::hover(m_card->cmdSalva);
        QVERIFY(!panInfo->text().isEmpty());
        // The pointer goes to a point just inside the widget's corner rather than to its centre.
        TestInput::hover(w, QPoint(1, 1));
        QVERIFY2(panInfo->text().isEmpty(), qPrintable(w->objectName()));
    }
    // The window's background, which the card's content fills.
    TestInput::hover(m_card->cmdSalva);
    // Looked up by name because the background panel is not reached through a member of the card.
    QWidget *background = m_card->findChild<QWidget *>(QStringLiteral("panSchermo"));
    QVERIFY(background);
    TestInput::hover(background, QPoint(2, 2));
    QVERIFY(panInfo->text().isEmpty());
}

void TestClientiInput::fiscalCodeButtonChoosesTheCheck_data()
{
    QTest::addColumn<QString>("cardText");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("toolText");
    // Rows of digits only, whatever their count, open the VAT tool; any letter, or an empty field,
    // opens the fiscal code tool.
    QTest::newRow("11 digits") << "01234567897"
                               << "TfrmPartitaIva"
                               << "01234567897";
    QTest::newRow("16 digits") << "0123456789012345"
                               << "TfrmPartitaIva"
                               << "0123456789012345";
    QTest::newRow("one digit") << "7"
                               << "TfrmPartitaIva"
                               << "7";
    QTest::newRow("personal code") << "RSSMRA80A01H501U"
                                   << "TfrmCodFisc"
                                   << "RSSMRA80A01H501U";
    QTest::newRow("digits and a letter") << "0123456789X"
                                         << "TfrmCodFisc"
                                         << "0123456789X";
    QTest::newRow("empty") << ""
                           << "TfrmCodFisc"
                           << "";
}

void TestClientiInput::fiscalCodeButtonChoosesTheCheck()
{
    QFETCH(QString, cardText);
    QFETCH(QString, tool);
    QFETCH(QString, toolText);
    // Set directly, without typing, so the test sees exactly the given text.
    m_card->txtCodFisc->setText(cardText);
    QString opened, text;
    bool focusInField = false;
    // Runs when the button opens its modal dialog; other modal windows are ignored.
    TestInput::whenModal([&](QWidget *dialog) {
        auto *check = qobject_cast<TCheckDialog *>(dialog);
        if (!check)
            return;
        opened = check->objectName();
        // The tool's input field has a different name in each of the two tools.
        auto *field = check->findChild<QLineEdit *>(tool == QLatin1String("TfrmCodFisc") ? "txtCodFisc"
                                                                                         : "txtPartitaIva");
        if (field) {
            text = field->text();
            // The handed-over value must already have the focus in the tool.
            focusInField = check->focusWidget() == field;
        }
        // Closing the dialog ends its modal loop, so the mouse click below can return.
        check->btnChiudi->click();
    });
    QTest::mouseClick(m_card->btnCodFisc, Qt::LeftButton);
    QCOMPARE(opened, tool);
    QCOMPARE(text, toolText);
    QVERIFY(focusInField);
    // Opening and closing the tool leaves the card's field as it was.
    QCOMPARE(m_card->txtCodFisc->text(), cardText);
}

void TestClientiInput::checkButtonsHandTheTrimmedValue_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("cardField");
    QTest::addColumn<QString>("cardText");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("toolField");
    QTest::addColumn<QString>("toolText");
    QTest::newRow("VAT") << "btnPartitaIva"
                         << "txtPartitaIva"
                         << "01234567897"
                         << "TfrmPartitaIva"
                         << "txtPartitaIva"
                         << "01234567897";
    // A card number loaded with outer blanks reaches the tool trimmed, and the blanks between the
    // groups are kept.
    QTest::newRow("card, grouped from the archive") << "btnCarta"
                                                    << "txtCarta"
                                                    << " 4111 1111 1111 1111 "
                                                    << "TfrmCarta"
                                                    << "txtNumero"
                                                    << "4111 1111 1111 1111";
    QTest::newRow("IBAN") << "btnIban"
                          << "txtIban"
                          << "IT83A0000000000000000000000"
                          << "TfrmIban"
                          << "txtIban"
                          << "IT83A0000000000000000000000";
    // An empty field still opens the tool, with an empty value.
    QTest::newRow("empty IBAN") << "btnIban"
                                << "txtIban"
                                << ""
                                << "TfrmIban"
                                << "txtIban"
                                << "";
}

void TestClientiInput::checkButtonsHandTheTrimmedValue()
{
    QFETCH(QString, button);
    QFETCH(QString, cardField);
    QFETCH(QString, cardText);
    QFETCH(QString, tool);
    QFETCH(QString, toolField);
    QFETCH(QString, toolText);
    auto *field = m_card->findChild<QLineEdit *>(cardField);
    field->blockSignals(true); // as loaded from the archive, without the typing corrections
    field->setText(cardText);
    field->blockSignals(false);
    QString opened, text;
    TestInput::whenModal([&](QWidget *dialog) {
        auto *check = qobject_cast<TCheckDialog *>(dialog);
        if (!check)
            return;
        opened = check->objectName();
        // The field is read before the check runs, so the value recorded is the one handed over.
        if (auto *f = check->findChild<QLineEdit *>(toolField))
            text = f->text();
        // A check in the tool changes nothing on the card; a length warning leaves it open.
        check->btnControlla->click();
        // If the check leaves the dialog open, for instance after a length warning, it is closed
        // here so the modal loop ends.
        if (check->isVisible())
            check->btnChiudi->click();
    });
    // The button is found by its name from the row, as a picture command.
    QTest::mouseClick(m_card->findChild<TPictureCommand *>(button), Qt::LeftButton);
    QCOMPARE(opened, tool);
    QCOMPARE(text, toolText);
    // Whatever the check did, the card keeps the text it had, outer blanks included.
    QCOMPARE(field->text(), cardText);
}

void TestClientiInput::emailButton_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("target");
    QTest::newRow("address") << "anna.rossi@example.it"
                             << "\"mailto:anna.rossi@example.it\"";
    // With no address, the mail link still opens as a bare "mailto:".
    QTest::newRow("empty still opens") << ""
                                       << "\"mailto:\"";
}

void TestClientiInput::emailButton()
{
    QFETCH(QString, email);
    QFETCH(QString, target);
    // Records the targets the card asks to open, so no real mail program starts.
    OpenLog opens;
    m_card->txtEmail->setText(email);
    QTest::mouseClick(m_card->btnEmail, Qt::LeftButton);
    QCOMPARE(opens.targets, QStringList{target});
    // Opening the link raises no message.
    QCOMPARE(m_log->count(), 0);
}

void TestClientiInput::layoutColumnAndCaptions()
{
    QCOMPARE(m_card->windowTitle(), QStringLiteral(" Tressaro 3.0 - Clienti e Trattamenti"));
    // The right-hand column, top to bottom, with its captions.
    const QList<QPair<const char *, QString>> column = {{"cmdNuovo", QStringLiteral("Nuovo")},
                                                        {"cmdDuplica", QStringLiteral("Duplica")},
                                                        {"cmdFile", QStringLiteral("Allega file")},
                                                        {"cmdSalva", QStringLiteral("Salva")},
                                                        {"cmdTrova", QStringLiteral("Trova")},
                                                        {"cmdAnteprima", QStringLiteral("Anteprima")},
                                                        {"cmdStampa", QStringLiteral("Stampa")},
                                                        {"cmdPDF", QStringLiteral("Crea PDF")},
                                                        {"cmdRicontatta", QStringLiteral("Da ricontattare")},
                                                        {"cmdEsporta", QStringLiteral("Esporta archivio")},
                                                        {"cmdGuida", QStringLiteral("Guida")},
                                                        {"cmdEsci", QStringLiteral("Esci")}};
    // Starts above any real position, so the first command at y >= 0 passes; afterwards it holds
    // the y of the last command checked.
    int y = -1;
    QWidget *first = control("cmdNuovo");
    for (const auto &[name, caption] : column) {
        auto *c = m_card->findChild<TPictureCommand *>(QLatin1String(name));
        QVERIFY2(c, name);
        QCOMPARE(c->text(), caption);
        const QPoint at = c->mapTo(m_card.get(), QPoint(0, 0));
        // Each command sits strictly lower than the one before it.
        QVERIFY2(at.y() > y, name);
        // All commands share the left edge of cmdNuovo, so they form a single column.
        QCOMPARE(at.x(), first->mapTo(m_card.get(), QPoint(0, 0)).x());
        y = at.y();
    }
    QCOMPARE(m_card->btnProve->text(), QStringLiteral("TRATTAMENTI"));
    QCOMPARE(m_card->chkRicontatta->text(), QStringLiteral("Da ricontattare"));
    // The browse bar at the bottom right: first, previous, position, next, last from left to right,
    // below the column and to the right of the fields.
    const QList<QWidget *> bar = {m_card->cmdPrimo, m_card->cmdIndietro, m_card->lblPosizione,
                                  m_card->cmdAvanti, m_card->cmdUltimo};
    // Each item of the bar must start strictly to the right of the one before it.
    for (int i = 1; i < bar.size(); ++i)
        QVERIFY(bar.at(i)->mapTo(m_card.get(), QPoint(0, 0)).x() >
                bar.at(i - 1)->mapTo(m_card.get(), QPoint(0, 0)).x());
    // After the loop y holds cmdEsci's top, so the bar lies below the whole column.
    QVERIFY(m_card->cmdPrimo->mapTo(m_card.get(), QPoint(0, 0)).y() > y);
    // The bar begins to the right of txtCivile's right edge.
    QVERIFY(m_card->cmdPrimo->mapTo(m_card.get(), QPoint(0, 0)).x() >
            m_card->txtCivile->mapTo(m_card.get(), QPoint(m_card->txtCivile->width(), 0)).x());
    // Captions above the fields, as the record names them.
    const QList<QPair<const char *, QString>> captions = {
        {"titCliente", QStringLiteral("Cognome e nome:")},
        {"titIndirizzoRes", QStringLiteral("Residente in Via / Piazza e numero civico:")},
        {"titEstremi", QStringLiteral("Modalità di pagamento:")},
        {"titFax", QStringLiteral("PEC:")},
        {"titCarta", QStringLiteral("Carta di credito n.")},
        {"titProvNasc", QStringLiteral("Prov.")},
        {"titProdotti", QStringLiteral("Prodotti o servizi di interesse:")}};
    // Each caption is looked up by name as a label and its text compared.
    for (const auto &[name, text] : captions) {
        auto *l = m_card->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(l, name);
        QCOMPARE(l->text(), text);
    }
    // Every control is on screen inside the maximised card's default size, and fields do not overlap.
    QList<QWidget *> fields;
    for (const char *name : Chain)
        fields << control(name);
    for (int i = 0; i < fields.size(); ++i) {
        // Each field's rectangle in card coordinates, for the bounds and overlap checks.
        const QRect a(fields.at(i)->mapTo(m_card.get(), QPoint(0, 0)), fields.at(i)->size());
        // The field must fit entirely inside the card's default size.
        QVERIFY2(QRect(QPoint(0, 0), m_card->size()).contains(a), Chain[i]);
        // Every pair is tested once: 29 fields give 406 pairs.
        for (int j = i + 1; j < fields.size(); ++j) {
            const QRect b(fields.at(j)->mapTo(m_card.get(), QPoint(0, 0)), fields.at(j)->size());
            QVERIFY2(!a.intersects(b), Chain[j]);
        }
    }
}

// The card's sections grow with the window: every field is wider on a wider screen, in the same
// order, and a 50-character name shows whole on a 1920-pixel screen.
void TestClientiInput::fieldsGrowWithTheWindow()
{
    // A separate card, so its sizes are not affected by m_card, which init has already shown.
    TfrmClienti card;
    const QString name = QStringLiteral("Abbracciavento Margherita Maria Letizia Ferrantini");
    // The name is exactly 50 characters, the length limit of txtCliente.
    QCOMPARE(name.size(), 50);
    card.txtCliente->setText(name);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QList<QWidget *> fields = {card.txtCliente, card.txtComuneNasc, card.txtIndirizzoRes, card.txtEmail,
                                     card.txtIban,    card.txtDocumento,  card.txtNote};
    QList<int> narrow;
    card.resize(1366, 740);
    // Resizing goes through the window system, so QTRY_COMPARE waits until the new width is in
    // effect.
    QTRY_COMPARE(card.txtCliente->window()->width(), 1366);
    // Lets the layout react to the new size before the widths are read.
    QCoreApplication::processEvents();
    // Keeps each field's width at the narrow size for the comparison after the wider resize.
    for (QWidget *f : fields)
        narrow << f->width();
    // The same steps as before, at a 1920 by 1050 window.
    card.resize(1920, 1050);
    QTRY_COMPARE(card.width(), 1920);
    QCoreApplication::processEvents();
    // Each field has to gain more than 100 pixels of width.
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(fields.at(i)->width() > narrow.at(i) + 100, qPrintable(fields.at(i)->objectName()));
    // Whole: the text with the field's frame and margins fits.
    QVERIFY(card.txtCliente->fontMetrics().horizontalAdvance(name) + 12 <= card.txtCliente->width());
    // Still inside the window, side by side as before.
    QVERIFY(card.txtCliente->mapTo(&card, QPoint(card.txtCliente->width(), 0)).x() <
            card.txtDataNasc->mapTo(&card, QPoint(0, 0)).x());
    // The e-mail field still ends before its send button, and the button before the command
    // column.
    QVERIFY(card.txtEmail->mapTo(&card, QPoint(card.txtEmail->width(), 0)).x() <
            card.btnEmail->mapTo(&card, QPoint(0, 0)).x());
    QVERIFY(card.btnEmail->mapTo(&card, QPoint(card.btnEmail->width(), 0)).x() <
            card.cmdNuovo->mapTo(&card, QPoint(0, 0)).x());
}

// Creates the application object the widgets need and runs every private slot; the moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestClientiInput)
#include "tst_clienti_input.moc"

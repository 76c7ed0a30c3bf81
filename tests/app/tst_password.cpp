// The access password: its scrambling, the password file, the password window and the change window.
#include "TestSupport.h"

#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/IniFile.h"
#include "app/Password.h"
#include "app/PasswordFile.h"
#include "app/PasswordScrambler.h"
#include "app/WindowSet.h"
#include "storage/ProgramFolder.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Scrambled "BENVENUTISSIMO", the stored form of the initial password.
const QByteArray InitialValue = "799BD9DD813924DD6B3B15970015";
// Uses CRLF line ends. Session writes this by default, and tests compare the file with it to show
// that nothing was rewritten.
const QByteArray InitialFile = "[Accesso]\r\nValore=" + InitialValue + "\r\n";

// The exact texts the windows send to the message log; tests compare them character for character.
const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadError =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                   "password. Si consiglia di reinstallare il software.");
const QString ChangeError =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                   "password. Si consiglia di reinstallare il software.");
const QString OldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed =
    QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                   "E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");

// A program folder holding a password file, the six main windows and the password window shown.
struct Session {
    // A null array writes no password file at all, which is how Session(QByteArray{}) starts
    // without one. An empty but non-null array would write an empty file.
    explicit Session(const QByteArray &passwordFile = InitialFile)
    {
        if (!passwordFile.isNull())
            folder.write(QStringLiteral("unins000.dll"), passwordFile);
        // The password file is in place before the windows start.
        set.start();
    }
    TfrmPassword *password() const { return set.frmPassword(); }
    TfrmCambiaPassword *change() const { return set.frmCambiaPassword(); }
    TfrmAvvio *launcher() const { return set.frmAvvio(); }
    QByteArray file() const { return folder.read(QStringLiteral("unins000.dll")); }

    // The field is cleared first, so text left from an earlier attempt is not extended. byEnter
    // presses Return in the field instead of clicking OK.
    void login(const QString &typed, bool byEnter = false)
    {
        password()->txtPassword->clear();
        TestInput::type(password()->txtPassword, typed);
        if (byEnter)
            TestInput::key(password()->txtPassword, Qt::Key_Return);
        else
            password()->cmdOK->click();
    }

    void openChange() { password()->btnCambiaPassword->click(); }

    void fillChange(const QString &old, const QString &fresh, const QString &confirmation)
    {
        TestInput::type(change()->txtPasswordOld, old);
        TestInput::type(change()->txtPasswordNew, fresh);
        TestInput::type(change()->txtConferma, confirmation);
    }

    // Opens the change window from the password window, fills the three fields and clicks OK.
    void changePassword(const QString &old, const QString &fresh, const QString &confirmation)
    {
        openChange();
        fillChange(old, fresh, confirmation);
        change()->cmdOK->click();
    }

    // Declared before set, so the folder exists before the windows start and, with members
    // destroyed in reverse order, is removed only after them.
    TempProgramFolder folder;
    // Collects every message the windows show; tests read its count, kind and text.
    MessageLog messages;
    WindowSet set;
};

// The field has the keyboard focus once its window is active, as on the desktop.
bool hasFocus(QWidget *w)
{
    // Waits up to one second for the window to become active; before that, no widget of it holds
    // the application focus.
    if (!QTest::qWaitForWindowActive(w->window(), 1000))
        return false;
    return QApplication::focusWidget() == w;
}

} // namespace

class TestPassword : public QObject {
    Q_OBJECT

private slots:
    void scramble_data();
    void scramble();
    void unscramble_data();
    void unscramble();
    void unscrambleRefusesNonHexPairs_data();
    void unscrambleRefusesNonHexPairs();
    void scrambleLongPassword();

    void iniRead_data();
    void iniRead();
    void iniWrite_data();
    void iniWrite();
    void iniMissingFileReadsEmpty();
    void iniSaveFailureReportsIt();

    void passwordWindowControls();
    void changeWindowControls();
    void blankEntryDoesNothing();
    void initialPasswordOpensLauncher_data();
    void initialPasswordOpensLauncher();
    void wrongPasswordIsRefused();
    void missingFileRefusesEveryPassword();
    void passwordFileThatIsNoSmallFile_data();
    void passwordFileThatIsNoSmallFile();
    void oddLengthStoredValue();
    void unreadableStoredValue();
    void esciEndsProgram();
    void esciEndsEventLoop();

    void changeWindowShowsEmpty();
    void changeOkNeedsThreeFields_data();
    void changeOkNeedsThreeFields();
    void changeEnterWalksFields();
    void changeThenLogin();
    void changeWrongOldPassword();
    void changeConfirmationDiffersInCase();
    void changeBackEmptiesPasswordField();
    void changeKeepsOtherSections();
    void changeUnreadableStoredValue();
    void changeWriteFailureLeavesFile();
    void changeInReadOnlyFolder();
    void accentedLetterKeepsItsCase();
    void characterOutsideCodePage();
    void longPasswordThroughWindows();
};

void TestPassword::scramble_data()
{
    QTest::addColumn<QString>("clear");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("empty") << QString() << QString();
    // Each clear character gives two hex digits, so "A" gives one pair and "CAFFÈ" five.
    QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("7A");
    QTest::newRow("initial password")
        << QStringLiteral("BENVENUTISSIMO") << QString::fromLatin1(InitialValue);
    QTest::newRow("accented letter") << QStringLiteral("CAFFÈ") << QStringLiteral("780D334250");
    QTest::newRow("lower-case accented") << QStringLiteral("è") << QStringLiteral("D3");
    // The euro sign is byte 0x80 of the code page.
    QTest::newRow("euro and blank") << QStringLiteral("PERÒ €") << QStringLiteral("6BA7AFC7FDFE");
}

void TestPassword::scramble()
{
    QFETCH(QString, clear);
    QFETCH(QString, scrambled);
    // Each row is a round trip: scramble must give the hex text, and unscramble must give back the
    // clear text.
    QCOMPARE(PasswordScrambler::scramble(clear), scrambled);
    QCOMPARE(PasswordScrambler::unscramble(scrambled), std::optional<QString>(clear));
}

void TestPassword::unscramble_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("clear");
    QTest::newRow("empty") << QString() << QString();
    // A lone digit forms no pair and reads as empty text, not as a failure.
    QTest::newRow("single digit ignored") << QStringLiteral("7") << QString();
    QTest::newRow("odd final digit ignored")
        << QString::fromLatin1(InitialValue + "7") << QStringLiteral("BENVENUTISSIMO");
    // A final unpaired character is dropped even when it is not a hex digit.
    QTest::newRow("odd final non-digit ignored")
        << QString::fromLatin1(InitialValue + "Z") << QStringLiteral("BENVENUTISSIMO");
    // Lower-case hex digits are accepted on reading, although scramble writes upper case.
    QTest::newRow("lower-case digits")
        << QString::fromLatin1(InitialValue.toLower()) << QStringLiteral("BENVENUTISSIMO");
}

void TestPassword::unscramble()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, clear);
    QCOMPARE(PasswordScrambler::unscramble(scrambled), std::optional<QString>(clear));
}

void TestPassword::unscrambleRefusesNonHexPairs_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("letter past F") << QStringLiteral("7G");
    // The text splits into the pairs "79", " B" and "D9", and " B" is not two hex digits.
    QTest::newRow("blank inside") << QStringLiteral("79 BD9");
    // The first pair, "0x", already fails.
    QTest::newRow("prefix") << QStringLiteral("0x799B");
    // "+1" is a single pair and not two hex digits.
    QTest::newRow("sign") << QStringLiteral("+1");
    // A bad pair after valid ones still refuses the whole value.
    QTest::newRow("bad pair at the end") << QString::fromLatin1(InitialValue + "Q1");
}

void TestPassword::unscrambleRefusesNonHexPairs()
{
    QFETCH(QString, scrambled);
    QVERIFY(!PasswordScrambler::unscramble(scrambled).has_value());
}

void TestPassword::scrambleLongPassword()
{
    // 300 characters scramble to 600 digits, each one an upper-case hex digit.
    const QString clear = QStringLiteral("ABCDEFGHIJ").repeated(30);
    const QString scrambled = PasswordScrambler::scramble(clear);
    QCOMPARE(scrambled.size(), 600);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{600}$")).match(scrambled).hasMatch());
    // The key runs on through every character.
    QCOMPARE(scrambled.right(20), QStringLiteral("67F1DD99F7EE3463518C"));
    QCOMPARE(PasswordScrambler::unscramble(scrambled), std::optional<QString>(clear));
}

void TestPassword::iniRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // Together these rows set the reading rules: section and key names ignore case, blanks around
    // names and values are dropped, surrounding quotes are removed, a UTF-8 byte order mark is
    // skipped, a key counts only under its own section, lines starting with ';' are comments, and
    // the first of duplicate keys wins.
    QTest::newRow("plain") << QByteArray("[Accesso]\r\nValore=AB12\r\n") << QStringLiteral("AB12");
    QTest::newRow("line feeds only") << QByteArray("[Accesso]\nValore=AB12\n") << QStringLiteral("AB12");
    QTest::newRow("no final line end") << QByteArray("[Accesso]\r\nValore=AB12") << QStringLiteral("AB12");
    QTest::newRow("names in other case")
        << QByteArray("[ACCESSO]\r\nVALORE=AB12\r\n") << QStringLiteral("AB12");
    QTest::newRow("blanks around") << QByteArray("  [Accesso]  \r\n  Valore  =  AB12  \r\n")
                                   << QStringLiteral("AB12");
    QTest::newRow("quoted value") << QByteArray("[Accesso]\r\nValore=\"AB12\"\r\n") << QStringLiteral("AB12");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Accesso]\r\nValore=AB12\r\n")
                                     << QStringLiteral("AB12");
    QTest::newRow("after other sections")
        << QByteArray("[Percorsi]\r\nValore=C:\\Dati\r\n\r\n[Accesso]\r\nAltro=1\r\nValore=AB12\r\n")
        << QStringLiteral("AB12");
    // Valore under [Altro] comes before [Accesso], yet it is not taken as the Accesso value.
    QTest::newRow("key of another section")
        << QByteArray("[Altro]\r\nValore=AB12\r\n[Accesso]\r\nX=1\r\n") << QString();
    QTest::newRow("commented key") << QByteArray("[Accesso]\r\n;Valore=AB12\r\n") << QString();
    QTest::newRow("missing section") << QByteArray("[Altro]\r\nX=1\r\n") << QString();
    // An empty value reads the same as a missing key.
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << QString();
    QTest::newRow("first of two") << QByteArray("[Accesso]\r\nValore=11\r\nValore=22\r\n")
                                  << QStringLiteral("11");
}

void TestPassword::iniRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    folder.write(QStringLiteral("f.ini"), content);
    IniFile ini(folder.file(QStringLiteral("f.ini")));
    // Loading succeeds for every row, even when section or key is absent, and absence reads as an
    // empty string.
    QVERIFY(ini.load());
    QCOMPARE(ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore")), expected);
}

void TestPassword::iniWrite_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // With no file present, load still succeeds and save creates one with CRLF line ends.
    QTest::newRow("new file") << QByteArray() << QByteArray("[Accesso]\r\nValore=AB\r\n");
    QTest::newRow("value replaced in place")
        << QByteArray("; nota\r\n[accesso]\r\nvalore = 1234\r\nAltro=x\r\n")
        << QByteArray("; nota\r\n[accesso]\r\nvalore =AB\r\nAltro=x\r\n");
    QTest::newRow("line feeds kept")
        << QByteArray("[Altro]\nPercorso=C:\\Dati\\Tressaro\n\n[Accesso]\nValore=12\n\n[Fine]\nx=1")
        << QByteArray("[Altro]\nPercorso=C:\\Dati\\Tressaro\n\n[Accesso]\nValore=AB\n\n[Fine]\nx=1");
    // A missing key goes after the section's last entry, before the blank line that precedes the
    // next section.
    QTest::newRow("key added at the end of its section")
        << QByteArray("[Accesso]\r\nAltro=1\r\n\r\n[Fine]\r\nx=1\r\n")
        << QByteArray("[Accesso]\r\nAltro=1\r\nValore=AB\r\n\r\n[Fine]\r\nx=1\r\n");
    // A missing section is appended at the end. The last line without an end first gets a line
    // feed, the ending the file already uses.
    QTest::newRow("section added after a last line without end")
        << QByteArray("[Altro]\nx=1") << QByteArray("[Altro]\nx=1\n[Accesso]\nValore=AB\n");
    // Each line keeps its own ending, even the lone carriage return of the last one.
    QTest::newRow("mixed endings kept")
        << QByteArray("[Accesso]\nValore=12\r\n[Altro]\r\nx=\\\\server\\share\r")
        << QByteArray("[Accesso]\nValore=AB\r\n[Altro]\r\nx=\\\\server\\share\r");
}

void TestPassword::iniWrite()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TempProgramFolder folder;
    if (!before.isNull())
        folder.write(QStringLiteral("f.ini"), before);
    IniFile ini(folder.file(QStringLiteral("f.ini")));
    QVERIFY(ini.load());
    ini.setValue(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("AB"));
    // setValue only changes the loaded copy, and nothing reaches the disk until save.
    QVERIFY(ini.save());
    QCOMPARE(folder.read(QStringLiteral("f.ini")), after);
    // What was written reads back.
    IniFile again(folder.file(QStringLiteral("f.ini")));
    QVERIFY(again.load());
    QCOMPARE(again.value(QStringLiteral("Accesso"), QStringLiteral("Valore")), QStringLiteral("AB"));
}

void TestPassword::iniMissingFileReadsEmpty()
{
    TempProgramFolder folder;
    IniFile ini(folder.file(QStringLiteral("assente.ini")));
    // A missing file loads as empty, and readStored gives an empty string rather than no value.
    // This sets a missing file apart from one that cannot be read.
    QVERIFY(ini.load());
    QCOMPARE(ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore")), QString());
    QCOMPARE(PasswordFile::readStored(folder.file(QStringLiteral("assente.ini"))),
             std::optional<QString>(QString()));
}

void TestPassword::iniSaveFailureReportsIt()
{
    // A folder below a regular file can be neither created nor written.
    TempProgramFolder folder;
    // "blocco" is a regular file, so no path below it can exist.
    folder.write(QStringLiteral("blocco"), "x");
    const QString path = folder.file(QStringLiteral("blocco/unins000.dll"));
    IniFile ini(path);
    // Loading treats the impossible path as a missing file and succeeds; only saving fails.
    QVERIFY(ini.load());
    ini.setValue(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("AB"));
    QVERIFY(!ini.save());
    QVERIFY(!PasswordFile::writeStored(QStringLiteral("X"), path));
    QCOMPARE(folder.read(QStringLiteral("blocco")), QByteArray("x"));

    // A password file that exists but cannot be read is never replaced.
    QDir(folder.path()).mkdir(QStringLiteral("cartella.ini"));
    IniFile dir(folder.file(QStringLiteral("cartella.ini")));
    QVERIFY(!dir.load());
    QVERIFY(!PasswordFile::readStored(folder.file(QStringLiteral("cartella.ini"))).has_value());
    QVERIFY(!PasswordFile::writeStored(QStringLiteral("X"), folder.file(QStringLiteral("cartella.ini"))));
}

void TestPassword::passwordWindowControls()
{
    Session s;
    TfrmPassword *w = s.password();
    QCOMPARE(w->lblRigo05->text(), QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w->txtPassword->font().pointSize(), 14);
    QCOMPARE(w->cmdOK->text(), QStringLiteral("OK"));
    QCOMPARE(w->cmdEsci->text(), QStringLiteral("Esci"));
    QCOMPARE(w->btnCambiaPassword->text(), QStringLiteral("Cambia password"));
    for (QPushButton *b : {w->cmdOK, w->cmdEsci, w->btnCambiaPassword})
        QVERIFY2(b->cursor().shape() == Qt::PointingHandCursor, qPrintable(b->objectName()));
    QVERIFY(w->imgLogo->isVisible());
    // The focused field shows its highlight rectangle, 4 pixels larger on every side.
    QVERIFY(hasFocus(w->txtPassword));
    QVERIFY(w->effPassword->isVisible());
    // For a field at (10, 20) sized 100 by 30, the rectangle is at (6, 16) sized 108 by 38.
    QCOMPARE(w->effPassword->geometry(), w->txtPassword->geometry().adjusted(-4, -4, 4, 4));
}

void TestPassword::changeWindowControls()
{
    Session s;
    s.openChange();
    TfrmCambiaPassword *w = s.change();
    QCOMPARE(w->lblPasswordOld->text(), QStringLiteral("Vecchia password:"));
    QCOMPARE(w->lblPasswordNew->text(), QStringLiteral("Nuova password:"));
    QCOMPARE(w->lblConferma->text(), QStringLiteral("Conferma nuova password:"));
    QCOMPARE(w->cmdEsci->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w->cmdOK->text(), QStringLiteral("OK"));
    for (QPushButton *b : {w->cmdOK, w->cmdEsci})
        QVERIFY2(b->cursor().shape() == Qt::PointingHandCursor, qPrintable(b->objectName()));
    // Each password field is paired with its own highlight rectangle.
    const QList<std::pair<QLineEdit *, QWidget *>> fields = {{w->txtPasswordOld, w->effPasswordOld},
                                                             {w->txtPasswordNew, w->effPasswordNew},
                                                             {w->txtConferma, w->effConferma}};
    for (const auto &[field, eff] : fields) {
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->font().pointSize(), 14);
        QCOMPARE(eff->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        // Only the focused field's rectangle shows.
        field->setFocus();
        QVERIFY(hasFocus(field));
        for (const auto &[other, otherEff] : fields)
            QCOMPARE(otherEff->isVisible(), other == field);
    }
}

void TestPassword::blankEntryDoesNothing()
{
    Session s;
    QVERIFY(s.password()->isVisible());
    QVERIFY(hasFocus(s.password()->txtPassword));
    QVERIFY(!s.password()->cmdOK->isEnabled());
    // Text made only of blanks counts as empty: OK stays disabled, Return and Enter do nothing,
    // and the blanks remain in the field.
    TestInput::type(s.password()->txtPassword, QStringLiteral("   "));
    QVERIFY(!s.password()->cmdOK->isEnabled());
    TestInput::key(s.password()->txtPassword, Qt::Key_Return);
    TestInput::key(s.password()->txtPassword, Qt::Key_Enter);
    QCOMPARE(s.messages.count(), 0);
    QVERIFY(!s.launcher()->isVisible());
    QCOMPARE(s.password()->txtPassword->text(), QStringLiteral("   "));

    // A letter enables OK, taking it away disables it again.
    TestInput::type(s.password()->txtPassword, QStringLiteral("x"));
    QVERIFY(s.password()->cmdOK->isEnabled());
    TestInput::key(s.password()->txtPassword, Qt::Key_Backspace);
    QVERIFY(!s.password()->cmdOK->isEnabled());
}

void TestPassword::initialPasswordOpensLauncher_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    // The comparison ignores the case of letters and the blanks at either end. Pressing Enter in
    // the field works as OK.
    QTest::newRow("lower case") << QStringLiteral("benvenutissimo") << false;
    QTest::newRow("upper case") << QStringLiteral("BENVENUTISSIMO") << false;
    QTest::newRow("mixed case and blanks") << QStringLiteral("  BenVenuTissimo   ") << false;
    QTest::newRow("Enter key") << QStringLiteral(" benvenutissimo") << true;
}

void TestPassword::initialPasswordOpensLauncher()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    Session s;
    s.login(typed, byEnter);
    QCOMPARE(s.messages.count(), 0);
    QVERIFY(s.launcher()->isVisible());
    QVERIFY(!s.password()->isVisible());
    QCOMPARE(s.file(), InitialFile); // reading changes nothing
}

void TestPassword::wrongPasswordIsRefused()
{
    Session s;
    // No limit on attempts.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The second attempt uses Enter, so both ways of confirming are refused alike.
        s.login(QStringLiteral("benvenuto"), attempt == 2);
        QCOMPARE(s.messages.count(), attempt);
        QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
        QCOMPARE(s.messages.last().text, WrongPassword);
        // After a refusal the field is emptied and focused again, and OK is disabled until
        // something is typed.
        QCOMPARE(s.password()->txtPassword->text(), QString());
        QVERIFY(hasFocus(s.password()->txtPassword));
        QVERIFY(!s.password()->cmdOK->isEnabled());
        QVERIFY(s.password()->isVisible());
        QVERIFY(!s.launcher()->isVisible());
    }
    // A prefix of the password is not the password.
    s.login(QStringLiteral("benvenutissim"));
    QCOMPARE(s.messages.last().text, WrongPassword);
}

void TestPassword::missingFileRefusesEveryPassword()
{
    // With no password file, the stored password reads as empty. The typed one then fails to
    // match, and the wrong-password message appears rather than the read error.
    Session s(QByteArray{});
    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().text, WrongPassword);
    QVERIFY(!s.launcher()->isVisible());

    // A section without the key, or a folder that cannot exist, reads the same way.
    s.folder.write(QStringLiteral("unins000.dll"), "[Accesso]\r\nAltro=1\r\n");
    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.last().text, WrongPassword);
    s.folder.write(QStringLiteral("blocco"), "x");
    // The program folder is pointed below a regular file, where no password file can exist.
    ProgramFolder::setPathForTesting(s.folder.file(QStringLiteral("blocco/cartella")));
    s.login(QStringLiteral("benvenutissimo"));
    // Three logins, three wrong-password messages, and never a read error.
    QCOMPARE(s.messages.count(), 3);
    QCOMPARE(s.messages.last().text, WrongPassword);
    QVERIFY(!s.launcher()->isVisible());
}

void TestPassword::passwordFileThatIsNoSmallFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to an endless device") << "zero";
    QTest::newRow("named pipe without a writer") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("one byte over 1 MiB") << "large";
}

// Whatever stands in place of the password file, the program reads it with a bound and shows the
// read error: it never reads for ever, waits for a writer or fills the memory.
void TestPassword::passwordFileThatIsNoSmallFile()
{
    QFETCH(QString, kind);
    // No password file is written, so each row can put its own object at that path.
    Session s(QByteArray{});
    const QString path = s.folder.file(QStringLiteral("unins000.dll"));
    if (kind == QLatin1String("zero")) {
        // A link to /dev/zero gives endless bytes to any reader.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("pipe")) {
        // A named pipe with no writer: opening it to read in the usual way waits for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("unins000.dll")));
    } else {
        // A valid password file padded with comment lines to one byte over the bound.
        QByteArray big = InitialFile;
        // Comment lines are added until the content passes 1 MiB plus one byte, then cut to
        // exactly 1,048,577 bytes. The valid entry stays at the start.
        while (big.size() < (1 << 20) + 1)
            big += "; " + QByteArray(100, 'x') + "\r\n";
        big.truncate((1 << 20) + 1);
        s.folder.write(QStringLiteral("unins000.dll"), big);
    }
    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().text, ReadError);
    QVERIFY(!s.launcher()->isVisible());
    // Saving a new password is refused too, so whatever stands at the path is kept.
    QVERIFY(!PasswordFile::writeStored(QStringLiteral("NUOVA"), path));
    if (kind == QLatin1String("large")) {
        QCOMPARE(QFileInfo(path).size(), (1 << 20) + 1);
        // At the bound the same file is read.
        QVERIFY(QFile::resize(path, 1 << 20));
        s.login(QStringLiteral("benvenutissimo"));
        QVERIFY(s.launcher()->isVisible());
    }
}

void TestPassword::oddLengthStoredValue()
{
    // The extra "C" makes the stored value odd in length. The unpaired digit is ignored, as
    // unscramble does, and the initial password still opens.
    Session s("[Accesso]\r\nValore=" + InitialValue + "C\r\n");
    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.count(), 0);
    QVERIFY(s.launcher()->isVisible());
}

void TestPassword::unreadableStoredValue()
{
    // "XX" is not a hex pair. The read error appears, and unlike after a wrong password, the typed
    // text stays in the field.
    Session s("[Accesso]\r\nValore=799BD9XX813924DD6B3B15970015\r\n");
    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, ReadError);
    // The window stays as it is.
    QCOMPARE(s.password()->txtPassword->text(), QStringLiteral("benvenutissimo"));
    QVERIFY(s.password()->isVisible());
    QVERIFY(!s.launcher()->isVisible());
}

void TestPassword::esciEndsProgram()
{
    Session s;
    // The spy counts emissions of terminated, which must happen exactly once for one click.
    QSignalSpy ended(&s.set, &WindowSet::terminated);
    s.password()->cmdEsci->click();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!s.password()->isVisible());
    QVERIFY(!s.launcher()->isVisible());
}

void TestPassword::esciEndsEventLoop()
{
    Session s;
    QVERIFY(endsEventLoop([&s] { s.password()->cmdEsci->click(); }));
}

void TestPassword::changeWindowShowsEmpty()
{
    Session s;
    s.openChange();
    // The change window takes the password window's place.
    QVERIFY(s.change()->isVisible());
    QVERIFY(!s.password()->isVisible());
    s.fillChange(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    s.change()->cmdEsci->click();
    QVERIFY(!s.change()->isVisible());

    // Shown again, it starts empty with the focus on the old password.
    s.openChange();
    QCOMPARE(s.change()->txtPasswordOld->text(), QString());
    QCOMPARE(s.change()->txtPasswordNew->text(), QString());
    QCOMPARE(s.change()->txtConferma->text(), QString());
    QVERIFY(!s.change()->cmdOK->isEnabled());
    QVERIFY(hasFocus(s.change()->txtPasswordOld));
}

void TestPassword::changeOkNeedsThreeFields_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("enabled");
    // OK needs non-blank text in all three fields; text made only of blanks counts as missing.
    QTest::newRow("all three") << "a"
                               << "b"
                               << "c" << true;
    QTest::newRow("old blank") << "  "
                               << "b"
                               << "c" << false;
    QTest::newRow("new missing") << "a"
                                 << ""
                                 << "c" << false;
    QTest::newRow("confirmation blank") << "a"
                                        << "b"
                                        << " " << false;
}

void TestPassword::changeOkNeedsThreeFields()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(bool, enabled);
    Session s;
    s.openChange();
    s.fillChange(old, fresh, confirmation);
    QCOMPARE(s.change()->cmdOK->isEnabled(), enabled);
}

void TestPassword::changeEnterWalksFields()
{
    Session s;
    s.openChange();
    TfrmCambiaPassword *w = s.change();
    s.fillChange(QStringLiteral("benvenutissimo"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    w->txtPasswordOld->setFocus();
    // Return moves the focus in a cycle, old, new, confirmation, then old again. Starting from the
    // old field, four presses reach these four fields in turn.
    const QList<QLineEdit *> order = {w->txtPasswordNew, w->txtConferma, w->txtPasswordOld,
                                      w->txtPasswordNew};
    for (QLineEdit *next : order) {
        // The focused widget is taken afresh each time, since every press moves the focus.
        TestInput::key(w->window()->focusWidget(), Qt::Key_Return);
        QVERIFY(hasFocus(next));
    }
    // Enter never confirms the change.
    QCOMPARE(s.messages.count(), 0);
    QCOMPARE(s.file(), InitialFile);
    QVERIFY(w->isVisible());
}

void TestPassword::changeThenLogin()
{
    Session s;
    // The old password is matched as at login, ignoring case and outer blanks. The new one is
    // trimmed and upper-cased before storing, giving "NUOVA CHIAVE". New and confirmation differ
    // only in outer blanks, and that is accepted.
    s.changePassword(QStringLiteral("  BenVenutissimo "), QStringLiteral(" Nuova Chiave "),
                     QStringLiteral("Nuova Chiave"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, Changed);
    QVERIFY(!s.change()->isVisible());
    QVERIFY(s.password()->isVisible());
    QCOMPARE(s.password()->txtPassword->text(), QString());
    QVERIFY(hasFocus(s.password()->txtPassword));
    // The whole file holds just the [Accesso] section with the new scrambled value and CRLF line
    // ends.
    QCOMPARE(s.file(), "[Accesso]\r\nValore=" +
                           PasswordScrambler::scramble(QStringLiteral("NUOVA CHIAVE")).toLatin1() + "\r\n");

    s.login(QStringLiteral("benvenutissimo"));
    QCOMPARE(s.messages.last().text, WrongPassword);
    QVERIFY(!s.launcher()->isVisible());
    // Login after the change ignores case, as before.
    s.login(QStringLiteral("nUOVA cHIAVE"));
    QCOMPARE(s.messages.count(), 2);
    QVERIFY(s.launcher()->isVisible());
}

void TestPassword::changeWrongOldPassword()
{
    Session s;
    s.changePassword(QStringLiteral("benvenuto"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, OldWrong);
    // Only the old password field is emptied and focused; the other two keep their text.
    QCOMPARE(s.change()->txtPasswordOld->text(), QString());
    QCOMPARE(s.change()->txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(s.change()->txtConferma->text(), QStringLiteral("nuova"));
    QVERIFY(hasFocus(s.change()->txtPasswordOld));
    QVERIFY(s.change()->isVisible());
    QCOMPARE(s.file(), InitialFile);
}

void TestPassword::changeConfirmationDiffersInCase()
{
    Session s;
    // Both would store "SEGRETO", yet they are not the same text.
    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("Segreto"), QStringLiteral("SEGRETO"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, NotConfirmed);
    // On a failed confirmation the new and confirmation fields are emptied and the focus goes to
    // the new one, while the old password stays.
    QCOMPARE(s.change()->txtPasswordOld->text(), QStringLiteral("benvenutissimo"));
    QCOMPARE(s.change()->txtPasswordNew->text(), QString());
    QCOMPARE(s.change()->txtConferma->text(), QString());
    QVERIFY(hasFocus(s.change()->txtPasswordNew));
    QVERIFY(s.change()->isVisible());
    QCOMPARE(s.file(), InitialFile);
}

void TestPassword::changeBackEmptiesPasswordField()
{
    Session s;
    TestInput::type(s.password()->txtPassword, QStringLiteral("qualcosa"));
    s.openChange();
    s.change()->cmdEsci->click();
    QVERIFY(!s.change()->isVisible());
    QVERIFY(s.password()->isVisible());
    // Coming back from the change window empties the password field, even though text had been
    // typed there before.
    QCOMPARE(s.password()->txtPassword->text(), QString());
    QVERIFY(!s.password()->cmdOK->isEnabled());
    QVERIFY(hasFocus(s.password()->txtPassword));
    QCOMPARE(s.messages.count(), 0);
    QCOMPARE(s.file(), InitialFile);
}

void TestPassword::changeKeepsOtherSections()
{
    // Besides Accesso, the file holds a comment, paths full of backslashes and a last section with
    // bare line feeds. All of it must come back byte for byte, with only the value text replaced.
    const QByteArray head = "; impostazioni\r\n[Percorsi]\r\nArchivio=C:\\Programmi\\Tressaro\\Dati\\\r\n"
                            "Rete=\\\\server\\salone\r\n\r\n[Accesso]\r\nValore=";
    const QByteArray tail = "\r\nNota=prima installazione\r\n\r\n[Finestre]\nUltima=Avvio\n";
    Session s(head + InitialValue + tail);
    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("forbici"), QStringLiteral("forbici"));
    QCOMPARE(s.messages.last().text, Changed);
    QCOMPARE(s.file(), head + PasswordScrambler::scramble(QStringLiteral("FORBICI")).toLatin1() + tail);
}

void TestPassword::changeUnreadableStoredValue()
{
    // The text splits into the pairs "79", "-B" and so on, and "-B" is not a hex pair. The stored
    // value cannot be read, so the change is refused and the file is left unchanged.
    const QByteArray broken = "[Accesso]\r\nValore=79-BD9DD\r\n";
    Session s(broken);
    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, ChangeError);
    QVERIFY(s.change()->isVisible());
    QCOMPARE(s.file(), broken);
}

void TestPassword::changeWriteFailureLeavesFile()
{
    const QByteArray original = "[Altro]\r\nx=1\r\n[Accesso]\r\nValore=" + InitialValue + "\r\n";
    Session s(original);
    s.openChange();
    s.fillChange(QStringLiteral("benvenutissimo"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    {
        // No room for the new file: the disk is full.
        FileSizeLimit full(8);
        s.change()->cmdOK->click();
    }
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, ChangeError);
    QVERIFY(s.change()->isVisible());
    QVERIFY(!s.password()->isVisible());
    // The original bytes survive, and they include the unrelated [Altro] section.
    QCOMPARE(s.file(), original);
    // No temporary file is left behind.
    QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("unins000.dll")});

    // The old password still opens the program.
    s.change()->cmdEsci->click();
    s.login(QStringLiteral("benvenutissimo"));
    QVERIFY(s.launcher()->isVisible());
}

void TestPassword::changeInReadOnlyFolder()
{
    Session s;
    const QString folder = s.folder.path();
    const QString file = s.folder.file(QStringLiteral("unins000.dll"));
    // Read and enter rights for everyone, without write rights, so nothing can be created or
    // replaced in the folder.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(folder, readOnly));
    struct Restore {
        QString folder;
        // Gives the owner back full rights to the folder when the test leaves, even when a check
        // ends it early, so the temporary folder can be removed.
        ~Restore() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } restore{folder};
    QFile probe(s.folder.file(QStringLiteral("prova")));
    // If a file can still be created, as for a user whom permissions do not stop, the test would
    // prove nothing, so it is skipped.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("this user writes even where permissions forbid it");
    }

    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    QCOMPARE(s.messages.count(), 1);
    QCOMPARE(s.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(s.messages.last().text, ChangeError);
    QVERIFY(s.change()->isVisible());
    QCOMPARE(s.file(), InitialFile);
}

void TestPassword::accentedLetterKeepsItsCase()
{
    Session s;
    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("caffè"), QStringLiteral("caffè"));
    QCOMPARE(s.messages.last().text, Changed);
    // Upper-casing touches only a to z, so "caffè" is stored as "CAFFè".
    QCOMPARE(s.file(), "[Accesso]\r\nValore=" +
                           PasswordScrambler::scramble(QStringLiteral("CAFFè")).toLatin1() + "\r\n");
    // Only a to z change case: È is not è.
    s.login(QStringLiteral("CAFFÈ"));
    QCOMPARE(s.messages.last().text, WrongPassword);
    // "Caffè" upper-cases to "CAFFè", the stored text, so it opens the program.
    s.login(QStringLiteral("Caffè"));
    QCOMPARE(s.messages.count(), 2);
    QVERIFY(s.launcher()->isVisible());
}

void TestPassword::characterOutsideCodePage()
{
    // The file holds "?" for a character the code page lacks; the same password typed again must
    // still open the program.
    Session s;
    s.changePassword(QStringLiteral("benvenutissimo"), QStringLiteral("Łódź"), QStringLiteral("Łódź"));
    QCOMPARE(s.messages.last().text, Changed);
    QCOMPARE(PasswordFile::readStored(s.folder.file(QStringLiteral("unins000.dll"))),
             std::optional<QString>(QStringLiteral("?óD?")));
    // Typed again, the password maps the same way and so matches the stored "?óD?".
    s.login(QStringLiteral("Łódź"));
    QCOMPARE(s.messages.count(), 1);
    QVERIFY(s.launcher()->isVisible());
}

void TestPassword::longPasswordThroughWindows()
{
    // "forbici e pettine " is 18 characters; 17 copies make 306, cut here to 300.
    const QString longPassword = QStringLiteral("forbici e pettine ").repeated(17).left(300);
    QCOMPARE(longPassword.size(), 300);
    Session s;
    s.changePassword(QStringLiteral("benvenutissimo"), longPassword, longPassword);
    QCOMPARE(s.messages.last().text, Changed);
    IniFile ini(s.folder.file(QStringLiteral("unins000.dll")));
    QVERIFY(ini.load());
    // 300 characters store as 600 hex digits, two per character.
    QCOMPARE(ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore")).size(), 600);
    // The same long password in upper case still opens, since letter case is ignored at login.
    s.login(longPassword.toUpper());
    QCOMPARE(s.messages.count(), 1);
    QVERIFY(s.launcher()->isVisible());
}

QTEST_MAIN(TestPassword)
#include "tst_password.moc"

#include "checks/CheckRules.h"

#include <QTest>

using CheckRules::Verdict;
Q_DECLARE_METATYPE(CheckRules::Verdict)

// The check rules against worked examples. Expected verdicts and check characters were worked out
// by hand from the published rules (fiscal code tables, VAT check digit, Luhn, ISO 13616 modulo 97).
class TestCheckRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codFisc_data();
    void codFisc();
    void codFiscCheckChar_data();
    void codFiscCheckChar();

    void partitaIva_data();
    void partitaIva();
    void vatOffice_data();
    void vatOffice();

    void card_data();
    void card();

    void iban_data();
    void iban();
    void ibanAnyOneDigitChangeIsWrong();
};

void TestCheckRules::codFisc_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Verdict>("verdict");
    auto row = [](const char *name, const QString &code, Verdict v) { QTest::newRow(name) << code << v; };
    const auto V = Verdict::Valid, W = Verdict::Wrong, L = Verdict::WrongLength;

    // Odd positions of the A's and zeros sum to 8, the even ones to 0: I.
    row("all A and zeros, I", "AAAAAA00A00A000I", V);
    row("all A and zeros, J", "AAAAAA00A00A000J", W);
    row("small letters count as capitals", "aaaaaa00a00a000i", V);
    row("16th a digit", "AAAAAA00A00A0008", W);

    // Codes of real-world shape: surname, name, year, month, day, town, check character.
    const char *const valid[] = {
        "RSSMRA80A01H501U", "VRDGPP13R10B293P", "BNCLRA85M52F205I", "FRRLCU92C14L219U", "CLMFNC70T63D612Z",
        "GLLMTT01E09A944L", "RCCSRA77H48G273A", "MRNNDR66S20C351M", "DLCCHR99D55E506Q", "PGNMSM58B11L424O",
        "CSTGNN45P30I452U", "LNGLSE88L61A662S", "SNTVNC03A28H703J", "BRBFRN75R42D969D", "CNTPLA62C03G478R",
        "RSSMRA85T10A562S", "MRTMTT91D08F205J", "DNTLRA70C41D969A"};
    for (const char *c : valid)
        QTest::newRow(c) << QString::fromLatin1(c) << V;
    // The same codes with another check character.
    const char *const wrong[] = {
        "RSSMRA80A01H501B", "VRDGPP13R10B293W", "BNCLRA85M52F205P", "FRRLCU92C14L219B", "CLMFNC70T63D612G",
        "GLLMTT01E09A944S", "RCCSRA77H48G273H", "MRNNDR66S20C351T", "DLCCHR99D55E506X", "PGNMSM58B11L424V",
        "CSTGNN45P30I452B", "LNGLSE88L61A662Z", "SNTVNC03A28H703Q", "BRBFRN75R42D969K", "CNTPLA62C03G478Y"};
    for (const char *c : wrong)
        QTest::newRow(c) << QString::fromLatin1(c) << W;
    // Omocodia: digits replaced by letters from the right, each with its own check character.
    const char *const omocodic[] = {"RSSMRA80A01H50MM", "RSSMRA80A01HRLMS", "RSSMRAULALMHRLMD",
                                    "BNCLRA85M52F20RD", "BNCLRA85M52FNLRD", "BNCLRAURMRNFNLRN",
                                    "FRRLCU92C14L21VJ", "FRRLCU92C14LNMVJ", "FRRLCUVNCMQLNMVR"};
    for (const char *c : omocodic)
        QTest::newRow(c) << QString::fromLatin1(c) << V;
    row("omocodic with the plain check character", "RSSMRA80A01H50MU", W);
    // Two neighbours swapped keep the letters but not the check.
    row("swapped day digits", "RSSMRA80A10H501U", W);

    row("15 characters", "RSSMRA80A01H501", L);
    row("17 characters", "RSSMRA80A01H501UX", L);
    row("empty", "", L);

    // Characters that have no value in the tables: reported as wrong, never as valid.
    row("accented letter", QStringLiteral("RSSMRÀ80A01H501U"), W);
    row("inner blank", "RSSMRA80 01H501U", W);
    row("hyphen", "RSSMRA80-01H501U", W);
    row("full stop", "RSSMRA80.01H501U", W);
    // The seven characters between 9 and A are worth 0 in both tables.
    row("colon worth 0", "AAAAAA00A00A00:H", V);
    row("at sign worth 0", "@AAAAA00A00A000H", V);
}

void TestCheckRules::codFisc()
{
    QFETCH(QString, code);
    QFETCH(Verdict, verdict);
    QCOMPARE(CheckRules::codFisc(code), verdict);
}

void TestCheckRules::codFiscCheckChar_data()
{
    QTest::addColumn<QString>("first15");
    QTest::addColumn<QChar>("expected");
    QTest::newRow("A and zeros") << "AAAAAA00A00A000" << QChar(u'I');
    QTest::newRow("Z and nines") << "ZZZZZZ99Z99Z999" << QChar(u'R');
    QTest::newRow("Rossi Mario") << "RSSMRA80A01H501" << QChar(u'U');
    QTest::newRow("no value") << QStringLiteral("RSSMRA80A01H5é1") << QChar();
    QTest::newRow("too short") << "RSSMRA80A01H50" << QChar();
}

void TestCheckRules::codFiscCheckChar()
{
    QFETCH(QString, first15);
    QFETCH(QChar, expected);
    QCOMPARE(CheckRules::codFiscCheckChar(first15), expected);
}

void TestCheckRules::partitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<Verdict>("verdict");
    const auto V = Verdict::Valid, W = Verdict::Wrong, L = Verdict::WrongLength;
    QTest::newRow("eleven zeros") << "00000000000" << V;
    QTest::newRow("01234567897") << "01234567897" << V;
    QTest::newRow("01234567890") << "01234567890" << W;
    QTest::newRow("11111111115") << "11111111115" << V;
    QTest::newRow("99999999990") << "99999999990" << V;
    QTest::newRow("07743110152") << "07743110152" << V;
    // Pairs of the same first ten digits: the computed check digit, then another one.
    const char *const pairs[][2] = {
        {"78778930012", "78778930015"}, {"28792170152", "28792170155"}, {"42180960587", "42180960580"},
        {"79290810633", "79290810636"}, {"00339070963", "00339070966"}, {"57938340973", "57938340976"},
        {"70174680994", "70174680997"}, {"14538401002", "14538401005"}, {"19161461017", "19161461010"},
        {"10033071027", "10033071020"}, {"66619341200", "66619341203"}, {"51450611218", "51450611211"},
        {"23100770405", "23100770408"}, {"28378320007", "28378320000"}, {"66166301037", "66166301030"},
        {"49403261198", "49403261191"}, {"99102371228", "99102371221"}, {"40954619991", "40954619994"}};
    for (const auto &p : pairs) {
        QTest::newRow(p[0]) << QString::fromLatin1(p[0]) << V;
        QTest::newRow(p[1]) << QString::fromLatin1(p[1]) << W;
    }
    // Doubling 5 to 9 carries: 7 doubles to 14 and counts 5, so five 7s make 25 and the check is 5
    // (adding 14s whole would give 70 and 0).
    QTest::newRow("doubled digits carry") << "07070707075" << V;
    QTest::newRow("doubled digits added whole") << "07070707070" << W;
    QTest::newRow("10 digits") << "0123456789" << L;
    QTest::newRow("12 digits") << "012345678970" << L;
    QTest::newRow("empty") << "" << L;
    QTest::newRow("a letter") << "0123456789A" << W;
    QTest::newRow("an inner blank") << "01234 67897" << W;
    QTest::newRow("surrounding blank counts") << " 0123456789" << W;
}

void TestCheckRules::partitaIva()
{
    QFETCH(QString, number);
    QFETCH(Verdict, verdict);
    QCOMPARE(CheckRules::partitaIva(number), verdict);
}

void TestCheckRules::vatOffice_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");
    QTest::newRow("001") << "001" << "Torino";
    QTest::newRow("015") << "015" << "Milano 1";
    QTest::newRow("040") << "040" << QStringLiteral("Forlì");
    QTest::newRow("058") << "058" << "Roma 1";
    QTest::newRow("063") << "063" << "Napoli 1";
    QTest::newRow("096") << "096" << "Monza (Milano 2)";
    QTest::newRow("097") << "097" << "Prato (Firenze 2)";
    QTest::newRow("099") << "099" << "Chiavari (Genova 2)";
    QTest::newRow("100") << "100" << "Roma 2";
    QTest::newRow("101") << "101" << "Bologna 2";
    QTest::newRow("102") << "102" << "Napoli 2";
    QTest::newRow("120") << "120" << "Bologna 2";
    QTest::newRow("121") << "121" << "Napoli 2";
    QTest::newRow("000") << "000" << "";
    QTest::newRow("103") << "103" << "";
    QTest::newRow("119") << "119" << "";
    QTest::newRow("122") << "122" << "";
    QTest::newRow("999") << "999" << "";
    QTest::newRow("not three characters") << "1" << "";
}

void TestCheckRules::vatOffice()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(CheckRules::vatOffice(code), office);
}

void TestCheckRules::card_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<QString>("type");
    auto row = [](const QString &number, int cls, const QString &type) {
        QTest::newRow(qPrintable(number)) << number << cls << type;
    };
    const QString visa = QStringLiteral("Visa"), mc = QStringLiteral("MasterCard"),
                  disc = QStringLiteral("Discover"), amex = QStringLiteral("American Express"),
                  diners = QStringLiteral("Diner's Club / Carte Blanche"), jcb = QStringLiteral("JCB");
    row("4111111111111111", 2, visa);
    row("4111111111111112", 0, "");
    row("4012888888881881", 2, visa);
    row("4222222222222", 2, visa); // 13 digits: no length is tied to a type
    row("4926224393324", 2, visa);
    row("4836791601108436461", 2, visa);
    row("4113930955972975", 2, visa);
    row("4113930955972976", 0, "");
    row("5555555555554444", 3, mc);
    row("5105105105105100", 3, mc);
    row("5197482123789911", 3, mc);
    row("5543301467300246", 0, "");
    row("6011111111111117", 4, disc);
    row("6011290075400912", 4, disc);
    row("6571452117850254", 4, disc);
    row("6571452117850255", 0, "");
    row("378282246310005", 1, amex);
    row("371449635398431", 1, amex);
    row("345171607909663", 1, amex);
    row("379091111465699", 0, "");
    row("30569309025904", 1, diners);
    row("30077781880499", 1, diners);
    row("36170317974052", 1, diners);
    row("38520000023237", 1, diners);
    row("38429382577359", 0, "");
    row("3530111333300000", 1, jcb);
    row("3528643633639533", 1, jcb);
    row("3122750142177432", 1, jcb);
    row("3366875975104909", 1, jcb);
    row("3549549026730431", 0, "");
    // Valid, starting with 3, but 32 and 39 name no type.
    row("3220171851337425", 1, "");
    row("3907802345888926", 1, "");
    // Valid check digit but a first digit that names no card: 2 gives 0, the others fall outside 1-4.
    row("2221000000000009", 0, "");
    row("2342884973681802", 0, "");
    row("7058107586470311", 5, "");
    row("8602852728877910", 6, "");
    row("9378848288844696", 7, "");
    row("0631662773068980", -2, "");
    row("1575311336148543", -1, "");
    // Groups of digits: the blanks and hyphens are dropped.
    row("4111 1111 1111 1111", 2, visa);
    row("4111-1111-1111-1111", 2, visa);
    row("5555 5555 5555 4445", 0, "");
    // Only the first 20 characters count: 20 valid digits and 5 more, or 20 wrong ones that the
    // 25 would make right.
    row("45391488034364670125", 2, visa);
    row("4539148803436467012598765", 2, visa);
    row("4539148803436467012612345", 0, "");
    row("no digits", 0, "");
    // The cut is made in the file code page, where the emoji is one character: the 20 characters
    // end with the check digit.
    row(QStringLiteral("😀411111111111111xxx1"), 2, visa);
    row(QStringLiteral("😀411111111111111xxx2"), 0, "");
}

void TestCheckRules::card()
{
    QFETCH(QString, number);
    QFETCH(int, cardClass);
    QFETCH(QString, type);
    const int cls = CheckRules::cardClass(number);
    QCOMPARE(cls, cardClass);
    QCOMPARE(CheckRules::cardType(cls, number), type);
}

void TestCheckRules::iban_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Verdict>("verdict");
    const auto V = Verdict::Valid, W = Verdict::Wrong, L = Verdict::WrongLength;
    QTest::newRow("all zeros") << "IT83A0000000000000000000000" << V;
    QTest::newRow("small letters") << "it83a0000000000000000000000" << V;
    QTest::newRow("IT60X0542811101000000123456") << "IT60X0542811101000000123456" << V;
    QTest::newRow("IT40S0542811101000000123456") << "IT40S0542811101000000123456" << V;
    QTest::newRow("IT61X0542811101000000123456") << "IT61X0542811101000000123456" << W;
    QTest::newRow("IT60X0542811101000000123465") << "IT60X0542811101000000123465" << W;
    const char *const valid[] = {
        "IT94T60808689175O04E96V575A", "IT57P2567851369168OT122940N", "IT15J5539717918J6P2OD714K6W",
        "IT94Q9283838389HY84RKV210I0", "IT62G33123214617X6EUP825KNV", "IT69A1395518583V4A612SFJCGA",
        "IT65E32132241908N94S60597C2", "IT44N3950032675R352I06CU005", "IT49Z6993895441RRT0W581EO3T",
        "IT21N26321547102KJ347M913M5", "IT73S281687316917J6R5685C3S", "IT87G60144458886DGY6K8VL4FI",
        "IT69V062672789937B68D5I93D8", "IT59P48440039026SN430R53HQ0", "IT95C3674308172W5IP73J6973Z",
        "IT23B58215726796KHN63TRDW88",
        // the country is not tested: any 27 characters that pass the rule
        "SM14A0000000000000000000000", "FR361420041010050500013M026"};
    for (const char *v : valid)
        QTest::newRow(v) << QString::fromLatin1(v) << V;
    // A letter changed, or two neighbours swapped.
    QTest::newRow("letter changed") << "IT94T60808689175O04E96V575B" << W;
    QTest::newRow("neighbours swapped") << "IT57P2567851369168OT122904N" << W;
    QTest::newRow("check digits changed") << "IT16J5539717918J6P2OD714K6W" << W;
    QTest::newRow("other country, 22") << "GB82WEST12345698765432" << L;
    QTest::newRow("groups with blanks") << "IT83 A000 0000 0000 0000 0000 000" << L;
    QTest::newRow("empty") << "" << L;
    QTest::newRow("28 characters") << "IT83A00000000000000000000000" << L;
    QTest::newRow("surrounding blanks are trimmed") << "  IT83A0000000000000000000000 " << V;
    QTest::newRow("punctuation") << "IT83A0000000000000-00000000" << W;
    // The first "IBAN" in the text is dropped before the rearranging, in small letters too: what is
    // left is a 23-character IBAN that passes (kept, the word would make each of these wrong).
    QTest::newRow("IBAN in front") << "IBANIT69A000000000000000000" << V;
    QTest::newRow("iban in front") << "ibanIT69A000000000000000000" << V;
    QTest::newRow("IBAN inside") << "IT69IBANA000000000000000000" << V;
    QTest::newRow("IBAN in front, check digits changed") << "IBANIT70A000000000000000000" << W;
    QTest::newRow("accented letter") << QStringLiteral("IT83À0000000000000000000000") << W;
}

void TestCheckRules::iban()
{
    QFETCH(QString, text);
    QFETCH(Verdict, verdict);
    QCOMPARE(CheckRules::iban(text), verdict);
}

void TestCheckRules::ibanAnyOneDigitChangeIsWrong()
{
    const QString valid = QStringLiteral("IT83A0000000000000000000000");
    QCOMPARE(CheckRules::ibanRemainder(valid), 1);
    for (int i = 0; i < valid.size(); ++i) {
        if (!valid.at(i).isDigit())
            continue;
        for (char d = '0'; d <= '9'; ++d) {
            if (valid.at(i) == QLatin1Char(d))
                continue;
            QString changed = valid;
            changed[i] = QLatin1Char(d);
            QVERIFY2(CheckRules::iban(changed) == Verdict::Wrong, qPrintable(changed));
        }
    }
}

QTEST_GUILESS_MAIN(TestCheckRules)
#include "tst_checkrules.moc"

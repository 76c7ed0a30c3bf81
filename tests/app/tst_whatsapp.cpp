#include "ui/Maker.h"
#include "ui/OpenURL.h"
#include "ui/WhatsApp.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// The send address must bring the portal exactly the number and the text it was given, whatever they
// hold, also after the desktop's own reading of the address.
class TestWhatsApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void portalReadsBackWhatWasGiven_data();
    void portalReadsBackWhatWasGiven();
    void plainValuesStayAsTheyAre();
};

void TestWhatsApp::portalReadsBackWhatWasGiven_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "3331234567"
                           << "Appuntamento confermato";
    QTest::newRow("international prefix") << "+39 333 1234567"
                                          << "Ciao";
    QTest::newRow("ampersand and hash") << "333&text=x#1"
                                        << "Taglio & piega #2 al 50% + colore";
    QTest::newRow("accents and lines") << ""
                                       << "Gentile cliente,\nè confermato l'appuntamento: ore 09:30.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWhatsApp::portalReadsBackWhatWasGiven()
{
    QFETCH(QString, phone);
    QFETCH(QString, text);
    const QString address = WhatsApp::sendAddress(phone, text);
    // As the desktop receives it from the shell-open seam.
    const QUrl url(TMisc::urlFor(address), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), Maker::whatsAppHost());
    QCOMPARE(url.path(), QStringLiteral("/send"));
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, QStringLiteral("phone"));
    QCOMPARE(items.at(1).first, QStringLiteral("text"));
    // Form decoding would read "+" as a blank: the values carry none left unencoded.
    QVERIFY(!url.query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
    QCOMPARE(items.at(0).second, phone);
    QCOMPARE(items.at(1).second, text);
}

void TestWhatsApp::plainValuesStayAsTheyAre()
{
    QCOMPARE(WhatsApp::sendAddress(QStringLiteral("3331234567"), QStringLiteral("Grazie")),
             QStringLiteral("https://") + Maker::whatsAppHost() +
                 QStringLiteral("/send?phone=3331234567&text=Grazie"));
}

QTEST_GUILESS_MAIN(TestWhatsApp)
#include "tst_whatsapp.moc"

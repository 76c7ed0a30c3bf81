// The alert sound the build lays beside the program, decoded and played to its end through the real
// player of the sound seam, on a machine that may have no sound card at all.
#include "agenda/AlertSound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>

class TestAlertSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void builtSoundPlaysToItsEnd();
    void fileThatIsNoSoundIsSilent();
    void missingFileIsSilent();

private:
    QString m_sound;
};

void TestAlertSound::initTestCase()
{
    m_sound = QStringLiteral(TRESSARO_BINARY_DIR "/Avviso.mp3");
    QVERIFY2(QFile::exists(m_sound), "the build lays Avviso.mp3 beside the program");
}

void TestAlertSound::builtSoundPlaysToItsEnd()
{
    QElapsedTimer clock;
    clock.start();
    AlertSound::play(m_sound);
    QMediaPlayer *player = AlertSound::playerForTesting();
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(
        player->mediaStatus() == QMediaPlayer::EndOfMedia || player->error() != QMediaPlayer::NoError, 20000);
    QCOMPARE(player->error(), QMediaPlayer::NoError);
    qInfo("played to its end in %lld ms", clock.elapsed());
    // A short chime: decoded with its real length, about one to two seconds.
    QVERIFY2(player->duration() >= 1000 && player->duration() <= 2500,
             qPrintable(QString::number(player->duration())));
}

void TestAlertSound::fileThatIsNoSoundIsSilent()
{
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("Avviso.mp3"));
    QFile f(fake);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    AlertSound::play(fake);
    QMediaPlayer *player = AlertSound::playerForTesting();
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::InvalidMedia ||
                                 player->error() != QMediaPlayer::NoError,
                             20000);
    AlertSound::stop();
}

void TestAlertSound::missingFileIsSilent()
{
    QTemporaryDir dir;
    AlertSound::play(m_sound);
    QMediaPlayer *player = AlertSound::playerForTesting();
    QVERIFY(player);
    QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    // A sound still playing from an earlier show is not restarted by a file that is not there.
    AlertSound::play(dir.filePath(QStringLiteral("Avviso.mp3")));
    QCOMPARE(player->source(), QUrl::fromLocalFile(m_sound));
    AlertSound::stop();
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
}

int main(int argc, char **argv)
{
    // No sound card and no sound server here, and none wanted on a desk that has one: every real
    // audio sink is ranked out, so GStreamer's automatic sink falls back to its null sink, which
    // still consumes the decoded sound at the pace of the clock. Set before GStreamer starts.
    qputenv("GST_PLUGIN_FEATURE_RANK", "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,jackaudiosink:NONE,"
                                       "oss4sink:NONE,osssink:NONE,openalsink:NONE");
    qunsetenv("PULSE_SERVER");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    TestAlertSound test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_alert_sound.moc"

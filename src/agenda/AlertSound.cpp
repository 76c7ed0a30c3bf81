/*
 * Plays the alert sound through one media player that is made on the first play and kept for the
 * rest of the process, or, once a test handler is set, sends "play <path>" and "stop" to that
 * handler instead. A missing file plays nothing.
 */
#include "agenda/AlertSound.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace {

AlertSound::Handler &handler()
{
    static AlertSound::Handler h;
    return h;
}

struct Player {
    QAudioOutput output;
    QMediaPlayer player;
    Player() { player.setAudioOutput(&output); }
};

std::unique_ptr<Player> &player()
{
    static std::unique_ptr<Player> p;
    return p;
}

} // namespace

namespace AlertSound {

void play(const QString &filePath)
{
    if (handler()) {
        handler()(QStringLiteral("play ") + filePath);
        return;
    }
    if (!QFileInfo::exists(filePath))
        return;
    if (!player())
        player() = std::make_unique<Player>();
    // Stopping before setting the new source makes each call restart the sound from its beginning.
    player()->player.stop();
    player()->player.setSource(QUrl::fromLocalFile(filePath));
    player()->player.play();
}

void stop()
{
    if (handler()) {
        handler()(QStringLiteral("stop"));
        return;
    }
    if (player())
        player()->player.stop();
}

void setHandlerForTesting(Handler h) { handler() = std::move(h); }

QMediaPlayer *playerForTesting() { return player() ? &player()->player : nullptr; }

} // namespace AlertSound

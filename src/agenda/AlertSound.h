#pragma once

#include <QString>

#include <functional>

class QMediaPlayer;

// The agenda's alert sound, played in the background while the window stays usable.
namespace AlertSound {

void play(const QString &filePath);
void stop();

// For tests: receive "play <path>" and "stop" instead of sound.
using Handler = std::function<void(const QString &event)>;
void setHandlerForTesting(Handler handler);
// For tests of the real playback: the player that play() used, null before the first sound.
QMediaPlayer *playerForTesting();

} // namespace AlertSound

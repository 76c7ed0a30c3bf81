#pragma once

#include <QString>

#include <functional>

// The agenda's alert sound, played in the background while the window stays usable.
namespace AlertSound {

void play(const QString &filePath);
void stop();

// For tests: receive "play <path>" and "stop" instead of sound.
using Handler = std::function<void(const QString &event)>;
void setHandlerForTesting(Handler handler);

} // namespace AlertSound

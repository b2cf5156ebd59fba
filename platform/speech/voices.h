#pragma once
// The voices of the desktop: speech-dispatcher (when the build has libspeechd), and plain
// lines written to a file or a terminal of the player's.
#include <memory>
#include <string>

#include "platform/speech/announcer.h"

namespace dos {

// A connection to speech-dispatcher (started if need be); nothing, with `why`, when there is
// none to be had or this build has no libspeechd.
std::unique_ptr<Voice> OpenSpeechDispatcher(std::string& why);

// Each text a line of its own in `path` (appended, made if missing): a file, or a second
// terminal. The game's own terminal is refused, so the lines never go over its picture; a
// reader too slow for them loses lines, never holds up the game.
std::unique_ptr<Voice> OpenTextVoice(const std::string& path, std::string& why);

}  // namespace dos

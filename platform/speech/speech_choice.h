#pragma once
// Whether the game speaks, and where to (an assist for blind and low-vision players): the
// launcher's Options -> Speech, handed to the programs as ZORB_SPEECH, which the player may
// also set: "1" (or "on") for speech-dispatcher, "text:PATH" for plain lines written to a
// file or a second terminal (a terminal's own screen reader or a braille display reads them
// there, never over the game's picture), "0", "off" or nothing for silence.
#include <memory>
#include <string>

#include "platform/speech/announcer.h"

namespace dos {

struct SpeechChoice {
  enum class Kind { kOff, kDispatcher, kText };
  Kind kind = Kind::kOff;
  std::string path;  // for kText
  bool operator==(const SpeechChoice&) const = default;
};

// Throws std::invalid_argument naming the variable for anything else.
SpeechChoice ParseSpeechChoice(const std::string& text);
// ZORB_SPEECH; off when unset or empty. Throws as ParseSpeechChoice.
SpeechChoice SpeechFromEnvironment();
std::string SpeechChoiceText(const SpeechChoice& choice);  // as ZORB_SPEECH holds it

// The announcer of `choice`, or nothing when it is off or its voice cannot be had; `why` then
// says what is missing (no speech-dispatcher, a path that cannot be written).
std::unique_ptr<Announcer> OpenAnnouncer(const SpeechChoice& choice, std::string& why);

// For tests: the voice that stands in for speech-dispatcher from now on (nothing: the real one).
using VoiceMaker = std::function<std::unique_ptr<Voice>()>;
void UseDispatcherStandIn(VoiceMaker maker);
// The stand-in given, empty when there is none (for OpenAnnouncer, the desktop's and the page's).
const VoiceMaker& DispatcherStandIn();

}  // namespace dos

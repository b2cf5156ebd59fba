/*
 * Turns the text of the speech setting into a SpeechChoice and back, and holds the one
 * process-wide maker that can take the place of the speech-dispatcher voice.
 */
#include "platform/speech/speech_choice.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"

namespace dos {
namespace {

constexpr std::string_view kTextPrefix = "text:";

// Built on first use, so it exists even for a call made while other statics are still being
// initialised.
VoiceMaker& StandIn() {
  static VoiceMaker maker;
  return maker;
}

}  // namespace

void UseDispatcherStandIn(VoiceMaker maker) { StandIn() = std::move(maker); }

const VoiceMaker& DispatcherStandIn() { return StandIn(); }

SpeechChoice ParseSpeechChoice(const std::string& text) {
  if (text.empty() || text == "0" || text == "off") return {};
  if (text == "1" || text == "on") return {SpeechChoice::Kind::kDispatcher, ""};
  // A bare "text:" fails the size test and falls through to the throw, while "text:/tmp/a" gives
  // the path "/tmp/a".
  if (text.starts_with(kTextPrefix) && text.size() > kTextPrefix.size()) {
    return {SpeechChoice::Kind::kText, text.substr(kTextPrefix.size())};
  }
  throw std::invalid_argument(std::string(kSpeechVariable) + "=" + ShownName(text) +
                              ": speech is 1 (speech-dispatcher), text:PATH (lines written to PATH) or 0");
}

SpeechChoice SpeechFromEnvironment() {
  const char* text = std::getenv(kSpeechVariable);
  // getenv gives null for an unset variable, and a std::string cannot be built from null.
  return ParseSpeechChoice(text == nullptr ? "" : text);
}

std::string SpeechChoiceText(const SpeechChoice& choice) {
  switch (choice.kind) {
    case SpeechChoice::Kind::kOff: return "0";
    case SpeechChoice::Kind::kDispatcher: return "1";
    case SpeechChoice::Kind::kText: return std::string(kTextPrefix) + choice.path;
  }
  return "0";
}

}  // namespace dos

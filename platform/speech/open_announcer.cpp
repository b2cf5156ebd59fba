// The desktop's announcers: speech-dispatcher, or lines into a file or terminal.
#include <utility>

#include "platform/speech/speech_choice.h"
#include "platform/speech/voices.h"

namespace dos {

std::unique_ptr<Announcer> OpenAnnouncer(const SpeechChoice& choice, std::string& why) {
  std::unique_ptr<Voice> voice;
  switch (choice.kind) {
    case SpeechChoice::Kind::kOff: return nullptr;
    case SpeechChoice::Kind::kDispatcher: voice = DispatcherStandIn() ? DispatcherStandIn()() : OpenSpeechDispatcher(why); break;
    case SpeechChoice::Kind::kText: voice = OpenTextVoice(choice.path, why); break;
  }
  if (!voice) return nullptr;
  return std::make_unique<Announcer>(std::move(voice));
}

}  // namespace dos

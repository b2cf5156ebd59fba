// A build without libspeechd: speech goes only to a file or a terminal (ZORB_SPEECH=text:PATH).
#include "platform/speech/voices.h"

namespace dos {

std::unique_ptr<Voice> OpenSpeechDispatcher(std::string& why) {
  why = "this build has no speech-dispatcher (libspeechd); ZORB_SPEECH=text:PATH writes the words to a file or terminal";
  return nullptr;
}

}  // namespace dos

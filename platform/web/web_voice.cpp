// The page's voice: each announcement into the page's live region (shell.html's "said"), which
// the player's screen reader reads out. The screen reader paces them; the queue hands each on
// at once. While speech is on, the page's own reading of the screen keeps quiet.
#include <emscripten.h>

#include "platform/speech/speech_choice.h"

namespace dos {
namespace {

EM_JS(void, zv_js_say, (const char* text), {
  if (Module.zvSay) Module.zvSay(UTF8ToString(text));
});
EM_JS(void, zv_js_speaking, (int on), {
  if (Module.zvSpeaking) Module.zvSpeaking(on !== 0);
});

class PageVoice : public Voice {
 public:
  PageVoice() { zv_js_speaking(1); }
  ~PageVoice() override { zv_js_speaking(0); }
  void Say(const std::string& text, std::function<void()> said) override {
    zv_js_say(text.c_str());
    said();
  }
};

}  // namespace

std::unique_ptr<Announcer> OpenAnnouncer(const SpeechChoice& choice, std::string& why) {
  if (choice.kind == SpeechChoice::Kind::kOff) return nullptr;
  if (choice.kind == SpeechChoice::Kind::kText) {
    why = "a page speaks through the screen reader, not into a file";
    return nullptr;
  }
  return std::make_unique<Announcer>(DispatcherStandIn() ? DispatcherStandIn()() : std::make_unique<PageVoice>());
}

}  // namespace dos

#include "platform/speech/announcer.h"

#include <algorithm>
#include <utility>

namespace dos {

Announcer::Announcer(std::unique_ptr<Voice> voice) : voice_(std::move(voice)) {}

Announcer::~Announcer() {
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();  // a voice that says its last word as it goes is handed nothing more
  }
  voice_.reset();
}

void Announcer::Announce(Topic topic, std::string text) {
  if (text.empty()) return;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [topic](const Waiting& waiting) { return waiting.topic == topic; });
    waiting_.push_back({topic, std::move(text)});
  }
  HandOn();
}

// The next text goes to the voice once it has said the last. A voice that says a text at once
// calls Said from within Say: the loop that called it goes on, rather than a new one.
void Announcer::HandOn() {
  {
    std::lock_guard lock(mutex_);
    if (handing_) return;
    handing_ = true;
  }
  for (;;) {
    std::string text;
    {
      std::lock_guard lock(mutex_);
      if (speaking_ || waiting_.empty()) {
        handing_ = false;
        return;
      }
      text = std::move(waiting_.front().text);
      waiting_.pop_front();
      speaking_ = true;
    }
    voice_->Say(text, [this] { Said(); });
  }
}

void Announcer::Said() {
  {
    std::lock_guard lock(mutex_);
    speaking_ = false;
  }
  HandOn();
}

}  // namespace dos

#pragma once
// The voice the tests speak with in place of speech-dispatcher: every text it is handed, in
// order; it says each at once, or holds each until the test lets it finish.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech/announcer.h"
#include "platform/speech/speech_choice.h"

namespace zv::test {

struct Heard {
  std::mutex mutex;
  std::vector<std::string> texts;
  std::vector<std::function<void()>> unsaid;  // a holding voice's texts not yet finished
  bool holds = false;
  std::vector<std::string> Texts() {
    std::lock_guard lock(mutex);
    return texts;
  }
  // The text being said ends; the next one may come.
  void Finish() {
    std::function<void()> said;
    {
      std::lock_guard lock(mutex);
      if (unsaid.empty()) return;
      said = std::move(unsaid.front());
      unsaid.erase(unsaid.begin());
    }
    said();
  }
};

class TestVoice : public dos::Voice {
 public:
  explicit TestVoice(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
  void Say(const std::string& text, std::function<void()> said) override {
    bool holds = false;
    {
      std::lock_guard lock(heard_->mutex);
      heard_->texts.push_back(text);
      holds = heard_->holds;
      if (holds) heard_->unsaid.push_back(std::move(said));
    }
    if (!holds) said();
  }

 private:
  std::shared_ptr<Heard> heard_;
};

// While it lives, ZORB_SPEECH=1 opens a TestVoice instead of speech-dispatcher.
class InPlaceOfSpeechDispatcher {
 public:
  explicit InPlaceOfSpeechDispatcher(bool holds = false) : heard(std::make_shared<Heard>()) {
    heard->holds = holds;
    dos::UseDispatcherStandIn([h = heard] { return std::make_unique<TestVoice>(h); });
  }
  ~InPlaceOfSpeechDispatcher() { dos::UseDispatcherStandIn(nullptr); }
  InPlaceOfSpeechDispatcher(const InPlaceOfSpeechDispatcher&) = delete;
  InPlaceOfSpeechDispatcher& operator=(const InPlaceOfSpeechDispatcher&) = delete;

  std::shared_ptr<Heard> heard;
};

}  // namespace zv::test

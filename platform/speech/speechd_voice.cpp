// speech-dispatcher through libspeechd. Its callbacks come on the library's own thread, from
// which no request may be made (the library reads its replies there), so every text goes out
// from a thread of this voice's own.
#include <libspeechd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/speech/voices.h"

namespace dos {
namespace {

class SpeechDispatcherVoice;
SpeechDispatcherVoice* active = nullptr;  // the callbacks carry no pointer of ours; one voice at a time

class SpeechDispatcherVoice : public Voice {
 public:
  explicit SpeechDispatcherVoice(SPDConnection* connection) : connection_(connection) {
    active = this;
    connection_->callback_end = &SpeechDispatcherVoice::Ended;
    connection_->callback_cancel = &SpeechDispatcherVoice::Ended;
    spd_set_notification_on(connection_, SPD_END);
    spd_set_notification_on(connection_, SPD_CANCEL);
    sender_ = std::thread([this] { Send(); });
  }
  ~SpeechDispatcherVoice() override {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_all();
    sender_.join();
    spd_close(connection_);  // its thread ends with it: no callback comes after this
    active = nullptr;
  }

  void Say(const std::string& text, std::function<void()> said) override {
    {
      std::lock_guard lock(mutex_);
      toSend_.push_back({text, std::move(said)});
    }
    wake_.notify_all();
  }

 private:
  struct Text {
    std::string words;
    std::function<void()> said;
  };

  static void Ended(std::size_t /*message*/, std::size_t /*client*/, SPDNotificationType /*state*/) {
    if (active == nullptr) return;
    std::function<void()> said;
    {
      std::lock_guard lock(active->mutex_);
      said = std::move(active->speaking_);
      active->speaking_ = nullptr;
    }
    if (said) said();
  }

  void Send() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return closing_ || !toSend_.empty(); });
      if (closing_) return;
      Text text = std::move(toSend_.front());
      toSend_.pop_front();
      speaking_ = text.said;
      lock.unlock();
      const bool sent = spd_say(connection_, SPD_MESSAGE, text.words.c_str()) >= 0;
      lock.lock();
      if (!sent && speaking_) {
        // Not taken (the server has gone): the next one is tried all the same.
        std::function<void()> said = std::move(speaking_);
        speaking_ = nullptr;
        lock.unlock();
        said();
        lock.lock();
      }
    }
  }

  SPDConnection* connection_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Text> toSend_;
  std::function<void()> speaking_;  // the text being said: called when it ends
  bool closing_ = false;
  std::thread sender_;
};

}  // namespace

std::unique_ptr<Voice> OpenSpeechDispatcher(std::string& why) {
  char* error = nullptr;
  SPDConnection* connection = spd_open2("zorbs-voyra", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (connection == nullptr) {
    // The library's own account runs to several lines of sockets and spawn errors.
    why = "speech-dispatcher cannot be reached or started (is the speech-dispatcher package installed?)";
    std::free(error);
    return nullptr;
  }
  std::free(error);
  return std::make_unique<SpeechDispatcherVoice>(connection);
}

}  // namespace dos

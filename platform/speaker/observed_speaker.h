#pragma once
// A speaker that tells someone the machine's time whenever a string is played, then plays it
// on the speaker behind it.
#include <functional>
#include <utility>

#include "platform/speaker/speaker.h"

namespace dos {

class ObservedSpeaker : public Speaker {
 public:
  ObservedSpeaker(Speaker& inner, std::function<void(Cycles)> onPlay) : inner_(inner), onPlay_(std::move(onPlay)) {}

  Cycles Play(std::string_view music, Cycles now) override {
    onPlay_(now);
    return inner_.Play(music, now);
  }
  void Check(std::string_view music) const override { inner_.Check(music); }
  std::optional<Cycles> NextQueueEvent() const override { return inner_.NextQueueEvent(); }
  void QueueEventRaised() override { inner_.QueueEventRaised(); }

 private:
  Speaker& inner_;
  std::function<void(Cycles)> onPlay_;
};

}  // namespace dos

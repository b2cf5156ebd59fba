#pragma once
// A speaker that accepts every string and sounds nothing: no notes, so no queue events.
#include "platform/speaker/speaker.h"

namespace dos {

class SilentSpeaker : public Speaker {
 public:
  Cycles Play(std::string_view, Cycles now) override { return now; }
  void Check(std::string_view) const override {}
  std::optional<Cycles> NextQueueEvent() const override { return std::nullopt; }
  void QueueEventRaised() override {}
};

}  // namespace dos

#pragma once
// The PC speaker playing music strings: notes laid end to end in machine time, handed to
// whatever sounds them. The timing is the same whether anything sounds or not.
#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/speaker/music_settings.h"
#include "platform/speaker/speaker.h"

namespace dos {

// A tone as the speaker sounds it: the timer period from `start` for `soundingCycles`.
struct TimedNote {
  Cycles start;
  Cycles soundingCycles;
  std::uint32_t periodCycles;
  bool operator==(const TimedNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TimedNote& note) {
  return out << "{start " << note.start << ", sounding " << note.soundingCycles << ", period " << note.periodCycles << "}";
}

class NoteSink {
 public:
  virtual ~NoteSink() = default;
  virtual void Sound(const TimedNote& note) = 0;
};

class MusicSpeaker : public Speaker {
 public:
  explicit MusicSpeaker(NoteSink* sink = nullptr) : sink_(sink) {}

  Cycles Play(std::string_view music, Cycles now) override;
  void Check(std::string_view music) const override;
  std::optional<Cycles> NextQueueEvent() const override;
  void QueueEventRaised() override { eventRaised_ = true; }

  const MusicSettings& settings() const { return settings_; }
  // When the last note queued so far ends.
  Cycles QueueEnd() const { return queueEnd_; }

 private:
  NoteSink* sink_;
  MusicSettings settings_;
  Cycles queueEnd_ = 0;
  std::optional<Cycles> lastBackgroundStart_;
  bool eventRaised_ = false;
};

}  // namespace dos

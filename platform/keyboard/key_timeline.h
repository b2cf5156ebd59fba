#pragma once
// Keys on the machine's clock, as a recorded game holds them: each line of keys goes into the
// buffer at the end of the first wait that ends at or after its moment, and a recorded jump of
// the clock (the recording process was stopped) is made again by the wait it fell into.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/pc_clock.h"

namespace dos {

class KeyBuffer;

// One change a key source made to the buffer at a wait's end: a key put in, or (a window's
// held key let go) the newest waiting copy of a key taken back.
struct KeyStroke {
  std::string key;  // INKEY$ text
  bool withdrawn = false;
  bool operator==(const KeyStroke&) const = default;
};

struct TimedKeys {
  Cycles at = 0;
  std::vector<KeyStroke> strokes;
  bool operator==(const TimedKeys&) const = default;
};

struct TimeJump {
  Cycles from = 0;  // machine time when the wait that was cut short began...
  Cycles to = 0;    // ...and where it stood when that wait ended
  bool operator==(const TimeJump&) const = default;
};

// Watches the changes a key source makes to the buffer (a recording takes them down).
class KeyWatcher {
 public:
  virtual ~KeyWatcher() = default;
  virtual void Stroke(const KeyStroke& stroke) = 0;
};

class KeyTimeline {
 public:
  KeyTimeline() = default;
  KeyTimeline(std::vector<TimedKeys> keys, std::vector<TimeJump> jumps)
      : keys_(std::move(keys)), jumps_(std::move(jumps)) {}

  // The moment of the first line not yet given, if any is left.
  std::optional<Cycles> NextKeyAt() const;
  bool KeysLeft() const { return nextKey_ < keys_.size(); }
  // A wait that moved the clock has ended at `now`: every line due by then goes into `keys`.
  void Deliver(Cycles now, KeyBuffer& keys);
  // Where a wait from `now` towards `target` ends: at a recorded jump that began inside it,
  // or at `target`.
  Cycles WaitEnd(Cycles now, Cycles target);

 private:
  std::vector<TimedKeys> keys_;
  std::vector<TimeJump> jumps_;
  std::size_t nextKey_ = 0;
  std::size_t nextJump_ = 0;
};

}  // namespace dos

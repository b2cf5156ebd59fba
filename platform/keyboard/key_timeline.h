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

// A run taken back, at the end of the first wait that ends at or after `at`, to the end of a
// frame it has played: frame `frame`, the `played`-th frame end of the run as it went (0 for
// the first), so each moment is one even where a frame was played more than once. It comes
// after the first `afterKeys` lines of keys; the keys after it are on the clock of the run as
// it goes on from there. A practice run's rewinds are recorded so.
struct GoingBack {
  std::size_t afterKeys = 0;
  Cycles at = 0;
  long frame = 0;
  long played = 0;
  bool operator==(const GoingBack&) const = default;
};

// Thrown by a timeline's Deliver where it goes back: the run is to be taken back to the end
// of frame `frame`, its `played`-th frame end.
struct GoesBack {
  long frame;
  long played;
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
  KeyTimeline(std::vector<TimedKeys> keys, std::vector<TimeJump> jumps, std::vector<GoingBack> backs = {})
      : keys_(std::move(keys)), jumps_(std::move(jumps)), backs_(std::move(backs)) {}

  // The moment of the first line not yet given (keys, or a going back), if any is left.
  std::optional<Cycles> NextKeyAt() const;
  bool KeysLeft() const { return nextKey_ < keys_.size() || nextBack_ < backs_.size(); }
  // A wait that moved the clock has ended at `now`: every line due by then goes into `keys`,
  // in order; a going back that is due throws GoesBack (the lines after it wait).
  void Deliver(Cycles now, KeyBuffer& keys);
  // Where a wait from `now` towards `target` ends: at a recorded jump that began inside it,
  // or at `target`.
  Cycles WaitEnd(Cycles now, Cycles target);

  // How far the timeline has been given: kept with a moment of a watched run, so that the run
  // taken back there goes on with the lines that came after it.
  struct Position {
    std::size_t key = 0;
    std::size_t jump = 0;
    std::size_t back = 0;
  };
  Position At() const { return {nextKey_, nextJump_, nextBack_}; }
  void Seek(Position position) {
    nextKey_ = position.key;
    nextJump_ = position.jump;
    nextBack_ = position.back;
  }

 private:
  const GoingBack* BackDue() const;  // the going back that comes before the next keys, if any

  std::vector<TimedKeys> keys_;
  std::vector<TimeJump> jumps_;
  std::vector<GoingBack> backs_;
  std::size_t nextKey_ = 0;
  std::size_t nextJump_ = 0;
  std::size_t nextBack_ = 0;
};

}  // namespace dos

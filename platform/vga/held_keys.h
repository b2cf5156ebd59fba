#pragma once
// Keys as a held key should feel in play: it acts once a frame for as long as it is held and
// not once more after it is let go. The keyboard's own auto-repeat is not used, so there is no
// backlog of repeats to work off after the release.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/pc_clock.h"

namespace dos {

class KeyBuffer;

constexpr std::chrono::nanoseconds kFramePeriod{kFramePeriodCycles * 1'000'000'000 / kTimerClockHz};
// A held key comes again a little under a frame after it last came, so every frame reads it
// even when one starts a touch early; the dialogs' 1 ms polls see it no more often than that.
constexpr std::chrono::nanoseconds kHeldKeyRepeat = kFramePeriod * 3 / 4;

class HeldKeys {
 public:
  // Key `code` went down, meaning INKEY$ text `key`: it acts at once, whatever is waiting.
  void Press(int code, const std::string& key, KeyBuffer& keys, std::chrono::nanoseconds now);
  // Key `code` came up: a repeat of it that is still waiting is taken back.
  void Release(int code, KeyBuffer& keys);
  // Every key counts as released (the window lost the keyboard).
  void ReleaseAll(KeyBuffer& keys);
  // Every key counts as released, and no repeat is taken back (the keys went to another
  // program meanwhile).
  void Forget() { held_.clear(); }
  // Keys still held come again, each only when the buffer does not already hold it.
  void Repeat(KeyBuffer& keys, std::chrono::nanoseconds now);
  bool Holding(int code) const;
  // When the next repeat is due (if a key is held), whether or not the buffer still holds it.
  std::optional<std::chrono::nanoseconds> NextRepeat() const;

 private:
  struct Held {
    int code;
    std::string key;
    std::chrono::nanoseconds lastCame;
    bool repeated;  // a repeat went into the buffer since the press
  };
  std::vector<Held> held_;
};

}  // namespace dos

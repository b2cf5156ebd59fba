#pragma once
// The real machine's time. It is kept as the simulator keeps it: it moves only through waits,
// and a wait ends with it exactly at its target once the wall clock has got there, so live
// play and a replay are one timeline. Waits show the screen through the presenter and block
// on the key source; the keys that came during a wait go into the buffer at its end. The wall
// clock is the steady clock on the desktop, the page's own in a browser (it stands still
// while the tab is hidden).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard/key_source.h"
#include "platform/keyboard/key_timeline.h"
#include "platform/screen/presenter.h"

namespace dos {

class KeyBuffer;
class TextScreen;

// What a recording keeps of the host's time: each wait's keys and each jump of the clock.
class HostJournal {
 public:
  virtual ~HostJournal() = default;
  virtual void KeysTaken(Cycles at, const std::vector<KeyStroke>& strokes) = 0;
  virtual void Jumped(Cycles from, Cycles to) = 0;
};

class RealHost : public Host, private KeyWatcher {
 public:
  // Time since some fixed moment; it never goes back.
  using WallClock = std::function<std::chrono::nanoseconds()>;
  static std::chrono::nanoseconds SteadyTime();

  RealHost(TextScreen& screen, Presenter& presenter, KeySource& keySource, WallClock wallClock = SteadyTime);

  // Every key taken in and every jump is told to `journal`.
  void Record(HostJournal* journal) { journal_ = journal; }
  // Plays a recorded game: its seed, its keys and its jumps instead of the keyboard's; any key
  // from the keyboard stops the run with `stopStatus`. The clock never jumps of its own then:
  // when this process is held up, the playback waits.
  void PlayBack(std::uint32_t seed, KeyTimeline timeline, int stopStatus);

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override;
  Cycles AwaitKey(Cycles start, Cycles limit) override;
  void TakeKeys(KeyBuffer& keys) override;
  void KeysFor(KeyUse use) override { keySource_.KeysFor(use); }
  std::uint32_t TimeOfDaySeed() override { return seed_; }
  // RANDOMIZE TIMER gets this seed instead of the time of day (a key script played live).
  void UseSeed(std::uint32_t seed) { seed_ = seed; }

 private:
  void Stroke(const KeyStroke& stroke) override { taken_.push_back(stroke); }
  Cycles Wall() const;  // the steady clock, in cycles since the machine's time 0
  void ShiftWall(Cycles later, bool forward);
  // Blocks until the wall clock reaches `target` or (when `untilInput`) input may have come;
  // true when input woke it.
  bool Sleep(Cycles target, bool untilInput);
  void StopOnKeyboard();

  TextScreen& screen_;
  Presenter& presenter_;
  KeySource& keySource_;
  WallClock wallClock_;
  std::chrono::nanoseconds origin_;  // the wall clock at machine time 0
  Cycles now_ = 0;
  Cycles noJumpUntil_ = 0;  // the end of a wait for a key, already reached on the wall clock
  std::uint32_t seed_;
  HostJournal* journal_ = nullptr;
  std::vector<KeyStroke> taken_;
  std::optional<KeyTimeline> playback_;
  int playbackStopStatus_ = 0;
};

}  // namespace dos

#pragma once
// The real machine's time. It is kept as the simulator keeps it: it moves only through waits,
// and a wait ends with it exactly at its target once the wall clock has got there, so live
// play and a replay are one timeline. Waits show the screen through the presenter and block
// on the key source; the keys that came during a wait go into the buffer at its end. The wall
// clock is the steady clock on the desktop, the page's own in a browser (it stands still
// while the tab is hidden).
//
// Machine time never jumps. When a wait ends with the wall clock more than a frame past its
// target (the process was stopped, suspended or starved), the wall clock's origin moves
// forward instead: play takes up where it stopped, and no timer tick falls due unplayed. A
// stall of more than a second during play also puts Esc into the buffer, as a window that
// loses the keyboard does, so the game comes back in its pause dialog.
//
// At a game speed below full (game_speed.h) machine time runs at that share of the wall
// clock: a frame of 55 ms takes 110 ms at 50 %. The waits and their ends are the same.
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

// What a recording keeps of the host's time: each wait's keys (a stall's Esc among them).
// Machine time never jumps, so nothing calls Jumped: only recordings made while it did hold
// jumps, and a playback makes those again.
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

  // Every key taken in is told to `journal`.
  void Record(HostJournal* journal) { journal_ = journal; }
  // Plays a recorded game: its seed, its keys and the jumps of an older recording instead of
  // the keyboard's; any key from the keyboard stops the run with `stopStatus`. When this
  // process is held up, the playback waits, and puts no Esc of its own.
  void PlayBack(std::uint32_t seed, KeyTimeline timeline, int stopStatus);

  Cycles Now() override { return now_; }
  void WaitUntil(Cycles until) override;
  Cycles AwaitKey(Cycles start, Cycles limit) override;
  void TakeKeys(KeyBuffer& keys) override;
  void KeysFor(KeyUse use) override;
  std::uint32_t TimeOfDaySeed() override { return seed_; }
  // Machine time `now` is this moment of the wall clock: play goes on from there at once.
  void ResumeAt(Cycles now) override;
  // RANDOMIZE TIMER gets this seed instead of the time of day (a key script played live).
  void UseSeed(std::uint32_t seed) { seed_ = seed; }
  // Machine time runs at `percent` of the wall clock from now on (50 to 100).
  void RunAt(int percent);
  int SpeedPercent() const { return speedPercent_; }

 private:
  void Stroke(const KeyStroke& stroke) override { taken_.push_back(stroke); }
  Cycles Wall() const;  // the steady clock, in machine cycles since the machine's time 0
  std::chrono::nanoseconds WallSpan(Cycles cycles) const;  // how long `cycles` of machine time last
  void ShiftWall(Cycles later, bool forward);
  // Blocks until the wall clock reaches `target` or (when `untilInput`) input may have come;
  // true when input woke it.
  bool Sleep(Cycles target, bool untilInput);
  void StopOnKeyboard();

  TextScreen& screen_;
  Presenter& presenter_;
  KeySource& keySource_;
  WallClock wallClock_;
  std::chrono::nanoseconds origin_;  // the wall clock at machine time 0, moved on by each stall
  Cycles now_ = 0;
  int speedPercent_ = 100;
  KeyUse keyUse_ = KeyUse::Menus;
  bool pauseDue_ = false;  // a stall during play: Esc goes in with the wait's keys
  std::uint32_t seed_;
  HostJournal* journal_ = nullptr;
  std::vector<KeyStroke> taken_;
  std::optional<KeyTimeline> playback_;
  int playbackStopStatus_ = 0;
};

}  // namespace dos

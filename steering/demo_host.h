#pragma once
// The host of a demo's run that the player steers: the demo's keys on the machine's clock, as
// a replay has them, with the time spent as a Pacer says (none at all while seeking, the wall
// clock at a speed while watching); taken over, the run goes on live on a RealHost from the
// moment it stood at.
#include <cstdint>
#include <memory>

#include "platform/host.h"
#include "platform/keyboard/key_timeline.h"
#include "platform/real_host.h"

namespace dos {

// How a watched run's waits are spent.
class Pacer {
 public:
  virtual ~Pacer() = default;
  // A wait from machine time `from` to `until`: returns when it is over (or should end at
  // once: a seek began, the run was taken over). May throw to take the run elsewhere.
  virtual void Wait(Cycles from, Cycles until) = 0;
  // The demo's clock jumped on by `cycles` at a wait's end (an old recording's stop).
  virtual void Jumped(Cycles /*cycles*/) {}
  // A key poll at `at` has nothing left to wait for (the demo ends in a dialog): returns
  // only when something else is to happen (taken over), or throws.
  virtual void Stuck(Cycles at) = 0;
  virtual void KeysFor(KeyUse /*use*/) {}
};

class DemoHost : public Host {
 public:
  DemoHost(std::uint32_t seed, KeyTimeline timeline) : seed_(seed), timeline_(std::move(timeline)) {}

  // Waits spent by `pacer`; none: no time at all (seeking, checking), as the virtual host.
  void PaceBy(Pacer* pacer) { pacer_ = pacer; }
  // From now on the run is live on `live`, which goes on from this moment's machine time.
  void GoLive(std::unique_ptr<RealHost> live);
  bool Live() const { return live_ != nullptr; }

  // How far the run has gone: the timeline given, and the machine time played along the run
  // as it went (which goes on when the run goes back).
  struct Position {
    KeyTimeline::Position timeline;
    Cycles played = 0;
  };
  Position At() const { return {timeline_.At(), played_}; }
  void Seek(const Position& position) {
    timeline_.Seek(position.timeline);
    played_ = position.played;
  }
  Cycles Played() const { return played_; }

  Cycles Now() override { return live_ ? live_->Now() : now_; }
  void WaitUntil(Cycles until) override;
  Cycles AwaitKey(Cycles start, Cycles limit) override;
  void TakeKeys(KeyBuffer& keys) override;
  void AfterPoll(bool gotKey) override;
  void KeysFor(KeyUse use) override;
  std::uint32_t TimeOfDaySeed() override { return seed_; }
  void ResumeAt(Cycles now) override;

 private:
  std::uint32_t seed_;
  KeyTimeline timeline_;
  Cycles now_ = 0;
  Cycles played_ = 0;
  Pacer* pacer_ = nullptr;
  std::unique_ptr<RealHost> live_;
};

}  // namespace dos

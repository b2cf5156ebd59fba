#pragma once
// Practice in play (ZORB_PRACTICE=1): F5 keeps the present moment (the end of the frame last
// played), F8 goes back to it (the last five kept; F7 one further back each time), Backspace
// goes back 3 s of machine time. These keys are the host's, as the key bindings are: the
// game's keyboard buffer never sees them. A level played with any of them is recorded as
// practice, each going back as the frame end it went back to (a `back` line), so that
// `zorbsim --replay` plays it the same.
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/steered_sound.h"
#include "platform/host.h"
#include "platform/keyboard/key_source.h"
#include "platform/machine.h"
#include "steering/play_moment.h"
#include "steering/steered_run.h"

namespace zv {

class DemoRecorder;

class Practice : public dos::Observer, private SteeredRunHooks {
 public:
  Practice(dos::Machine& machine, dos::SteeredSound& sound) : machine_(machine), sound_(sound) {}

  // The player's keys with the practice keys taken out.
  class Keys : public dos::KeySource {
   public:
    Keys(Practice& practice, dos::KeySource& inner) : practice_(practice), inner_(inner) {}
    void Pump(dos::KeyBuffer& keys) override;
    bool WaitForInput(std::chrono::nanoseconds timeout) override { return inner_.WaitForInput(timeout); }
    void KeysFor(dos::KeyUse use) override { inner_.KeysFor(use); }

   private:
    Practice& practice_;
    dos::KeySource& inner_;
  };
  // The real host, going back at the end of the wait in which a key asked for it (once that
  // wait's keys are taken down).
  class Host : public dos::Host {
   public:
    Host(Practice& practice, dos::Host& inner) : practice_(practice), inner_(inner) {}
    dos::Cycles Now() override { return inner_.Now(); }
    void WaitUntil(dos::Cycles until) override { inner_.WaitUntil(until); }
    dos::Cycles AwaitKey(dos::Cycles start, dos::Cycles limit) override { return inner_.AwaitKey(start, limit); }
    void TakeKeys(dos::KeyBuffer& keys) override;
    void AfterPoll(bool gotKey) override { inner_.AfterPoll(gotKey); }
    void KeysFor(dos::KeyUse use) override { inner_.KeysFor(use); }
    std::uint32_t TimeOfDaySeed() override { return inner_.TimeOfDaySeed(); }
    void ResumeAt(dos::Cycles now) override { inner_.ResumeAt(now); }

   private:
    Practice& practice_;
    dos::Host& inner_;
  };

  // Runs the runner (`start`: RunWorld or RunFinale with its switch) with its goings back.
  int Run(const std::function<int()>& start);
  // Whether a practice key was used.
  bool used() const { return used_; }
  // `also` hears every frame and event too (the recording's observer); `recorder`, once there
  // is one (it is made with the host), takes the goings back.
  void RecordInto(dos::Observer* also, DemoRecorder* recorder) {
    also_ = also;
    recorder_ = recorder;
  }

  // Observer
  void FrameDue(long frame) override;
  void FrameStarted(long frame) override;
  void FrameEnded(long frame) override;
  void Event(long frame, std::string_view text) override;
  void PlayOver() override;

 private:
  struct Kept {
    std::shared_ptr<const PlayMoment> moment;
    long played = 0;  // its frame end in the run as it went
  };
  // A practice key: true when `key` is one (it is then acted on).
  bool Take(const std::string& key);
  void GoBackIfAsked();
  void Resumed(const PlayMoment& moment, bool goneBack) override;

  dos::Machine& machine_;
  dos::SteeredSound& sound_;
  dos::Observer* also_ = nullptr;
  DemoRecorder* recorder_ = nullptr;
  long played_ = 0;
  std::deque<Kept> recent_;  // the frame ends of the run's present course, the last few seconds
  std::deque<Kept> kept_;    // F5's, the newest last
  std::size_t chosen_ = 0;   // the one F8 goes back to
  std::optional<Kept> asked_;
  bool used_ = false;
};

}  // namespace zv

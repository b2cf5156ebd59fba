#pragma once
// The DOS machine a runner or a utility runs on: the text screen, the keyboard buffer, the
// clock with its two event traps (ON TIMER and ON PLAY), the FM card and the speaker. The same
// object serves the real programs and the simulator; only the Host and the sound parts differ.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/pc_clock.h"
#include "platform/files/game_folder.h"
#include "platform/fm/fm_chip.h"
#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"
#include "platform/speaker/speaker.h"

namespace dos {

// An event trap: on (handled), stopped (one event remembered), off (events lost).
enum class Trap { Off, On, Stopped };

// One trap as the machine holds it: its state, an event waiting and its handler.
struct TrapState {
  Trap state = Trap::Off;
  bool pending = false;  // an event that fell due while stopped
  void (*handler)() = nullptr;
};

// Hooks for the simulator: frame boundaries and the event log.
class Observer {
 public:
  virtual ~Observer() = default;
  virtual void FrameDue(long /*frame*/) {}      // before the frame's pacing wait
  virtual void FrameStarted(long /*frame*/) {}  // right after it
  virtual void FrameEnded(long /*frame*/) {}
  virtual void Event(long /*frame*/, std::string_view /*text*/) {}
  virtual void PlayOver() {}  // the frame loop and the tally or ending are over
};

// Everything of the machine that a later frame depends on, at the end of a frame (no handler
// running): the screen, the keys waiting, the event traps and the frame pacing. The host's
// clock and the sound parts are kept beside it by whoever keeps the moment.
struct MachineMoment {
  TextScreen::Contents screen;
  KeyBuffer keys;
  TrapState timer;
  TrapState music;
  Cycles timerInterval = 0;
  Cycles timerDue = 0;
  bool timerInstalled = false;
  bool framePaced = false;
  bool screenStoodStill = false;  // the screen unchanged since the last key poll
  std::optional<KeyUse> keyUse;
  Cycles lastFrameStart = 0;
};

class Machine {
 public:
  TextScreen screen;
  KeyBuffer keys;
  GameFolder folder;  // the current directory: where the runners find their files

  void Attach(Host& host, FmChip& fm, Speaker& speaker, Observer* observer = nullptr);
  void Detach();
  bool Attached() const { return host_ != nullptr; }
  Host& host() { return *host_; }
  FmChip& fm() { return *fm_; }
  Speaker& speaker() { return *speaker_; }
  Observer* observer() { return observer_; }

  // A moment of play kept, and the machine put back to one (a demo watched from any frame,
  // practice going back). Restore draws the kept screen over the present one, so presenters
  // send only what differs.
  MachineMoment Save() const;
  void Restore(const MachineMoment& moment);

  // Keyboard.
  std::string Inkey();    // INKEY$: the oldest waiting key or "", without waiting
  // INKEY$ in a waiting loop: followed by the 1 ms poll pause, or, when no key was waiting,
  // by whole polls until one may have come or an event falls due.
  std::string PollKey();
  void ClearKeys();  // empties the buffer

  // Clock and event traps. Handlers run only here, on the main flow, between statements.
  Cycles Now();
  // Serves the traps as their events fall due; at its end the keys that came meanwhile go
  // into the buffer (when it moved the clock).
  void WaitUntil(Cycles until);
  void Delay(double seconds);    // round(seconds x 18.2065) tick boundaries
  void ServeEvents();            // a statement boundary: run handlers whose events are due
  void InstallTimer(double seconds, void (*handler)());
  void SetTimer(Trap state);
  void InstallMusicHandler(void (*handler)());
  void SetMusicEvents(Trap state);
  Trap TimerState() const { return timer_.state; }
  Trap MusicEventState() const { return music_.state; }

  // Frame pacing: each frame begins one frame period after the previous one began.
  void BeginFrame(long frame);
  void EndFrame(long frame);
  void Log(long frame, std::string_view text);
  void PlayOver();

  // Sound.
  void OutPort(std::uint16_t port, std::uint8_t value);
  std::uint8_t InPort(std::uint16_t port);
  void Play(std::string_view music);  // PLAY; a foreground string waits, serving the traps

 private:
  void RaiseTimer();
  void RaiseMusic();
  Cycles NextDue();
  void UseKeysFor(KeyUse use);

  Host* host_ = nullptr;
  FmChip* fm_ = nullptr;
  Speaker* speaker_ = nullptr;
  Observer* observer_ = nullptr;
  TrapState timer_;
  TrapState music_;
  Cycles timerInterval_ = 0;
  Cycles timerDue_ = 0;
  bool timerInstalled_ = false;
  bool inHandler_ = false;
  bool framePaced_ = false;
  std::uint64_t screenAtLastPoll_ = 0;  // the screen's version at the last key poll
  std::optional<KeyUse> keyUse_;  // what the host was last told the keys are for
  Cycles lastFrameStart_ = 0;
};

// The one machine of this program; inline, as the engine reaches it for every tile it draws.
inline Machine& M() {
  static Machine machine;
  return machine;
}

// The machine attached to a host and its sound parts for as long as this lives, and detached
// on every way out, an exception included. Hold it in a std::optional to attach later or
// again (emplace detaches the old attachment first).
class AttachedMachine {
 public:
  AttachedMachine(Machine& machine, Host& host, FmChip& fm, Speaker& speaker, Observer* observer = nullptr)
      : machine_(machine) {
    machine_.Attach(host, fm, speaker, observer);
  }
  ~AttachedMachine() { machine_.Detach(); }
  AttachedMachine(const AttachedMachine&) = delete;
  AttachedMachine& operator=(const AttachedMachine&) = delete;

 private:
  Machine& machine_;
};

}  // namespace dos

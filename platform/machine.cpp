#include "platform/machine.h"

#include <algorithm>
#include <limits>

namespace dos {

void Machine::Attach(Host& host, FmChip& fm, Speaker& speaker, Observer* observer) {
  host_ = &host;
  fm_ = &fm;
  speaker_ = &speaker;
  observer_ = observer;
  timer_ = {};
  music_ = {};
  timerInstalled_ = false;
  framePaced_ = false;
  screenAtLastPoll_ = screen.Version();  // the screen as it stands counts as shown
  keyUse_.reset();
  keys.Clear();
}

void Machine::Detach() {
  host_ = nullptr;
  fm_ = nullptr;
  speaker_ = nullptr;
  observer_ = nullptr;
}

MachineMoment Machine::Save() const {
  MachineMoment moment;
  moment.screen = screen.Save();
  moment.keys = keys;
  moment.timer = timer_;
  moment.music = music_;
  moment.timerInterval = timerInterval_;
  moment.timerDue = timerDue_;
  moment.timerInstalled = timerInstalled_;
  moment.framePaced = framePaced_;
  moment.screenStoodStill = screen.Version() == screenAtLastPoll_;
  moment.keyUse = keyUse_;
  moment.lastFrameStart = lastFrameStart_;
  return moment;
}

void Machine::Restore(const MachineMoment& moment) {
  screen.Restore(moment.screen);
  keys = moment.keys;
  timer_ = moment.timer;
  music_ = moment.music;
  timerInterval_ = moment.timerInterval;
  timerDue_ = moment.timerDue;
  timerInstalled_ = moment.timerInstalled;
  inHandler_ = false;
  framePaced_ = moment.framePaced;
  // Only whether the screen changed since the last poll decides the next poll's length; the
  // version itself has gone on meanwhile.
  screenAtLastPoll_ = moment.screenStoodStill ? screen.Version() : screen.Version() - 1;
  // The host is told again what the keys are for at the next frame or poll.
  keyUse_.reset();
  if (moment.keyUse && host_ != nullptr) UseKeysFor(*moment.keyUse);
  lastFrameStart_ = moment.lastFrameStart;
}

std::string Machine::Inkey() { return keys.Inkey(); }

void Machine::UseKeysFor(KeyUse use) {
  if (keyUse_ == use) return;
  keyUse_ = use;
  host_->KeysFor(use);
}

std::string Machine::PollKey() {
  UseKeysFor(KeyUse::Menus);  // only loops that wait for a key poll
  std::string key = Inkey();
  host_->AfterPoll(!key.empty());
  const Cycles start = Now();
  Cycles end = start + kPollPauseCycles;
  // A loop that polls shows the same screen again when no key came, so once the screen has
  // stood still for a whole poll the empty polls until a key comes or an event falls due are
  // spent as one wait of whole polls. A screen that changed since the last poll (a dialog that
  // draws its choices after its first poll) gets its one poll first, so it shows at once.
  const std::uint64_t shown = screen.Version();
  const bool screenStoodStill = shown == screenAtLastPoll_;
  screenAtLastPoll_ = shown;
  if (key.empty() && screenStoodStill) end = host_->AwaitKey(start, inHandler_ ? kNever : NextDue());
  WaitUntil(end);
  return key;
}

// Keys typed since the last wait ended are not in the buffer yet: they come in at the end of
// the next wait, as a key typed just after this would.
void Machine::ClearKeys() { keys.Clear(); }

Cycles Machine::Now() { return host_->Now(); }

Cycles Machine::NextDue() {
  Cycles due = kNever;
  if (timerInstalled_ && timer_.state != Trap::Off) due = timerDue_;
  if (music_.state != Trap::Off) {
    if (auto event = speaker_->NextQueueEvent()) due = std::min(due, *event);
  }
  return due;
}

void Machine::WaitUntil(Cycles until) {
  const Cycles start = Now();
  for (;;) {
    Cycles now = Now();
    // Inside a handler (a refill playing a foreground line) no event can be served: those that
    // fall due wait for the handler to return, and the wait itself must not spin on them.
    Cycles due = inHandler_ ? kNever : NextDue();
    if (due <= now) {
      ServeEvents();
      continue;
    }
    if (now >= until) break;
    host_->WaitUntil(std::min(until, due));
    ServeEvents();
  }
  if (Now() > start) host_->TakeKeys(keys);
}

void Machine::Delay(double seconds) { WaitUntil(TickBoundaryAfter(Now(), TicksFor(seconds))); }

void Machine::ServeEvents() {
  if (inHandler_ || host_ == nullptr) return;  // handlers do not nest
  Cycles now = Now();
  if (timerInstalled_ && timer_.state != Trap::Off) {
    while (timerDue_ <= now) {
      timerDue_ += timerInterval_;
      RaiseTimer();
    }
  }
  if (music_.state != Trap::Off) {
    // A refill queues more notes and so a new event; serve each that is already due.
    for (auto event = speaker_->NextQueueEvent(); event && *event <= now; event = speaker_->NextQueueEvent()) {
      speaker_->QueueEventRaised();
      RaiseMusic();
      if (music_.state != Trap::On) break;
    }
  }
}

namespace {

// A handler may end the run by throwing (a stop, a replay past its budget): the machine is out
// of the handler however it is left, so that the next run on it serves its events.
class InHandler {
 public:
  explicit InHandler(bool& flag) : flag_(flag) { flag_ = true; }
  ~InHandler() { flag_ = false; }
  InHandler(const InHandler&) = delete;
  InHandler& operator=(const InHandler&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void Machine::RaiseTimer() {
  if (timer_.state == Trap::Stopped) {
    timer_.pending = true;
  } else if (timer_.state == Trap::On && timer_.handler) {
    const InHandler inside(inHandler_);
    timer_.handler();
  }
}

void Machine::RaiseMusic() {
  if (music_.state == Trap::Stopped) {
    music_.pending = true;
  } else if (music_.state == Trap::On && music_.handler) {
    const InHandler inside(inHandler_);
    music_.handler();
  }
}

void Machine::InstallTimer(double seconds, void (*handler)()) {
  timer_.handler = handler;
  timerInterval_ = static_cast<Cycles>(TicksFor(seconds)) * kTickCycles;
  timerDue_ = TickBoundaryAfter(Now(), TicksFor(seconds));
  timerInstalled_ = true;
}

void Machine::SetTimer(Trap state) {
  bool wasStopped = timer_.state == Trap::Stopped;
  timer_.state = state;
  if (state == Trap::Off) timer_.pending = false;
  if (state == Trap::On && wasStopped && timer_.pending) {
    timer_.pending = false;
    RaiseTimer();  // the tick that fell due meanwhile, served at once
  }
}

void Machine::InstallMusicHandler(void (*handler)()) { music_.handler = handler; }

void Machine::SetMusicEvents(Trap state) {
  bool wasStopped = music_.state == Trap::Stopped;
  music_.state = state;
  if (state == Trap::Off) music_.pending = false;
  if (state == Trap::On && wasStopped && music_.pending) {
    music_.pending = false;
    RaiseMusic();
  }
}

void Machine::BeginFrame(long frame) {
  if (observer_) observer_->FrameDue(frame);
  UseKeysFor(KeyUse::Play);  // the keys that come during the pacing wait are the frame's
  if (framePaced_) WaitUntil(lastFrameStart_ + kFramePeriodCycles);
  framePaced_ = true;
  lastFrameStart_ = Now();
  if (observer_) observer_->FrameStarted(frame);
}

void Machine::EndFrame(long frame) {
  if (observer_) observer_->FrameEnded(frame);
}

void Machine::Log(long frame, std::string_view text) {
  if (observer_) observer_->Event(frame, text);
}

void Machine::PlayOver() {
  if (observer_) observer_->PlayOver();
}

void Machine::OutPort(std::uint16_t port, std::uint8_t value) { fm_->Out(port, value, Now()); }

std::uint8_t Machine::InPort(std::uint16_t port) { return fm_->In(port); }

void Machine::Play(std::string_view music) {
  Cycles resume = speaker_->Play(music, Now());
  WaitUntil(resume);
}

}  // namespace dos

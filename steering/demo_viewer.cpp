#include "steering/demo_viewer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "demo/demo_recorder.h"
#include "platform/audio/steered_sound.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/overlaid_display.h"
#include "steering/demo_host.h"

namespace zv {
namespace {

using std::chrono::nanoseconds;

// The speeds 1 to 6 give, as machine time over wall time; 0 gives the last, as fast as the
// machine goes.
struct Speed {
  dos::Cycles machine;
  dos::Cycles wall;
  const char* name;
};
constexpr std::array<Speed, 7> kSpeeds = {{
    {1, 4, "x\xAC"}, {1, 2, "x\xAB"}, {1, 1, "x1"}, {2, 1, "x2"}, {4, 1, "x4"}, {8, 1, "x8"}, {0, 0, "max"},
}};
constexpr int kNormalSpeed = 2;
constexpr int kFastest = 6;
constexpr dos::Cycles kJumpCycles = 10 * dos::kTimerClockHz;  // PgUp, PgDn
// As fast as the machine goes, the picture is still shown this often, and the keys read.
constexpr nanoseconds kShowEvery{20'000'000};
// A wall clock this far behind the machine's (the process held up) is not caught up with.
constexpr nanoseconds kFarBehind{55'000'000};
constexpr nanoseconds kLongWait{3'600'000'000'000};

constexpr std::uint8_t kPlayingMark = 0x10;  // ►
constexpr std::uint8_t kPausedMark = 0xBA;   // ║

const std::vector<std::string> kHelp = {
    "Watching a demo",
    "",
    "Space         pause, play on",
    "\x1B \x1A           a frame back, on (paused)",
    "PgUp PgDn     10 seconds back, on",
    "Home End      the start, the last frame",
    "1 to 6        x\xAC x\xAB x1 x2 x4 x8",
    "0             as fast as it goes",
    "T             take over: play on from here",
    "F1            these keys",
    "Esc           leave",
};

nanoseconds WallOf(dos::Cycles cycles) {
  return nanoseconds(static_cast<long long>(static_cast<unsigned __int128>(cycles) * 1'000'000'000 / dos::kTimerClockHz));
}

std::string TimeText(dos::Cycles cycles) {
  const unsigned long long hundredths = static_cast<unsigned long long>(static_cast<unsigned __int128>(cycles) * 100 / dos::kTimerClockHz);
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu.%02llu", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}

class Viewer : public dos::Pacer, private WatchedRun::Arrival {
 public:
  Viewer(const ViewerParts& parts, WatchedRun& run, dos::DemoHost& host, dos::SteeredSound& sound,
         dos::OverlaidDisplay& shown)
      : parts_(parts), run_(run), host_(host), sound_(sound), shown_(shown) {
    run_.arrival = this;
  }

  void Wait(dos::Cycles from, dos::Cycles until) override;
  void Jumped(dos::Cycles cycles) override { anchorMachine_ += cycles; }
  void Stuck(dos::Cycles at) override;
  void KeysFor(dos::KeyUse use) override { use_ = use; }

  // The run taken over, with its recording; none if it was not.
  DemoRecorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }

 private:
  nanoseconds Wall() const { return parts_.wallClock(); }
  void Anchor(dos::Cycles machine) {
    anchorWall_ = Wall();
    anchorMachine_ = machine;
  }
  nanoseconds WallAt(dos::Cycles machine) const {
    const Speed& speed = kSpeeds[static_cast<std::size_t>(speed_)];
    return anchorWall_ + WallOf((machine - anchorMachine_) * speed.wall / speed.machine);
  }
  bool Sounds() const { return !paused_ && speed_ == kNormalSpeed && !run_.seeking(); }
  void FollowSound(dos::Cycles at) {
    if (Sounds() != sound_.sounding()) Sounds() ? sound_.Sound(at) : sound_.Silence(at);
  }
  void Show();
  void TakeKeys();
  void Handle(const std::string& key);
  void Pause(dos::Cycles at);
  void Arrived() override;
  void TakeOver();
  long LastFrameEnd() const { return static_cast<long>(run_.frameEnds().size()) - 1; }

  const ViewerParts& parts_;
  WatchedRun& run_;
  dos::DemoHost& host_;
  dos::SteeredSound& sound_;
  dos::OverlaidDisplay& shown_;
  bool paused_ = false;
  bool help_ = false;
  int speed_ = kNormalSpeed;
  nanoseconds anchorWall_{0};
  dos::Cycles anchorMachine_ = 0;
  bool anchored_ = false;
  nanoseconds lastShown_{0};
  dos::KeyUse use_ = dos::KeyUse::Menus;
  std::optional<DemoRecorder> recorder_;
};

void Viewer::Show() {
  const long lastFrame = run_.frameEnds().empty() ? 0 : run_.frameEnds().back().frame;
  shown_.SetLine(ViewerLine(paused_, speed_, host_.Played(), run_.playedAtEnd(), run_.frame(), lastFrame), paused_);
  shown_.SetBox(help_ ? kHelp : std::vector<std::string>{});
  shown_.Present(dos::M().screen);
}

void Viewer::Wait(dos::Cycles from, dos::Cycles until) {
  // The run went back (a seek, the start again, a practice demo's rewind): the wall clock is
  // tied to its machine time afresh.
  if (!anchored_ || from < anchorMachine_) {
    Anchor(from);
    anchored_ = true;
  }
  for (;;) {
    if (run_.seeking() || host_.Live()) return;
    FollowSound(from);
    if (paused_) {
      Pause(from);
      continue;
    }
    if (speed_ == kFastest) {
      if (Wall() - lastShown_ >= kShowEvery) {
        Show();
        lastShown_ = Wall();
      }
      if (parts_.display.WaitForInput(nanoseconds(0))) TakeKeys();
      if (run_.seeking() || host_.Live() || paused_) continue;
      return;
    }
    const nanoseconds target = WallAt(until);
    const nanoseconds now = Wall();
    if (now >= target) {
      if (now > target + kFarBehind) anchorWall_ += now - target;  // held up: no racing to catch up
      return;
    }
    Show();
    if (parts_.display.WaitForInput(target - now)) TakeKeys();
  }
}

void Viewer::Stuck(dos::Cycles at) {
  // The demo ends waiting for a key it never got: only the viewer's keys go on from here.
  paused_ = true;
  while (!run_.seeking() && !host_.Live()) Pause(at);
}

void Viewer::Pause(dos::Cycles at) {
  FollowSound(at);
  while (paused_ && !run_.seeking() && !host_.Live()) {
    Show();
    if (parts_.display.WaitForInput(kLongWait)) TakeKeys();
  }
  Anchor(at);
}

void Viewer::Arrived() {
  const dos::Cycles now = dos::M().Now();
  Anchor(now);
  anchored_ = true;
  if (paused_) Pause(now);
}

void Viewer::TakeKeys() {
  dos::KeyBuffer typed(64, 64);
  parts_.display.Pump(typed);
  for (std::string key = typed.Inkey(); !key.empty(); key = typed.Inkey()) {
    Handle(key);
    if (host_.Live()) return;  // the keys after T are the player's: the next wait takes them
  }
}

void Viewer::Handle(const std::string& key) {
  const dos::Cycles now = dos::M().Now();
  if (key == dos::kKeySpace) {
    paused_ = !paused_;
    Anchor(now);
    FollowSound(now);
  } else if (key == dos::kKeyRight && paused_) {
    run_.SeekTo(run_.played());
  } else if (key == dos::kKeyLeft && paused_) {
    run_.SeekTo(std::max(0L, run_.played() - (run_.inFrame() ? 1 : 2)));
  } else if (key == dos::kKeyPageDown && !run_.over()) {
    run_.SeekTo(std::max(run_.played(), run_.FrameEndAtOrBefore(host_.Played() + kJumpCycles)));
  } else if (key == dos::kKeyPageUp) {
    run_.SeekTo(run_.FrameEndAtOrBefore(host_.Played() > kJumpCycles ? host_.Played() - kJumpCycles : 0));
  } else if (key == dos::kKeyHome) {
    run_.Restart(paused_ ? std::optional<long>(0) : std::nullopt);
  } else if (key == dos::kKeyEnd) {
    run_.SeekTo(LastFrameEnd());
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '6') {
    speed_ = key[0] == '0' ? kFastest : key[0] - '1';
    Anchor(now);
    FollowSound(now);
  } else if (key == dos::kKeyF1) {
    help_ = !help_;
    Show();
  } else if (key == "t" || key == "T") {
    TakeOver();
  } else if (key == dos::kKeyEsc) {
    throw dos::RunStopped{kWatchLeftStatus};
  }
  // Any other key does nothing.
}

void Viewer::TakeOver() {
  if (host_.Live() || run_.seeking()) return;
  dos::Machine& machine = dos::M();
  recorder_.emplace(run_.SoFar());
  auto live = std::make_unique<dos::RealHost>(machine.screen, shown_, parts_.playKeys, parts_.wallClock);
  live->RunAt(parts_.speedPercent);
  live->Record(&*recorder_);
  machine.folder.Watch(&*recorder_);
  run_.RecordInto(&*recorder_);
  const dos::Cycles now = machine.Now();
  host_.GoLive(std::move(live));
  host_.KeysFor(use_);
  paused_ = false;
  help_ = false;
  shown_.SetLine("", false);
  shown_.SetBox({});
  // The sound goes on at the player's speed from here (a x1 watch may have been sounding).
  sound_.PlayAt(parts_.speedPercent, now);
  if (!sound_.sounding()) sound_.Sound(now);
}

}  // namespace

std::string ViewerLine(bool paused, int speed, dos::Cycles played, dos::Cycles total, long frame, long lastFrame) {
  std::string line(1, static_cast<char>(paused ? kPausedMark : kPlayingMark));
  line += " ";
  line += kSpeeds[static_cast<std::size_t>(std::clamp(speed, 0, kFastest))].name;
  line += "  " + TimeText(played) + " / " + TimeText(total);
  line += "  frame " + std::to_string(frame) + "/" + std::to_string(std::max(0L, lastFrame)) + "  F1 keys";
  return line;
}

int WatchDemo(const Demo& demo, const dos::GameFolder& folder, const std::string& source,
              const WatchedRun::Start& start, const ViewerParts& parts, std::string& report, dos::Observer* also) {
  dos::Machine& machine = dos::M();
  dos::OverlaidDisplay shown(parts.display);
  dos::DemoHost host(demo.seed, dos::KeyTimeline(demo.keys.timed, demo.keys.jumps, demo.keys.backs));
  dos::SteeredSound sound(parts.sound);
  machine.folder = folder;
  WatchedRun run(demo, folder, source, start, machine, host, sound);
  run.AlsoTell(also);
  Viewer viewer(parts, run, host, sound, shown);
  WatchedRun::Ending ending;
  {
    dos::AttachedMachine attached(machine, host, sound.fm(), sound.speaker(), &run);
    run.Index();  // headless: a run that cannot go to its end says so where it stops
    host.PaceBy(&viewer);
    parts.display.KeysFor(dos::KeyUse::Menus);  // the viewer's keys are taken as typed
    ending = run.Play();
    sound.Silence(machine.Now());
    machine.folder.Watch(nullptr);
    // The run's last screen stays as the runner left it, without the viewer's line.
    shown.SetLine("", false);
    if (ending.status != kWatchLeftStatus && ending.status < 128) shown.Present(machine.screen);
  }
  report = ending.report;
  DemoRecorder* recorder = viewer.recorder();
  if (recorder != nullptr && ending.status == 0 && parts.recordDir) {
    try {
      Demo taken = recorder->Finish(machine.screen);
      // Played slower on either side of the take-over: the slower speed stands for the run.
      if (parts.speedPercent < dos::kFullSpeedPercent) {
        taken.assistedSpeed = std::min(taken.assistedSpeed.value_or(parts.speedPercent), parts.speedPercent);
      }
      WriteDemo(*parts.recordDir, taken);
    } catch (const DemoError& error) {
      report = std::string("the game was not recorded: ") + error.what();
    }
  }
  return ending.status;
}

}  // namespace zv

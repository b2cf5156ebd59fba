#include "launcher/in_page_runner.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "announcer/play_announcer.h"
#include "demo/demo_recorder.h"
#include "demo/live_run.h"
#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "finale/finale.h"
#include "platform/audio/sound_output.h"
#include "platform/clock/game_speed.h"
#include "platform/dos/drive.h"
#include "platform/dos/interpreter.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/speech/speech_choice.h"
#include "platform/web/web_clipboard.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_storage.h"
#include "simulator/replay.h"
#include "startup/fault_exit.h"
#include "startup/program_run.h"
#include "startup/version.h"
#include "steering/demo_viewer.h"
#include "steering/live_play.h"
#include "tools/wadutil/wadutil.h"

// The programs of programs/program_table.txt (made by CMake into the build tree).
#include "program_table.h"

namespace zv::web {

// Whether a runner's frames are going on (the page pauses the game when its tab is hidden, but
// only in play: in a dialog nothing is pressed for the player), the keys of an armed script put
// in at their frames, and the screen as play ended (as a demo keeps it). A recording runner's
// own observer hears everything too.
class PlayWatch : public dos::Observer {
 public:
  PlayWatch(const dos::WebDisplay& display, dos::Observer* also) : display_(display), also_(also) {}

  void FrameDue(long frame) override {
    if (also_) also_->FrameDue(frame);
  }
  void FrameStarted(long frame) override {
    playing_ = true;
    if (also_) also_->FrameStarted(frame);
    if (!script) return;
    auto keys = script->find(frame);
    if (keys == script->end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }
  void FrameEnded(long frame) override {
    if (also_) also_->FrameEnded(frame);
  }
  void Event(long frame, std::string_view text) override {
    if (also_) also_->Event(frame, text);
  }
  void PlayOver() override {
    playing_ = false;
    if (!endScreen_) endScreen_ = EndScreenDump(dos::M().screen);
    if (also_) also_->PlayOver();
  }

  // The pause dialog polls for its keys: the frames stand still while it is open.
  bool InPlay() const { return playing_ && display_.keyUse() == dos::KeyUse::Play; }
  // When play was over, or now if it never was.
  std::string EndScreen() const { return endScreen_ ? *endScreen_ : EndScreenDump(dos::M().screen); }

  const std::map<long, std::vector<std::string>>* script = nullptr;

 private:
  const dos::WebDisplay& display_;
  dos::Observer* also_;
  bool playing_ = false;
  std::optional<std::string> endScreen_;
};
namespace {

// How the page runs each program the table marks in-page.
enum class PageWay { kWorld, kFinale, kWadutil, kDemoCheck };
struct PageProgram {
  std::string_view name;
  PageWay way;
};
constexpr PageProgram kPageWays[] = {
    {"world", PageWay::kWorld},
    {"finale", PageWay::kFinale},
    {"wadutil", PageWay::kWadutil},
    {"zorbsim", PageWay::kDemoCheck},
};

constexpr const PageProgram* WayOf(std::string_view name) {
  for (const PageProgram& program : kPageWays) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

constexpr bool TableAndWaysAgree() {
  for (const ProgramRow& row : kProgramTable) {
    if (row.inPage != (WayOf(row.name) != nullptr)) return false;
  }
  return true;
}
static_assert(TableAndWaysAgree(),
              "every program that programs/program_table.txt runs in-page has its way in kPageWays, and no other");

// A script's keys are typed, not held: this many may wait in the buffer.
constexpr std::size_t kScriptedKeysWaiting = 256;

// A child's changes to the environment (ChildSetup: "NAME=VALUE" sets, a bare "NAME" removes),
// made for the run of an in-page runner and undone after it, as a child's own would vanish.
class ChildEnvironment {
 public:
  explicit ChildEnvironment(const std::vector<std::string>& changes) {
    for (const std::string& change : changes) {
      const std::size_t is = change.find('=');
      const std::string name = change.substr(0, is);
      if (name.empty()) continue;
      const char* was = std::getenv(name.c_str());
      kept_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
      if (is == std::string::npos) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), change.c_str() + is + 1, 1);
      }
    }
  }
  ~ChildEnvironment() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
      if (kept->second) {
        ::setenv(kept->first.c_str(), kept->second->c_str(), 1);
      } else {
        ::unsetenv(kept->first.c_str());
      }
    }
  }
  ChildEnvironment(const ChildEnvironment&) = delete;
  ChildEnvironment& operator=(const ChildEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

}  // namespace

launcher::ChildResult InPageRunner::Run(const std::string& name, const std::vector<std::string>& args,
                                      const launcher::ChildSetup& setup) {
  launcher::ChildResult result;
  const PageProgram* program = WayOf(name);
  if (program == nullptr) {
    result.report = "the program \"" + name + "\" is not in this page";
    return result;
  }
  // The launcher's machine is put aside while the program has one of its own.
  dos::Machine& machine = dos::M();
  const dos::TextScreen launcherScreen = machine.screen;
  dos::KeyBuffer launcherKeys = std::move(machine.keys);
  const std::filesystem::path launcherFolder = machine.folder.dir();
  machine.Detach();
  machine.screen = dos::TextScreen{};
  machine.keys = dos::KeyBuffer{};
  if (!setup.dir.empty()) machine.folder = dos::GameFolder(setup.dir);  // a level editor's test run
  result.started = true;
  {
    ChildEnvironment environment(setup.environment);
    try {
      if (program->way == PageWay::kDemoCheck) {
        result.exitStatus = CheckDemo(args, result.report);
      } else {
        result.exitStatus = RunOnPage(name, args, result.report);
      }
    } catch (const std::exception& error) {
      result.report = error.what();
      result.exitStatus = kUnforeseenFaultStatus;
    }
  }
  machine.folder = dos::GameFolder(launcherFolder);
  machine.keys = std::move(launcherKeys);
  display_.UsePadBindings(dos::DefaultKeyBindings());  // the launcher's menus take keys as typed
  dos::SyncWebStorage();  // whatever the program wrote
  machine.screen = launcherScreen;
  machine.Attach(launcherHost_, launcherSound_.fm(), launcherSound_.speaker());
  return result;
}

bool InPageRunner::Has(const std::string& name) const { return WayOf(name) != nullptr; }

std::string InPageRunner::Identity(const std::string& name) const {
  return Has(name) ? std::string(kGameVersion) + " page " + __DATE__ " " __TIME__ : "";
}

void InPageRunner::ClearSavedData() { dos::ClearWebStorage(); }

bool InPageRunner::CopyLink(const std::string& fragment) { return dos::CopyPageLink(fragment); }

bool InPageRunner::InPlay() const { return watch_ != nullptr && watch_->InPlay(); }

// A runner or wadutil on the page's clock, keys and sound; a runner records a demo or plays
// one back as ZORB_RECORD or ZORB_REPLAY ask, as on the desktop.
int InPageRunner::RunOnPage(const std::string& name, const std::vector<std::string>& args, std::string& report) {
  dos::Machine& machine = dos::M();
  const PageWay way = WayOf(name)->way;
  const bool runner = way != PageWay::kWadutil;
  std::optional<ArmedScript> script;
  if (runner) script.swap(armed_);
  // A run given a key script is not recorded: a demo holds what the keyboard gave.
  std::unique_ptr<LiveRun> live;
  try {
    if (!script) live = LiveRun::FromEnvironment(name);
  } catch (const DemoError& error) {
    report = error.what();
    return dos::kCannotStartStatus;
  }
  // The player's key bindings (ZORB_KEYS, from the launcher) in front of the page's keys, and
  // the gamepad's buttons giving the bound keys for the run.
  dos::KeyBindings bindings = dos::DefaultKeyBindings();
  try {
    bindings = dos::BindingsFromEnvironment();
  } catch (const std::invalid_argument&) {
    // Spoilt bindings: the keys as typed (the launcher writes only good ones).
  }
  std::optional<dos::BoundKeySource> boundKeys;
  if (bindings != dos::DefaultKeyBindings()) boundKeys.emplace(display_, bindings);
  display_.UsePadBindings(bindings);
  dos::KeySource& keys = boundKeys ? static_cast<dos::KeySource&>(*boundKeys) : display_;
  // With speech on, play is announced into the page's live region, from what it shows and logs.
  std::string noVoice;
  std::unique_ptr<dos::Announcer> announcer;
  try {
    if (runner) announcer = dos::OpenAnnouncer(dos::SpeechFromEnvironment(), noVoice);
  } catch (const std::invalid_argument&) {
    // a choice the page's launcher never writes: silence
  }
  if (live && live->Playback()) return WatchOnPage(*live, keys, report);
  if (runner && !script) {
    std::string ghostFault;
    std::optional<Demo> ghost = GhostAsked(name, ghostFault);
    if (PracticeAsked() || ghost) {
      return PlayAidedOnPage(name, CommandLineText(args), live.get(), keys, std::move(ghost), announcer.get(), report);
    }
  }
  std::optional<PlayAnnouncer> announcing;
  if (announcer) announcing.emplace(*announcer, display_, nullptr);
  dos::RealHost host(machine.screen, announcing ? static_cast<dos::Presenter&>(*announcing) : display_, keys, dos::PageTime);
  if (script) host.UseSeed(script->seed);
  if (runner) host.RunAt(dos::GameSpeedOrFullSpeed());  // the player's game speed (ZORB_SPEED)
  const std::string commandLine = CommandLineText(args);
  if (live) live->Begin(host, machine, commandLine);
  auto sound = dos::OpenWebSound(dos::PageCycles());
  if (announcing) announcing->PassOnTo(live ? live->observer() : nullptr);
  PlayWatch watch(display_, announcing ? &*announcing : live ? live->observer() : nullptr);
  RunEnd end;
  {
    dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker(), &watch);
    // A script's keys are typed, not held: every one goes into the buffer in order.
    if (script) {
      machine.keys = dos::KeyBuffer(kScriptedKeysWaiting, kScriptedKeysWaiting);
      watch.script = &script->keys;
    }
    game = State{};
    // The page's script asks InPlay() at any time: the watch is known only while it lives.
    watch_ = &watch;
    struct Unwatch {
      const PlayWatch*& watch;
      ~Unwatch() { watch = nullptr; }
    } unwatch{watch_};
    end = RunToItsEnd([&] {
      int status = 0;
      if (runner) {
        const std::string switchText = live ? live->CommandLine(commandLine) : commandLine;
        status = way == PageWay::kFinale ? RunFinale(switchText) : RunWorld(switchText);
      } else {
        dos::Drive drive(dos::kDriveDir, machine.folder.dir());
        dos::CommandInterpreter shell(machine, drive);
        RunWadutil(machine, shell);
      }
      display_.Present(machine.screen);
      return status;
    });
    if (runner) lastEndScreen_ = watch.EndScreen();
  }
  if (live && end.report.empty()) end.report = live->Finish(end.status, end.stopped, machine);
  report = end.report;
  return end.status;
}

// A demo watched in the demo viewer, on the page's clock and mix; the runner's end screen is
// the one its play ended on, as for any run.
int InPageRunner::WatchOnPage(LiveRun& live, dos::KeySource& playKeys, std::string& report) {
  const std::unique_ptr<dos::SoundOutput> output = dos::OpenWebSoundOutput();
  const ViewerParts parts{display_, playKeys, dos::PageTime, output.get(), live.RecordDir(), dos::GameSpeedOrFullSpeed()};
  const WatchedRun::Start start = live.Playback()->program == "finale" ? WatchedRun::Start(RunFinale) : WatchedRun::Start(RunWorld);
  game = State{};
  // The watch keeps the screen play ended on; it is not InPlay(): a hidden tab pauses nothing.
  PlayWatch watch(display_, nullptr);
  const int status = WatchDemo(*live.Playback(), live.PlaybackFolder(), live.Source(), start, parts, report, &watch);
  lastEndScreen_ = watch.EndScreen();
  return status;
}

// A level played with practice or against a record's ghost, on the page's clock and mix.
int InPageRunner::PlayAidedOnPage(const std::string& name, const std::string& commandLine, LiveRun* live,
                                 dos::KeySource& playKeys, std::optional<Demo> ghost, dos::Announcer* announcer,
                                 std::string& report) {
  const bool practice = PracticeAsked();
  const std::unique_ptr<dos::SoundOutput> output = practice ? dos::OpenWebSoundOutput() : nullptr;
  const std::unique_ptr<dos::SoundParts> sound = practice ? nullptr : dos::OpenWebSound(dos::PageCycles());
  const WatchedRun::Start start = name == "finale" ? WatchedRun::Start(RunFinale) : WatchedRun::Start(RunWorld);
  PlayWatch watch(display_, nullptr);
  LivePlayParts parts{display_, playKeys, dos::PageTime, sound.get(), output.get(), live, commandLine, start, practice,
                      std::move(ghost), &watch, dos::GameSpeedOrFullSpeed(), announcer};
  watch_ = &watch;
  struct Unwatch {
    const PlayWatch*& watch;
    ~Unwatch() { watch = nullptr; }
  } unwatch{watch_};
  bool stopped = false;
  const int status = PlayLive(parts, report, stopped);
  lastEndScreen_ = watch.EndScreen();
  return status;
}

// zorbsim --replay DEMO, the one use the launcher has for it: the demo played again on a
// virtual machine and checked against its recording.
int InPageRunner::CheckDemo(const std::vector<std::string>& args, std::string& report) {
  if (args.size() != 2 || args[0] != "--replay") {
    report = "zorbsim in this page only checks demos (--replay DEMO)";
    return dos::kCannotStartStatus;
  }
  return ReplayDemoFile(args[1], SimOptions{}, false, report);
}

}  // namespace zv::web

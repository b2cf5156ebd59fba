#include "simulator/simulator.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "demo/demo_recorder.h"
#include "engine/number_text.h"
#include "engine/runner/hand_off.h"
#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "finale/finale.h"
#include "platform/audio/steered_sound.h"
#include "platform/files/data_error.h"
#include "platform/files/game_folder.h"
#include "platform/keyboard/key_names.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/speaker/speaker.h"
#include "platform/vga/console_font.h"
#include "platform/vga/png_file.h"
#include "platform/vga/text_picture.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/cast_writer.h"
#include "steering/play_moment.h"
#include "steering/steered_run.h"

namespace zv {
namespace {

constexpr std::size_t kScriptedKeysWaiting = 256;

class SimObserver : public dos::Observer, public SteeredRunHooks {
 public:
  SimObserver(const SimOptions& options, std::ostream* logFile, const dos::ConsoleFont* font, DemoRecorder& record)
      : options_(options), logFile_(logFile), font_(font), record_(record) {
    if (options.budget) budget_.emplace(*options.budget, "");
  }

  // Frame N does not begin once N frames have run: not even its pacing wait, whose events
  // would belong to it.
  void FrameDue(long frame) override {
    if (options_.maxFrames >= 0 && frame >= options_.maxFrames) throw dos::RunStopped{dos::kScriptOverStatus};
    StopOnSignal();
    if (budget_) budget_->Frame(frame, dos::M().Now());
  }
  void FrameStarted(long frame) override {
    auto keys = options_.keys.find(frame);
    if (keys == options_.keys.end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }
  void FrameEnded(long frame) override {
    if (options_.snaps.count(frame)) Snap("frame-" + std::to_string(frame));
    // A practice game goes back to frame ends it played: those are kept as they come.
    const long played = played_++;
    if (steered_ && wanted_.count(played)) kept_[played] = KeepMoment(dos::M(), *steered_, frame);
  }
  // The moments a practice game goes back to are kept on these sound parts.
  void KeepMomentsOn(dos::SteeredSound& sound) {
    steered_ = &sound;
    for (const dos::GoingBack& back : options_.backs) wanted_.insert(back.played);
  }
  std::shared_ptr<const PlayMoment> Find(const dos::GoesBack& back) override {
    const auto found = kept_.find(back.played);
    return CheckedGoingBack(back, played_, found == kept_.end() ? nullptr : found->second, "");
  }
  void Event(long frame, std::string_view text) override {
    StopOnSignal();
    if (budget_) budget_->Event(dos::M().Now());
    record_.Event(frame, text);
    if (logFile_) *logFile_ << std::to_string(frame) << " " << text << "\n" << std::flush;
  }
  void PlayOver() override {
    record_.PlayOver();
    if (options_.snapEnd) Snap("end");
    playOver_ = true;
  }
  // A run stopped early (frame limit, a script out of keys in a dialog): the end snapshot
  // shows the screen as it stood then, a dialog included.
  void Stopped() {
    if (options_.snapEnd && !playOver_) Snap("end");
  }

 private:
  void StopOnSignal() const {
    if (options_.stopSignal && *options_.stopSignal != 0) throw dos::RunStopped{128 + *options_.stopSignal};
  }
  void Snap(const std::string& name) { WriteSnapshot(options_, name, font_); }

  const SimOptions& options_;
  std::ostream* logFile_;
  const dos::ConsoleFont* font_;
  DemoRecorder& record_;
  std::optional<BudgetKeeper> budget_;
  bool playOver_ = false;
  long played_ = 0;
  dos::SteeredSound* steered_ = nullptr;
  std::set<long> wanted_;
  std::map<long, std::shared_ptr<const PlayMoment>> kept_;
};

}  // namespace

void WriteSnapshot(const SimOptions& options, const std::string& name, const dos::ConsoleFont* font) {
  std::filesystem::create_directories(options.snapDir);
  std::ofstream(options.snapDir / (name + ".txt"), std::ios::binary) << dos::ScreenDump(dos::M().screen);
  if (!options.pngDir) return;
  std::optional<dos::ConsoleFont> loaded;
  if (font == nullptr) font = &loaded.emplace(dos::ConsoleFont::LoadDefault());
  // Blinking text is caught in its shown phase, so the picture holds everything on screen.
  dos::TextPicture picture;
  dos::DrawScreen(picture, *font, dos::M().screen, true);
  std::filesystem::create_directories(*options.pngDir);
  dos::WritePng(*options.pngDir / (name + ".png"), picture);
}

SimResult Simulate(const SimOptions& options) {
  SimResult result;
  std::ofstream logFile;
  if (options.logFile) {
    logFile.open(*options.logFile, std::ios::binary | std::ios::trunc);
    if (!logFile) throw std::runtime_error("cannot write the log " + options.logFile->string());
  }
  std::optional<dos::ConsoleFont> font;
  if (options.pngDir) font = dos::ConsoleFont::LoadDefault();  // before the run: a bad font stops nothing midway
  DemoRecorder record(options.finale ? "finale" : "world", options.seed, options.switchText);
  SimObserver observer(options, options.logFile ? &logFile : nullptr, font ? &*font : nullptr, record);
  dos::VirtualHost host(options.seed, dos::KeyTimeline(options.timedKeys, options.jumps, options.backs));
  std::optional<CastWriter> cast;
  if (options.castFile) cast.emplace(*options.castFile, host);
  // A game that goes back has its sound go back with it: the parts whose state a moment keeps.
  const bool goesBack = !options.backs.empty();
  if (goesBack && options.wavFile) throw std::runtime_error("a demo that goes back has no one sound to render into a WAV file");
  std::unique_ptr<dos::SoundParts> sound;
  dos::SteeredSound* steered = nullptr;
  if (goesBack) {
    auto parts = std::make_unique<dos::SteeredSound>();
    steered = parts.get();
    observer.KeepMomentsOn(*steered);
    sound = std::move(parts);
  } else {
    sound = dos::OpenVirtualSound(host, options.wavFile);
  }
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  // A script's keys are typed, not held: every one goes into the buffer in order.
  machine.keys = dos::KeyBuffer(kScriptedKeysWaiting, kScriptedKeysWaiting);
  machine.folder = options.folder ? *options.folder : dos::GameFolder(options.dir);
  if (options.world) {
    std::string standing;
    for (int value : {3, *options.world, 0, 1, 1, 1, 1}) standing += NumberText(value) + "\r\n";
    machine.folder.Write(kHandOffFile, standing);
  }
  machine.folder.Watch(&record);
  if (cast) host.ShowOn(*cast, machine.screen);
  std::optional<dos::AttachedMachine> attached;
  attached.emplace(machine, host, sound->fm(), sound->speaker(), &observer);
  game = State{};
  try {
    const auto start = [&] { return options.finale ? RunFinale(options.switchText) : RunWorld(options.switchText); };
    if (goesBack) {
      result.exitStatus = RunSteered(start, machine, *steered, observer);
    } else {
      result.exitStatus = start();
    }
  } catch (const DemoOverrun& overrun) {
    result.error = overrun.what();
    result.exitStatus = 1;
    result.pastItsEnd = true;
    observer.Stopped();
  } catch (const dos::DataError& error) {
    result.error = error.what();
    result.exitStatus = 1;
  } catch (const dos::RunStopped& stop) {
    result.exitStatus = stop.exitStatus;
    observer.Stopped();
  }
  if (cast) cast->PresentLast(machine.screen);  // the last screen, as the real runner leaves it
  attached.reset();
  machine.folder.Watch(nullptr);
  machine.keys = dos::KeyBuffer{};
  result.run = record.Finish(machine.screen);
  result.log = result.run.log;
  return result;
}

void UseKeyScript(SimOptions& options, KeyScript script) {
  options.keys = std::move(script.frames);
  options.timedKeys = std::move(script.timed);
  options.jumps = std::move(script.jumps);
  options.backs = std::move(script.backs);
}

}  // namespace zv

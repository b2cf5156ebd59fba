// zorb.html: the whole game in one web page. The launcher's flow runs as on the desktop; where
// the desktop starts `world`, `finale` or `wadutil` as a child process, the page runs the same
// runner here, on a fresh machine (its own clock, sound parts, screen and a fresh `game`), and
// the hand-off through TEMP.DAT is the same. Drive C: lives in IndexedDB (web_storage.h).
#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "finale/finale.h"
#include "launcher/child_program.h"
#include "launcher/launcher.h"
#include "platform/data_error.h"
#include "platform/dos/drive.h"
#include "platform/dos/interpreter.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/speaker/silent_speaker.h"
#include "platform/virtual/recording_fm_chip.h"
#include "platform/web/web_display.h"
#include "platform/web/web_host.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_storage.h"
#include "programs/fault_exit.h"
#include "tools/wadutil/wadutil.h"

namespace {

constexpr const char* kFontFile = "/font/default8x16.psf";
constexpr std::size_t kScriptedKeysWaiting = 256;

EM_JS(void, zv_js_started, (), { if (Module.zvStarted) Module.zvStarted(); });
EM_JS(void, zv_js_ended, (), { if (Module.zvEnded) Module.zvEnded(); });

// A key script for the next runner started ("FRAME KEY [KEY...]" lines, as zorbsim takes them)
// and its seed: the page's tests play a level through it, and a player may replay one.
struct ArmedScript {
  std::map<long, std::vector<std::string>> keys;
  std::uint32_t seed = 1;
};
std::optional<ArmedScript> armedScript;

std::optional<std::string> ScriptKey(const std::string& name) {
  static const std::map<std::string, std::string> kNamed = {
      {"Up", dos::kKeyUp},   {"Down", dos::kKeyDown},   {"Left", dos::kKeyLeft}, {"Right", dos::kKeyRight},
      {"Space", " "},        {"Enter", dos::kKeyEnter}, {"Esc", dos::kKeyEsc}};
  if (auto named = kNamed.find(name); named != kNamed.end()) return named->second;
  if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7F) return name;
  return std::nullopt;
}

// Empty when a line is not FRAME KEY...: the page's script is told why.
std::optional<std::map<long, std::vector<std::string>>> ParseScript(const std::string& text, std::string& why) {
  std::map<long, std::vector<std::string>> script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string frameWord;
    if (!(words >> frameWord) || frameWord[0] == '#') continue;
    char* end = nullptr;
    const long frame = std::strtol(frameWord.c_str(), &end, 10);
    if (*end != '\0' || frame < 0) {
      why = "line " + std::to_string(number) + ": '" + frameWord + "' is not a frame number";
      return std::nullopt;
    }
    for (std::string name; words >> name;) {
      auto key = ScriptKey(name);
      if (!key) {
        why = "line " + std::to_string(number) + ": unknown key '" + name + "'";
        return std::nullopt;
      }
      script[frame].push_back(*key);
    }
  }
  return script;
}

// Whether a runner's frames are going on (the page pauses the game when its tab is hidden, but
// only in play: in a dialog nothing is pressed for the player).
struct PlayWatch : dos::Observer {
  explicit PlayWatch(const dos::WebHost& runnerHost) : host(runnerHost) {}
  void FrameStarted(long frame) override {
    playing = true;
    if (!script) return;
    auto keys = script->find(frame);
    if (keys == script->end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }
  const std::map<long, std::vector<std::string>>* script = nullptr;
  void PlayOver() override { playing = false; }
  // The pause dialog polls for its keys: the frames stand still while it is open.
  bool InPlay() const { return playing && host.keyUse() == dos::KeyUse::Play; }
  const dos::WebHost& host;
  bool playing = false;
};
PlayWatch* playWatch = nullptr;

// The launcher's own machine plays no sound, as on the desktop.
class NoSound : public dos::SoundParts {
 public:
  dos::FmChip& fm() override { return fm_; }
  dos::Speaker& speaker() override { return speaker_; }

 private:
  dos::RecordingFmChip fm_;
  dos::SilentSpeaker speaker_;
};

// There is one canvas: nothing to put away while a runner has it.
class PageScreen : public zv::launcher::ScreenHandover {
 public:
  void PutAway() override {}
  void TakeUp() override {}
};

std::string ArgumentText(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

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

class InPageRunner : public zv::launcher::ProgramRunner {
 public:
  InPageRunner(dos::WebDisplay& display, dos::Host& launcherHost, dos::SoundParts& launcherSound)
      : display_(display), launcherHost_(launcherHost), launcherSound_(launcherSound) {}

  zv::launcher::ChildResult Run(const std::string& name, const std::vector<std::string>& args,
                                const zv::launcher::ChildSetup& setup) override {
    zv::launcher::ChildResult result;
    const bool runner = name == "world" || name == "finale";
    if (!runner && name != "wadutil") {
      result.report = "the program \"" + name + "\" is not in this page";
      return result;
    }
    dos::Machine& machine = dos::M();
    const dos::TextScreen launcherScreen = machine.screen;
    dos::KeyBuffer launcherKeys = std::move(machine.keys);
    machine.Detach();
    machine.screen = dos::TextScreen{};
    machine.keys = dos::KeyBuffer{};
    result.started = true;
    std::optional<ArmedScript> script;
    if (runner) script.swap(armedScript);
    {
      ChildEnvironment environment(setup.environment);
      // The player's key bindings (ZORB_KEYS, from the launcher) in front of the page's keys.
      std::optional<dos::BoundKeySource> boundKeys;
      try {
        if (const dos::KeyBindings bound = dos::BindingsFromEnvironment(); bound != dos::DefaultKeyBindings()) {
          boundKeys.emplace(display_, bound);
        }
      } catch (const std::invalid_argument&) {
        // Spoilt bindings: the keys as typed (the launcher writes only good ones).
      }
      dos::KeySource& keys = boundKeys ? static_cast<dos::KeySource&>(*boundKeys) : display_;
      dos::WebHost host(machine.screen, display_, keys);
      if (script) host.UseSeed(script->seed);
      auto sound = dos::OpenWebSound(dos::PageCycles());
      PlayWatch watch(host);
      machine.Attach(host, sound->fm(), sound->speaker(), &watch);
      // A script's keys are typed, not held: every one goes into the buffer in order.
      if (script) machine.keys = dos::KeyBuffer(kScriptedKeysWaiting, kScriptedKeysWaiting);
      if (script) watch.script = &script->keys;
      playWatch = &watch;
      zv::game = zv::State{};
      try {
        if (runner) {
          const std::string commandLine = ArgumentText(args);
          result.exitStatus = name == "finale" ? zv::RunFinale(commandLine) : zv::RunWorld(commandLine);
        } else {
          dos::Drive drive(dos::kDriveDir, machine.folder.dir());
          dos::CommandInterpreter shell(machine, drive);
          zv::RunWadutil(machine, shell);
        }
        display_.Present(machine.screen);
      } catch (const dos::DataError& error) {
        result.report = error.what();
        result.exitStatus = 1;
      } catch (const dos::RunStopped& stop) {
        result.exitStatus = stop.exitStatus;
      } catch (const std::exception& error) {
        result.report = error.what();
        result.exitStatus = zv::kUnforeseenFaultStatus;
      }
      playWatch = nullptr;
      machine.Detach();
    }
    machine.keys = std::move(launcherKeys);
    dos::SyncWebStorage();  // TEMP.DAT and whatever the program wrote
    machine.screen = launcherScreen;
    machine.Attach(launcherHost_, launcherSound_.fm(), launcherSound_.speaker());
    return result;
  }

  bool Uninstallable() const override { return false; }
  void ClearSavedData() override { dos::ClearWebStorage(); }
  bool ChoosesDisplay() const override { return false; }
  // The page's runners have no ZORB_RECORD / ZORB_REPLAY (the desktop's LiveRun needs the real
  // host) and no zorbsim to check a demo: no Demos menu and no "Record demos" here.
  bool PlaysDemos() const override { return false; }

 private:
  dos::WebDisplay& display_;
  dos::Host& launcherHost_;
  dos::SoundParts& launcherSound_;
};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

// For the page's script and its tests: the screen in the screen-dump format.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_screen_dump() {
  static std::string dump;
  dump = dos::ScreenDump(dos::M().screen);
  return dump.c_str();
}

// Arms a key script for the next runner started; returns "" or why the script was refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_play_script(const char* text, unsigned seed) {
  static std::string why;
  why.clear();
  auto keys = ParseScript(text, why);
  if (keys) armedScript = ArmedScript{std::move(*keys), seed};
  return why.c_str();
}

// Whether a level is in play (frames running, no dialog open).
extern "C" EMSCRIPTEN_KEEPALIVE int zv_in_play() { return playWatch != nullptr && playWatch->InPlay() ? 1 : 0; }

int main() {
  return zv::ExitOnFault("zorb", [] {
    dos::WebDisplay display(dos::ConsoleFont::Parse(ReadFile(kFontFile), kFontFile));
    const std::filesystem::path folder = dos::OpenWebStorage();
    ::setenv("ZORB_DRIVE_C", dos::kDriveDir, 1);
    std::filesystem::current_path(folder);
    dos::Machine& machine = dos::M();
    machine.folder = dos::GameFolder(folder);
    dos::WebHost host(machine.screen, display, display);
    NoSound sound;
    machine.Attach(host, sound.fm(), sound.speaker());
    zv_js_started();
    PageScreen screen;
    InPageRunner runner(display, host, sound);
    int status = 0;
    try {
      status = zv::launcher::RunLauncher(screen, runner);
    } catch (const dos::RunStopped& stop) {
      status = stop.exitStatus;
    }
    display.Present(machine.screen);
    machine.Detach();
    dos::SyncWebStorage();
    zv_js_ended();
    return status;
  });
}

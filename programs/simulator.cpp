/*
 * Plays one runner start without a display and returns its exit status, error text and event log.
 * Simulate prepares the shared machine and the global game state, then runs a world or the finale
 * with a SimObserver attached. The engine's calls to that observer feed in the scripted keys, take
 * snapshots, collect the log and end the run at the frame limit by throwing RunStopped.
 * ParseKeyScript makes the map from frames to keys that the observer reads.
 */
#include "programs/simulator.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/runner/hand_off.h"
#include "engine/runner/main_sequence.h"
#include "engine/runner/number_text.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "finale/finale.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/speaker/speaker.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "platform/window/console_font.h"
#include "platform/window/png_file.h"
#include "platform/window/text_picture.h"

namespace zv {
namespace {

constexpr std::size_t kScriptedKeysWaiting = 256;

// Keeps a reference to the options and plain pointers to the log file and font, so all of them
// must outlive it.
class SimObserver : public dos::Observer {
 public:
  SimObserver(const SimOptions& options, std::ostream* logFile, const dos::ConsoleFont* font)
      : options_(options), logFile_(logFile), font_(font) {}

  // Frame N does not begin once N frames have run: not even its pacing wait, whose events
  // would belong to it.
  void FrameDue(long frame) override {
    // With a limit of 5, frames 0 to 4 run and the call for frame 5 stops the run with status 3. A
    // limit of 0 stops it before the first frame; a negative one never does.
    if (options_.maxFrames >= 0 && frame >= options_.maxFrames) throw dos::RunStopped{3};
  }
  void FrameStarted(long frame) override {
    auto keys = options_.keys.find(frame);
    if (keys == options_.keys.end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }
  void FrameEnded(long frame) override {
    if (options_.snaps.count(frame)) Snap("frame-" + std::to_string(frame));
  }
  void Event(long frame, std::string_view text) override {
    std::string line = std::to_string(frame) + " " + std::string(text) + "\n";
    log += line;
    // Flushed at each event, so the file holds everything up to the last one even if the run
    // breaks off.
    if (logFile_) *logFile_ << line << std::flush;
  }
  void PlayOver() override {
    if (options_.snapEnd) Snap("end");
    // Remembered so that a stop after this point does not overwrite the end snapshot.
    playOver_ = true;
  }
  // A run stopped early (frame limit, a script out of keys in a dialog): the end snapshot
  // shows the screen as it stood then, a dialog included.
  void Stopped() {
    if (options_.snapEnd && !playOver_) Snap("end");
  }

  std::string log;

 private:
  void Snap(const std::string& name) {
    std::filesystem::create_directories(options_.snapDir);
    std::ofstream out(options_.snapDir / (name + ".txt"), std::ios::binary);
    out << dos::ScreenDump(dos::M().screen);
    if (options_.pngDir) {
      // Blinking text is caught in its shown phase, so the picture holds everything on screen.
      dos::TextPicture picture;
      // The font is there whenever pngDir is set, because Simulate loads it on that same
      // condition.
      dos::DrawScreen(picture, *font_, dos::M().screen, true);
      std::filesystem::create_directories(*options_.pngDir);
      dos::WritePng(*options_.pngDir / (name + ".png"), picture);
    }
  }

  const SimOptions& options_;
  std::ostream* logFile_;
  const dos::ConsoleFont* font_;
  bool playOver_ = false;
};

}  // namespace

// Named keys match in any letter case, but a single character keeps its own: "q" and "Q" are
// different keys. A blank cannot be written as itself, since blanks part the words of a script,
// hence SPACE.
std::optional<std::string> KeyFromName(std::string_view name) {
  static const std::map<std::string, std::string> kNamed = {
      {"UP", dos::kKeyUp},       {"DOWN", dos::kKeyDown}, {"LEFT", dos::kKeyLeft}, {"RIGHT", dos::kKeyRight},
      {"SPACE", " "},            {"ENTER", dos::kKeyEnter}, {"ESC", dos::kKeyEsc}};
  std::string upper(name);
  // The inner cast is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto named = kNamed.find(upper); named != kNamed.end()) return named->second;
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 0x20 && static_cast<unsigned char>(name[0]) < 0x7F) {
    return std::string(name);
  }
  return std::nullopt;
}

std::map<long, std::vector<std::string>> ParseKeyScript(std::string_view text) {
  std::map<long, std::vector<std::string>> script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string frameWord;
    // A "#" starts a comment only as the first character of a line's first word; after a frame
    // number it is the key "#".
    if (!(words >> frameWord) || frameWord[0] == '#') continue;
    long frame = 0;
    try {
      std::size_t used = 0;
      frame = std::stol(frameWord, &used);
      // stol stops at the first character that is not a digit, so "12a" would pass as 12 without
      // the length check. Numbers too large for a long throw and get the same message.
      if (used != frameWord.size() || frame < 0) throw std::invalid_argument("frame");
    } catch (const std::exception&) {
      throw std::runtime_error("key script line " + std::to_string(lineNumber) + ": '" + frameWord +
                               "' is not a frame number");
    }
    std::string name;
    while (words >> name) {
      auto key = KeyFromName(name);
      if (!key) {
        throw std::runtime_error("key script line " + std::to_string(lineNumber) + ": unknown key '" + name + "'; the keys are " +
                                 kKeyNames);
      }
      // Keys are appended, so "12 Left Left" presses Left twice in frame 12, and a later line for
      // frame 12 adds to it.
      script[frame].push_back(*key);
    }
  }
  return script;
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
  SimObserver observer(options, options.logFile ? &logFile : nullptr, font ? &*font : nullptr);
  dos::VirtualHost host(options.seed);
  auto sound = dos::OpenVirtualSound(host, options.wavFile);
  dos::Machine& machine = dos::M();
  // The machine is shared and outlives each call, so its screen, keys and folder are set anew
  // here, as the game state is below.
  machine.screen = dos::TextScreen{};
  // A script's keys are typed, not held: every one goes into the buffer in order.
  machine.keys = dos::KeyBuffer(kScriptedKeysWaiting, kScriptedKeysWaiting);
  machine.folder = dos::GameFolder(options.dir);
  if (options.world) {
    std::string standing;
    // For world 4 the values are 3, 4, 0 and four ones, each on its own line. The file goes
    // through machine.folder, so the folder must be set first.
    for (int value : {3, *options.world, 0, 1, 1, 1, 1}) standing += NumberText(value) + "\r\n";
    machine.folder.Write(kHandOffFile, standing);
  }
  machine.Attach(host, sound->fm(), sound->speaker(), &observer);
  game = State{};
  try {
    result.exitStatus = options.finale ? RunFinale(options.switchText) : RunWorld(options.switchText);
  } catch (const dos::FileError& error) {
    result.error = error.what();
    result.exitStatus = 1;
  } catch (const dos::MusicError& error) {
    result.error = error.what();
    result.exitStatus = 1;
  } catch (const dos::RunStopped& stop) {
    result.exitStatus = stop.exitStatus;
    // Comes before Detach and while the screen is still as the stop left it.
    observer.Stopped();
  }
  // The host, sound and observer are locals of this function, so the machine must let go of them
  // before it returns.
  machine.Detach();
  machine.keys = dos::KeyBuffer{};
  result.log = observer.log;
  return result;
}

}  // namespace zv

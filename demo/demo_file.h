#pragma once
// A recorded game (a demo): everything one runner start read, every key it was given on the
// machine's clock, and what came of it, so that `zorbsim --replay` plays it again exactly and
// checks it. The format is text with length-counted blocks, so the game's CP437 and CR LF bytes
// survive as they are; HACKING.md describes it.
//
// A run played at a game speed below full (an assist, game_speed.h) holds the header line
// "assisted SPEED" after "recorded"; a run at full speed holds none, so its demo is as it
// always was. A build from before that line refuses such a demo as damaged ("'switch'
// expected"), so no build that cannot tell an assisted run apart ever ranks one.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/key_script.h"
#include "platform/files/game_folder.h"

namespace zv {

// Version 2 holds practice: the `practice` and `taken-over` lines and goings back in the keys.
// A demo without them is written as version 1, which every build reads.
constexpr int kDemoFormatVersion = 2;
constexpr int kFirstDemoFormatVersion = 1;
constexpr std::string_view kDemoExtension = ".zvdemo";
// A demo holds a level's few small files and its keys: no demo comes near this size, and a
// larger file is refused before a byte of it is read.
constexpr std::size_t kDemoReadLimit = std::size_t{16} << 20;
// A demo while it is written: ".zvdemo-PID-XXXXXX" (own_temporary.h), beside the demo.
constexpr std::string_view kDemoWriteFilePrefix = ".zvdemo";

// A demo that cannot be used: "FILE: fault", one line.
struct DemoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DemoFile {
  std::string name;   // as the runner asked for it ("001LEV.DAT")
  std::string bytes;  // exactly as read
  bool operator==(const DemoFile&) const = default;
};

// Where a watched demo's run was taken over by the player: the keys before it are the
// demo's, those after it the player's.
struct TakeOver {
  dos::Cycles at = 0;  // machine time
  long frame = 0;      // the frame then under way (or just ended)
  bool operator==(const TakeOver&) const = default;
};

struct Demo {
  std::string program = "world";  // "world" or "finale"
  std::uint32_t seed = 0;
  std::string switchText;          // the runner's argument text
  std::string recorded;            // when, as UTC "YYYY-MM-DD HH:MM:SS"
  std::optional<int> assistedSpeed;  // the game speed, per cent, of a run played slower than full
  // Played with practice's help (a moment kept or gone back to, or taken over from a demo):
  // listed as practice, and never a record.
  bool practice = false;
  std::optional<TakeOver> takenOver;
  std::vector<DemoFile> files;     // every file the runner read, in the order first read
  KeyScript keys;                  // timed keys and jumps (no frame lines)
  std::string log;                 // the event log, `zorbsim --log` lines
  std::string endScreen;           // screen dump when play was over (or at the run's end)
  std::optional<std::string> handOff;  // TEMP.DAT as the runner left it; none if not written
  bool operator==(const Demo& other) const;
};

// What a list of demos shows, read from the demo itself.
struct DemoSummary {
  int world = 0;              // from TEMP.DAT as it was read; 0 when there was none
  std::string outcome;        // "won", "lost", or "" when play never ended (switch refused)
  long frames = -1;           // frames played, from the log's end line
  int score = 0;              // from TEMP.DAT as left, else as read
  std::optional<int> assistedSpeed;  // a run played slower than full speed: its speed, per cent
  bool practice = false;      // never a record
};

// The format version `demo` is written in: the first that holds it.
int FormatVersionOf(const Demo& demo);

// A moment as a demo's "recorded" line gives it: UTC "YYYY-MM-DD HH:MM:SS".
std::string UtcText(std::time_t moment);

std::string DemoText(const Demo& demo);
// Throws DemoError naming `source` and the first fault found.
Demo ParseDemo(std::string_view text, const std::string& source);
// Reads a demo as data files are read (regular_file.h): a regular file only, of at most
// kDemoReadLimit bytes, and one in the game's own folders (the current folder, where the
// runners and the launcher's checks run, or its Demos) never through a link in its place;
// throws DemoError naming it.
Demo ReadDemo(const std::filesystem::path& path);
Demo ReadDemo(const std::filesystem::path& path, dos::FinalLink link);
// The demo `name` of the folder open as `dirFd` (a link in its place is refused), its faults
// naming it as `shownAs`.
Demo ReadDemoIn(int dirFd, const std::string& name, const std::string& shownAs);
// Writes `demo` into `dir` (created if missing) under a new name made from the program and the
// time it was recorded, whole or not at all and never over an existing file; returns the path.
// Throws DemoError.
std::filesystem::path WriteDemo(const std::filesystem::path& dir, const Demo& demo);
DemoSummary Summarize(const Demo& demo);
const DemoFile* FindFile(const Demo& demo, std::string_view name);

}  // namespace zv

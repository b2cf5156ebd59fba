#pragma once
// The headless simulator: the real runner engine on the virtual machine, in a game folder,
// with scripted keys, screen snapshots and an event log.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct SimOptions {
  bool finale = false;
  std::filesystem::path dir = ".";
  std::string switchText = "/ZVR";
  std::uint32_t seed = 1;
  std::map<long, std::vector<std::string>> keys;  // frame -> INKEY$ texts
  long maxFrames = -1;                            // -1: no limit
  std::set<long> snaps;
  bool snapEnd = false;
  std::filesystem::path snapDir = ".";
  std::optional<std::filesystem::path> pngDir;  // each snapshot also as a PNG of the VGA screen
  std::optional<std::filesystem::path> logFile;
  std::optional<std::filesystem::path> wavFile;
  // A fresh standing written into the folder's TEMP.DAT before the run: three lives, this
  // world, no score, the four diamonds still to find.
  std::optional<int> world;
};

struct SimResult {
  int exitStatus = 0;
  std::string error;  // the runner's report for an unusable data file
  std::string log;    // the event log, one event a line
};

// Parses a key script ("FRAME KEY [KEY...]" lines, "#" comments); throws std::runtime_error.
std::map<long, std::vector<std::string>> ParseKeyScript(std::string_view text);
// The INKEY$ text of a key name (Up, Down, Left, Right, Space, Enter, Esc in any letter case,
// or one character as it is typed).
std::optional<std::string> KeyFromName(std::string_view name);
inline constexpr char kKeyNames[] = "Up, Down, Left, Right, Space, Enter, Esc, or one character";

// Runs one runner start, as the launcher would, and returns how it ended.
SimResult Simulate(const SimOptions& options);

}  // namespace zv

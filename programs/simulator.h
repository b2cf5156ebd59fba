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

#include "programs/key_script.h"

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
};

struct SimResult {
  int exitStatus = 0;
  std::string error;  // the runner's report for an unusable data file
  std::string log;    // the event log, one event a line
};

// Runs one runner start, as the launcher would, and returns how it ended.
SimResult Simulate(const SimOptions& options);

}  // namespace zv

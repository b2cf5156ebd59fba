// levelcheck: checks level files as the runners will read them, and finds the fewest frames
// in which each world level's four diamonds can be collected.
//   levelcheck [--routes DIR] LEVEL-FILE|GAME-FOLDER...
// --routes writes each route found as a zorbsim key script, DIR/NNNLEV.keys.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "programs/fault_exit.h"
#include "platform/keyboard/key_names.h"
#include "programs/version.h"
#include "tools/levelcheck/level_check.h"

namespace {

namespace fs = std::filesystem;
using zv::levelcheck::LevelReport;

constexpr char kUsage[] = "usage: levelcheck [--routes DIR] LEVEL-FILE|GAME-FOLDER...\n";

constexpr char kHelp[] =
    "Checks level files as the runners read them, and finds the fewest frames in which each\n"
    "world's four diamonds can be collected (actors frozen, lava and spikes avoided).\n"
    "\n"
    "  --routes DIR   also write each route found as a zorbsim key script, DIR/NNNLEV.keys\n"
    "\n"
    "Exit status: 0 every level is sound; 1 a level has a fault (each is printed); 2 a wrong\n"
    "command line.\n";

// Exits the process directly, so a caller can use it in the middle of parsing and rely on nothing
// after it running.
[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "levelcheck: " << problem << "\n" << kUsage;
  std::exit(2);
}

// Reads report.search unchecked, so call it only for a report that holds a search. The route has
// one entry per frame and empty entries write no line: if only entry 2 of three holds a key, the
// file gets its heading and one line that starts with 2.
void WriteRoute(const fs::path& dir, const LevelReport& report) {
  fs::path file = dir / (fs::path(report.file).stem().string() + ".keys");
  std::ofstream out(file);
  out << "# the fewest-frames route of " << report.file << " found by levelcheck (actors frozen)\n";
  const auto& route = report.search->route;
  for (std::size_t frame = 0; frame < route.size(); ++frame) {
    if (!route[frame].empty()) out << frame << ' ' << dos::KeyScriptName(route[frame]) << '\n';
  }
  // A failed open leaves the stream failed through the writes above, so one test here covers it.
  // The failure is only reported; the exit status still depends on the levels alone.
  if (!out) std::cerr << "levelcheck: cannot write " << file << "\n";
}

}  // namespace

namespace {

// Reads the whole command line before checking a level, so a wrong argument ends with 2 before any
// result is printed.
int Run(int argc, char** argv) {
  std::vector<std::pair<fs::path, std::string>> levels;  // folder, file name
  std::optional<fs::path> routes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage << "\n" << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "levelcheck (Zorbs Voyra) " << zv::kGameVersion << "\n";
      return 0;
    }
    if (arg == "--routes") {
      if (i + 1 >= argc) Usage("--routes needs a folder");
      // Steps over the folder, which would otherwise be read as a level file in the next turn.
      routes = argv[++i];
      continue;
    }
    if (arg.rfind("--", 0) == 0) Usage("unknown option " + arg);
    // With an error code the test does not throw: a path that does not exist counts as a file here
    // and is left to CheckLevel.
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      const auto names = zv::levelcheck::LevelFilesIn(arg);
      if (names.empty()) Usage("no level files in " + arg);
      for (const auto& name : names) levels.push_back({arg, name});
    } else {
      fs::path path(arg);
      // A bare name has an empty parent, so X becomes folder . and file X, while G/X becomes G and
      // X.
      levels.push_back({path.has_parent_path() ? path.parent_path() : fs::path("."), path.filename().string()});
    }
  }
  if (levels.empty()) Usage("no level file or game folder given");

  // Counts levels, not problems: one level with three problems adds 1.
  int faulty = 0;
  for (const auto& [folder, name] : levels) {
    const LevelReport report = zv::levelcheck::CheckLevel(folder, name);
    for (const auto& problem : report.problems) std::cout << zv::levelcheck::Describe(problem) << "\n";
    if (!report.problems.empty()) {
      ++faulty;
      continue;
    }
    if (report.search) {
      std::printf("%s: ok; all four diamonds in %ld frames (%.1f s)\n", name.c_str(), report.search->frames,
                  static_cast<double>(report.search->frames) / zv::levelcheck::kFramesPerSecond);
      if (routes) WriteRoute(*routes, report);
    } else {
      std::printf("%s: ok (the last world: its boss is beaten with bombs, not diamonds)\n", name.c_str());
    }
  }
  std::fflush(stdout);
  return faulty == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return zv::ExitOnFault("levelcheck", [&] { return Run(argc, argv); }); }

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
#include "tools/levelcheck/level_check.h"

namespace {

namespace fs = std::filesystem;
using zv::levelcheck::LevelReport;

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "levelcheck: " << problem << "\n"
            << "usage: levelcheck [--routes DIR] LEVEL-FILE|GAME-FOLDER...\n";
  std::exit(2);
}

std::string KeyName(const std::string& key) {
  if (key == " ") return "Space";
  if (key.size() == 2 && key[0] == '\0') {
    switch (key[1]) {
      case 'H': return "Up";
      case 'P': return "Down";
      case 'K': return "Left";
      case 'M': return "Right";
      default: break;
    }
  }
  return key;
}

void WriteRoute(const fs::path& dir, const LevelReport& report) {
  fs::path file = dir / (fs::path(report.file).stem().string() + ".keys");
  std::ofstream out(file);
  out << "# the fewest-frames route of " << report.file << " found by levelcheck (actors frozen)\n";
  const auto& route = report.search->route;
  for (std::size_t frame = 0; frame < route.size(); ++frame) {
    if (!route[frame].empty()) out << frame << ' ' << KeyName(route[frame]) << '\n';
  }
  if (!out) std::cerr << "levelcheck: cannot write " << file << "\n";
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::vector<std::pair<fs::path, std::string>> levels;  // folder, file name
  std::optional<fs::path> routes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--routes") {
      if (i + 1 >= argc) Usage("--routes needs a folder");
      routes = argv[++i];
      continue;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      const auto names = zv::levelcheck::LevelFilesIn(arg);
      if (names.empty()) Usage("no level files in " + arg);
      for (const auto& name : names) levels.push_back({arg, name});
    } else {
      fs::path path(arg);
      levels.push_back({path.has_parent_path() ? path.parent_path() : fs::path("."), path.filename().string()});
    }
  }
  if (levels.empty()) Usage("no level file or game folder given");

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
                  report.search->frames / zv::levelcheck::kFramesPerSecond);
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

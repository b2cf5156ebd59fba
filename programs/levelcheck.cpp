// levelcheck: checks level files as the runners will read them, and finds the fewest frames
// in which each world level's four diamonds can be collected.
//   levelcheck [--routes DIR] LEVEL-FILE|GAME-FOLDER...
// --routes writes each route found as a zorbsim key script, DIR/NNNLEV.keys.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/keyboard/key_names.h"
#include "startup/argument_reader.h"
#include "startup/fault_exit.h"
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
    "                 (DIR must be a folder already)\n"
    "\n"
    "Exit status: 0 every level is sound; 1 a level has a fault (each is printed), or a route\n"
    "could not be written; 2 a wrong command line.\n";

constexpr zv::ProgramText kProgram = {"levelcheck", kUsage, kHelp};

// The fewest-frames route as a zorbsim key script, written whole or not at all.
void WriteRoute(const fs::path& dir, const LevelReport& report) {
  std::ostringstream text;
  text << "# the fewest-frames route of " << report.file << " found by levelcheck (actors frozen)\n";
  const auto& route = report.search->route;
  for (std::size_t frame = 0; frame < route.size(); ++frame) {
    if (!route[frame].empty()) text << frame << ' ' << dos::KeyScriptName(route[frame]) << '\n';
  }
  dos::WriteWholeFile(dir, fs::path(report.file).stem().string() + ".keys", text.str());
}

int Run(zv::ArgumentReader& args) {
  std::vector<std::pair<fs::path, std::string>> levels;  // folder ("" the current one), file name
  std::optional<fs::path> routes;
  while (args.Next()) {
    if (args.Is("--routes")) {
      routes = args.Value();
      continue;
    }
    if (!args.IsOperand()) args.Refuse();
    const std::string arg = args.word();
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      const auto names = zv::levelcheck::LevelFilesIn(arg);
      if (names.empty()) throw zv::CommandLineError("no level files in " + arg);
      for (const auto& name : names) levels.push_back({arg, name});
    } else {
      const fs::path path(arg);
      levels.push_back({path.parent_path(), path.filename().string()});
    }
  }
  if (levels.empty()) throw zv::CommandLineError("no level file or game folder given");
  // Said before any level is checked: a folder for the routes that is not there would fail
  // every route the same way.
  std::error_code ec;
  if (routes && !fs::is_directory(*routes, ec)) {
    throw zv::CommandLineError("--routes " + routes->string() +
                               (fs::exists(fs::symlink_status(*routes, ec)) ? ": not a folder" : ": no such folder"));
  }

  int faulty = 0;
  bool routesFailed = false;
  for (const auto& [folder, name] : levels) {
    const LevelReport report = zv::levelcheck::CheckLevel(folder, name);
    const std::string shown = dos::ShownName(zv::levelcheck::ShownPath(folder, name));
    for (const auto& problem : report.problems) std::cout << zv::levelcheck::Describe(problem) << "\n";
    if (!report.problems.empty()) {
      ++faulty;
      continue;
    }
    if (report.search) {
      std::printf("%s: ok; all four diamonds in %ld frames (%.1f s)\n", shown.c_str(), report.search->frames,
                  static_cast<double>(report.search->frames) / zv::levelcheck::kFramesPerSecond);
      if (routes && !routesFailed) {
        try {
          WriteRoute(*routes, report);
        } catch (const dos::FileError& error) {
          // Once: the next routes would meet the same full disk or locked folder.
          std::fflush(stdout);
          std::cerr << "levelcheck: " << dos::ShownName((*routes / error.file).string()) << ": " << error.fault
                    << "; no more routes are written\n";
          routesFailed = true;
        }
      }
    } else {
      std::printf("%s: ok (the last world: its boss is beaten with bombs, not diamonds)\n", shown.c_str());
    }
    std::fflush(stdout);
  }
  return faulty == 0 && !routesFailed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return zv::ExitOnFault("levelcheck", [&] { return zv::RunWithArguments(kProgram, argc, argv, Run); });
}

/*
 * Takes a level through its checks in a fixed order, gathering every fault in one LevelReport.
 * CheckLevel reads the file from the folder and CheckLevelBytes is handed the bytes; both set up a
 * CheckMachine and go on to CheckBytes. That checks name, line ends and layout, loads the level
 * into the global `game`, and only then runs the music and map checks, which read `game` and not
 * the file. The diamond search comes last, and only for a level with no problem so far.
 */
#include "tools/levelcheck/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>

#include "engine/data_file.h"
#include "engine/runner/level_file.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"
#include "tools/levelcheck/diamond_search.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::levelcheck {

// Where a map cell stands in its level file: map row r is line r - 1, column c is column c.
void AddAtCell(LevelReport& report, const std::string& file, int col, int row, std::string message) {
  report.problems.push_back({file, row - 1, col, std::move(message), true});
}

namespace {

// "0" is open, so only 1 to 9 count. The test for an empty cell must come before first().
bool Solid(const CellCode& cell) { return !cell.empty() && cell.first() >= '1' && cell.first() <= '9'; }

// The boss walks rows 18 to 20 between columns 3 and 76 and is drawn over whatever is there;
// its waves drop walkers at row 2 and bomb supplies at row 8.
void CheckFinaleNeeds(const std::string& file, LevelReport& report) {
  // Each unfit cell gets a problem of its own, so the report shows all of them at once.
  for (int row = 18; row <= 20; ++row) {
    for (int col = 3; col <= 76; ++col) {
      const CellCode& cell = game.grid(col, row);
      if (!(cell == "0" || cell == "L" || cell == "R" || cell == "P")) {
        AddAtCell(report, file, col, row, "the boss walks rows 18 to 20: this cell must be open and blank");
      }
    }
  }
  // Pairs of column and row: four cells in row 2 and two in row 8. Only a wall is a fault here;
  // other codes pass.
  static constexpr std::array<std::array<int, 2>, 6> kWaveCells = {{{24, 2}, {42, 2}, {58, 2}, {71, 2}, {3, 8}, {75, 8}}};
  for (auto [col, row] : kWaveCells) {
    if (Solid(game.grid(col, row))) {
      AddAtCell(report, file, col, row, "the boss's wave writes into this cell: a wall here would vanish");
    }
  }
}

}  // namespace

// The whole name must match, in upper or lower case: "010lev.dat" gives 10, "10LEV.DAT" nothing.
// Three digits cannot overflow stoi.
std::optional<int> WorldOfLevelFile(const std::string& name) {
  static const std::regex kName("([0-9]{3})LEV\\.DAT", std::regex::icase);
  std::smatch match;
  if (!std::regex_match(name, match, kName)) return std::nullopt;
  return std::stoi(match[1].str());
}

std::vector<std::string> LevelFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list and no exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && WorldOfLevelFile(name)) names.push_back(name);
  }
  // Only names that gave a world number are in the list, so the optionals can be read without a
  // test.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return *WorldOfLevelFile(a) < *WorldOfLevelFile(b);
  });
  return names;
}

// Reads the global `game`, so the level must be loaded and report.worldNumber set before the call.
void CheckLoadedLevel(const std::string& file, LevelReport& report) {
  bool entrance = false, exit = false;
  int entranceCol = 0, entranceRow = 0;
  std::array<int, 4> diamonds{};
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= 78; ++col) {
      const CellCode& cell = game.grid(col, row);
      // Only the first entrance in reading order is remembered, and a missing exit is reported
      // there once, however many entrances there are.
      if (cell == "I" && !entrance) {
        entrance = true;
        entranceCol = col;
        entranceRow = row;
      }
      if (cell == "O") exit = true;
      for (int i = 0; i < 4; ++i) {
        if (cell == std::string_view(&"WXYZ"[i], 1)) ++diamonds[static_cast<std::size_t>(i)];
      }
    }
  }
  // Waits for the end of the scan, since the exit may stand after the entrance.
  if (entrance && !exit) AddAtCell(report, file, entranceCol, entranceRow, "a teleporter \"I\" with no exit \"O\" anywhere");

  const bool finale = report.worldNumber == kFinaleWorld;
  if (!finale) {
    for (int i = 0; i < 4; ++i) {
      if (diamonds[static_cast<std::size_t>(i)] == 0) {
        report.problems.push_back({file, 1, 1, std::string("no diamond \"") + "WXYZ"[i] + "\": the level cannot be won"});
      }
    }
    // The first of each is the world's diamond; every other copy is said where it stands.
    std::array<int, 4> seen{};
    for (int row = 2; row <= 22; ++row) {
      for (int col = 1; col <= 78; ++col) {
        for (int i = 0; i < 4; ++i) {
          if (game.grid(col, row) != std::string_view(&"WXYZ"[i], 1)) continue;
          // The count is compared before it is raised: the first copy sees 0 and passes, and with
          // three of one letter the other two are each reported.
          if (seen[static_cast<std::size_t>(i)]++ > 0) {
            AddAtCell(report, file, col, row, std::string("a second diamond \"") + "WXYZ"[i] + "\": a world has one of each");
          }
        }
      }
    }
  } else {
    CheckFinaleNeeds(file, report);
  }
  const int col = game.playerCol, row = game.playerRow;
  // The same ranges as in CheckLayout, which reports a start outside them; such a start is passed
  // over here.
  if (col >= 1 && col <= 77 && row >= 2 && row <= 21 && Solid(game.grid(col, row))) {
    AddAtCell(report, file, col, row, "the player starts inside a wall");
  }
}

namespace {

// A step that cannot read what it needs adds the fault as the report says it and gives false.
bool Readable(const std::filesystem::path& folder, const std::string& shown, LevelReport& report,
              const std::function<void()>& step) {
  // FileError has its own handler because it names the file at fault, which need not be `shown`.
  try {
    step();
    return true;
  } catch (const dos::FileError& error) {
    AddFileError(folder, error, 0, report);
  } catch (const std::exception& error) {
    report.problems.push_back({shown, 0, 0, error.what()});
  }
  return false;
}

// Every check of `bytes` as the file `fileName` of `folder`, with the check machine set up;
// `report` names the file already.
void CheckBytes(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes, bool search,
                LevelReport& report) {
  const std::string shown = ShownPath(folder, fileName);
  auto add = [&](int line, int column, std::string message) {
    report.problems.push_back({shown, line, column, std::move(message)});
  };
  // CheckLevel has tested the name already, but CheckLevelBytes has not.
  const std::optional<int> world = WorldOfLevelFile(fileName);
  if (!world) {
    add(0, 0, "not a level file name (three digits, then LEV.DAT)");
    return;
  }
  report.worldNumber = *world;
  if (!CheckLineEnds(shown, bytes, report)) return;

  int musicLine = 0;
  // A faulty layout does not end the check: loading is still tried, so one report can also hold
  // music and map faults.
  const bool layoutSound = CheckLayout(shown, bytes, report, musicLine);

  // The level as the runner loads it, for a fresh world: every diamond still to collect.
  game = State{};
  // Reset in full, so that nothing set for an earlier level carries over into this one.
  variant = RunnerVariant{};
  variant.finale = *world == kFinaleWorld;
  game.worldNumber = *world;
  if (!Readable(folder, shown, report, [&] {
        DataFile file(fileName, bytes);
        LoadLevelFrom(file);
      }))
    return;
  CheckMusic(folder, shown, musicLine, report);
  CheckLoadedLevel(shown, report);

  // Any problem at all stops the search, even one in the music file.
  if (!search || variant.finale || !layoutSound || !report.problems.empty()) return;
  // The search plays its frames on the global `game`. The copy is put back before
  // AddSearchFindings gets the grid, and the caller finds the level as it was loaded.
  const State loaded = game;
  report.search = SearchDiamonds();
  game = loaded;
  AddSearchFindings(shown, game.grid, *report.search, report);
}

}  // namespace

LevelReport CheckLevel(const std::filesystem::path& folder, const std::string& fileName) {
  LevelReport report;
  report.file = fileName;
  // Must be set up before the read below, which goes through dos::M(), and must last until
  // CheckBytes returns.
  CheckMachine machine(folder.empty() ? std::filesystem::path(".") : folder);
  const std::optional<int> world = WorldOfLevelFile(fileName);
  if (!world) {
    report.problems.push_back({ShownPath(folder, fileName), 0, 0, "not a level file name (three digits, then LEV.DAT)"});
    return report;
  }
  // Set before the read, so a report on an unreadable file still tells its world.
  report.worldNumber = *world;
  std::string bytes;
  if (!Readable(folder, ShownPath(folder, fileName), report, [&] { bytes = dos::M().folder.Read(fileName); })) {
    return report;
  }
  CheckBytes(folder, fileName, bytes, true, report);
  return report;
}

LevelReport CheckLevelBytes(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes,
                            bool search) {
  LevelReport report;
  report.file = fileName;
  CheckMachine machine(folder.empty() ? std::filesystem::path(".") : folder);
  CheckBytes(folder, fileName, bytes, search, report);
  return report;
}

std::string ShownPath(const std::filesystem::path& folder, const std::string& fileName) {
  if (folder.empty() || folder == ".") return fileName;
  return (folder / fileName).string();
}

void AddFileError(const std::filesystem::path& folder, const dos::FileError& error, int line, LevelReport& report) {
  report.problems.push_back({ShownPath(folder, error.file), line, 0, error.fault});
}

std::string Describe(const Problem& problem) {
  // Without a line the column means nothing either, so both are left out.
  if (problem.line <= 0) return dos::ShownName(problem.file + ": " + problem.message);
  return dos::ShownName(problem.file + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
                        problem.message);
}

}  // namespace zv::levelcheck

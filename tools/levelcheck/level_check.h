#pragma once
// Checks a level file of a game folder the way the runners will read it, and searches for the
// fewest frames in which its four diamonds can be collected.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zv::levelcheck {

// The launcher starts `finale` for this world; every other world is a `world` level.
constexpr int kFinaleWorld = 10;
// The frame period is one PC tick: 18.2065 frames a second.
constexpr double kFramesPerSecond = 18.2065;
constexpr int kClockSeconds = 99;

// One fault, where it is: line and column counted from 1 (0 when the whole file is meant).
struct Problem {
  std::string file;  // as a report names it: with its folder (ShownPath)
  int line = 0;
  int column = 0;
  std::string message;
  // About the one map cell at column `column` of map line `line`: grid cell (column, line + 1).
  bool atCell = false;
};

struct SearchResult {
  bool allCollected = false;
  long frames = 0;                     // the fewest frames that collect all four diamonds
  std::vector<std::string> route;      // the key of each frame ("" for none), frame 0 first
  std::vector<char> unreachable;       // the diamonds no route reaches
  long statesVisited = 0;
};

struct LevelReport {
  std::string file;  // the level file's name in its folder
  int worldNumber = 0;
  std::vector<Problem> problems;
  std::optional<SearchResult> search;  // world levels whose layout is sound
};

// The world number of a level file name ("007LEV.DAT" -> 7), or nothing for another name.
std::optional<int> WorldOfLevelFile(const std::string& name);
// The level files of a game folder, in world order.
std::vector<std::string> LevelFilesIn(const std::filesystem::path& folder);

// Every check of one level file of `folder` ("" or "." the current folder). Leaves the game
// state as the level loads.
LevelReport CheckLevel(const std::filesystem::path& folder, const std::string& fileName);

// The same checks of a level file's `bytes` as they would lie in `folder` as `fileName` (its
// music is looked for there). Without `search` the diamond search is left out, and what is left
// takes a millisecond or two: the level editor checks every change so, and runs the search
// (DiamondSearch, diamond_search.h) behind its drawing.
LevelReport CheckLevelBytes(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes,
                            bool search);

// A file of `folder` as the reports name it: "data/001LEV.DAT", or "001LEV.DAT" in the current
// folder.
std::string ShownPath(const std::filesystem::path& folder, const std::string& fileName);

// "FILE:LINE:COLUMN: message", or "FILE: message" for the whole file; a control byte of a
// name or of a text quoted from the file shows as \xNN.
std::string Describe(const Problem& problem);

}  // namespace zv::levelcheck

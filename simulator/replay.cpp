/*
 * Runs a recorded game again and compares the outcome with the recording. ReplayDemoFile reads the
 * demo and picks the folder, ReplayDemo lays out the files, fills the options from the demo and
 * calls Simulate, and FirstDifference compares the two runs. A run past its budget skips that
 * comparison, since the overrun is itself the difference.
 */
#include "simulator/replay.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "demo/demo_recorder.h"
#include "platform/files/game_folder.h"
#include "platform/host.h"

namespace zv {
namespace {

constexpr int kTextRows = 25;  // the screen dump: 25 rows of text, "--", 25 rows of colours

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Dropping the CR makes "a\r\n" and "a\n" the same line here; the caller finds such a
    // difference by comparing the whole texts.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "where N: recorded 'A', replayed 'B'" for the first line that differs, or "".
std::string FirstLineDifference(const std::string& where, const std::string& recorded, const std::string& replayed,
                                std::string (*name)(std::size_t line)) {
  const std::vector<std::string> a = LinesOf(recorded);
  const std::vector<std::string> b = LinesOf(replayed);
  // Goes on to the end of the longer text, so a missing or extra line is reported with "nothing"
  // on the side that lacks it.
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string* x = i < a.size() ? &a[i] : nullptr;
    const std::string* y = i < b.size() ? &b[i] : nullptr;
    if (x && y && *x == *y) continue;
    return where + " " + name(i) + ": recorded " + (x ? "'" + dos::ShownName(*x) + "'" : "nothing") + ", replayed " +
           (y ? "'" + dos::ShownName(*y) + "'" : "nothing");
  }
  // All lines match, yet the bytes may not: a CR or the final newline can still differ.
  return recorded == replayed ? "" : where + ": the line ends differ";
}

std::string LineName(std::size_t line) { return "line " + std::to_string(line + 1); }
std::string ScreenRowName(std::size_t line) {
  // Index 0 is row 1, index 25 the separator, and index 26 gives "colours of row 1".
  if (line < kTextRows) return "row " + std::to_string(line + 1);
  if (line == kTextRows) return "separator";
  return "colours of row " + std::to_string(line - kTextRows);
}

}  // namespace

std::string FirstDifference(const Demo& recorded, const Demo& replayed, int replayStatus) {
  if (replayStatus != 0) {
    return "the replay ended with status " + std::to_string(replayStatus) + " where the recorded run ended normally";
  }
  if (std::string d = FirstLineDifference("event log", recorded.log, replayed.log, LineName); !d.empty()) return d;
  if (recorded.handOff != replayed.handOff) {
    // Two absent files compare equal above, so if either is absent here, exactly one is.
    if (!recorded.handOff || !replayed.handOff) {
      return std::string("TEMP.DAT: ") + (recorded.handOff ? "recorded as written, not written by the replay"
                                                           : "written by the replay, not by the recorded run");
    }
    return FirstLineDifference("TEMP.DAT", *recorded.handOff, *replayed.handOff, LineName);
  }
  return FirstLineDifference("end screen", recorded.endScreen, replayed.endScreen, ScreenRowName);
}

ReplayOutcome ReplayDemo(const Demo& demo, SimOptions options) {
  if (options.folder) {
    LayOutDemo(demo, *options.folder);
  } else {
    LayOutDemo(demo, options.dir);
  }
  options.finale = demo.program == "finale";
  options.seed = demo.seed;
  options.switchText = demo.switchText;
  // A demo's keys are timed by cycle; keys by frame left in the options would be typed on top of
  // them.
  options.keys.clear();
  options.timedKeys = demo.keys.timed;
  options.jumps = demo.keys.jumps;
  options.backs = demo.keys.backs;
  options.budget = BudgetOf(demo);
  ReplayOutcome outcome;
  outcome.result = Simulate(options);
  // Simulate gives an overrun status 1, as for a bad data file, so this flag is what tells the two
  // apart.
  if (outcome.result.pastItsEnd) {
    outcome.difference = outcome.result.error;
    outcome.exitStatus = kReplayDiffersStatus;
    return outcome;
  }
  outcome.difference = FirstDifference(demo, outcome.result.run, outcome.result.exitStatus);
  // An error comes with a nonzero status, so there is already a difference to add it to, and a
  // matching run is not turned into a failing one.
  if (!outcome.result.error.empty()) outcome.difference += " (" + outcome.result.error + ")";
  outcome.exitStatus = outcome.difference.empty() ? 0 : kReplayDiffersStatus;
  return outcome;
}

int ReplayDemoFile(const std::string& file, SimOptions options, bool dirGiven, std::string& report) {
  try {
    Demo demo = ReadDemo(file);
    // A folder in the options takes precedence over the directory, so this keeps the replay's game
    // files off the disk.
    if (!dirGiven) options.folder = dos::GameFolder::InMemory();
    ReplayOutcome outcome = ReplayDemo(demo, std::move(options));
    if (outcome.result.pastItsEnd) {
      report = file + ": " + outcome.difference;
    } else if (outcome.exitStatus != 0) {
      report = file + ": the replay differs, first at " + outcome.difference;
    }
    return outcome.exitStatus;
  } catch (const std::exception& error) {
    // This also catches what Simulate throws while setting up, such as a WAV file asked for with a
    // demo that goes back.
    report = error.what();
    return dos::kCannotStartStatus;
  }
}

}  // namespace zv

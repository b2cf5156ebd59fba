/*
 * Checks a level for the editor, at once or in pieces between which the caller can do other work.
 * CheckQuickly runs the checker alone; LevelSearches runs it first and, if it finds no problem,
 * goes on to the diamond search and then to the search for a win. FindingsOf turns the reports of
 * both ways into findings with a map cell where one is known.
 */
#include "editor/level_checks.h"

#include "engine/state.h"
#include "tools/levelbot/level_bot.h"
#include "tools/levelcheck/diamond_search.h"
#include "tools/levelcheck/level_check.h"

namespace zv::editor {
namespace {

// The lines of the start's values in a level file.
constexpr int kStartColLine = kMapLines + 4;
constexpr int kStartRowLine = kMapLines + 5;

// Pieces of the searches between two looks at the clock: a few ms each.
constexpr long kDiamondStatesAPiece = 200;
constexpr long kBotFramesAPiece = 40;

}  // namespace

// Gives one finding a problem, in the report's order. A problem with the start's column or row is
// shown at the start cell, if that is on the map; others without a cell of their own get none.
std::vector<Finding> FindingsOf(const levelcheck::LevelReport& report, const LevelText& level) {
  std::vector<Finding> findings;
  const MapCell start = level.Start();
  for (const levelcheck::Problem& problem : report.problems) {
    Finding finding{problem.message, std::nullopt};
    if (problem.atCell && OnMap(problem.column, problem.line + 1)) {
      finding.cell = MapCell{problem.column, problem.line + 1};
    } else if ((problem.line == kStartColLine || problem.line == kStartRowLine) && OnMap(start.col, start.row)) {
      finding.cell = start;
    }
    findings.push_back(std::move(finding));
  }
  return findings;
}

QuickVerdict CheckQuickly(const LevelText& level, const CheckPlace& place) {
  const levelcheck::LevelReport report = levelcheck::CheckLevelBytes(place.musicFolder, place.fileName, level.Bytes(), false);
  QuickVerdict verdict;
  verdict.findings = FindingsOf(report, level);
  verdict.searchable = report.problems.empty();
  verdict.worldNumber = report.worldNumber;
  return verdict;
}

LevelSearches::LevelSearches(const LevelText& level, const CheckPlace& place)
    : bytes_(level.Bytes()), level_(level), place_(place) {}

LevelSearches::~LevelSearches() = default;

// Call again until it returns true. The clock is read only between pieces, so a call can run past
// `until` by one piece, and the first call loads the level whatever the time.
bool LevelSearches::Advance(std::chrono::steady_clock::time_point until) {
  if (!started_) {
    started_ = true;
    // The level loaded as the checker loads it, then searched.
    const levelcheck::LevelReport report = levelcheck::CheckLevelBytes(place_.musicFolder, place_.fileName, bytes_, false);
    world_ = report.worldNumber;
    if (!report.problems.empty()) {
      findings_ = FindingsOf(report, level_);
      done_ = true;
      return true;
    }
    // The finale gets no diamond search and goes straight to the search for a win.
    if (world_ != levelcheck::kFinaleWorld) diamonds_ = std::make_unique<levelcheck::DiamondSearch>();
  }
  while (!done_ && std::chrono::steady_clock::now() < until) {
    if (diamonds_ && !diamonds_->Done()) {
      // Not finished yet: back to the loop's look at the clock.
      if (!diamonds_->Advance(kDiamondStatesAPiece)) continue;
      levelcheck::LevelReport report;
      levelcheck::AddSearchFindings(place_.fileName, diamonds_->grid(), diamonds_->result(), report);
      findings_ = FindingsOf(report, level_);
      if (!findings_.empty()) done_ = true;  // no win to look for
      continue;
    }
    if (!bot_) {
      levelbot::Options options;
      options.world = world_;
      options.levelBytes = bytes_;
      // The diamond search is over and its findings are taken, so it is dropped before the next
      // search is built.
      diamonds_.reset();
      bot_ = std::make_unique<levelbot::WinSearch>(options, nullptr);
      return false;  // its setting up is a piece of its own
    }
    if (bot_->Advance(kBotFramesAPiece)) {
      // Frames count from 0, so a win in frame 99 took 100 frames. A search that ends without a
      // script sets no par.
      if (bot_->script()) parFrames_ = bot_->winFrame() + 1;
      done_ = true;
    }
  }
  return done_;
}

double SecondsOfFrames(long frames) { return static_cast<double>(frames) / levelcheck::kFramesPerSecond; }

}  // namespace zv::editor

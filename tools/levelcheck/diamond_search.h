#pragma once
// Can the four diamonds be collected? A breadth-first search over what the player's step can
// lead to in the frozen level (frozen_level.h), one frame a level of the search: the first
// state that has all four is reached in the fewest frames. Each step is run once for all the
// sets of diamonds it cannot tell apart (step_memo.h). It can be taken a piece at a time, so
// that the level editor runs it behind its drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/grid.h"
#include "tools/levelcheck/frozen_level.h"
#include "tools/levelcheck/level_check.h"
#include "tools/levelcheck/step_memo.h"

namespace zv::levelcheck {

// kKept gives each step again to the sets of diamonds that cannot tell it apart; kEvery runs
// every one, as the search did before, for the tests and the benchmark to hold it against.
enum class StepReuse { kKept, kEvery };

class DiamondSearch {
 public:
  // The level as the game holds it now: loaded, every diamond still to collect.
  explicit DiamondSearch(StepReuse reuse = StepReuse::kKept);
  DiamondSearch(const DiamondSearch&) = delete;
  DiamondSearch& operator=(const DiamondSearch&) = delete;

  // Goes on for at most `steps` player states taken from the queue (each tried with every key
  // of a frame); true once the search is over. Runs on the one `game` and the machine's keys,
  // and leaves both as it found them.
  bool Advance(long steps);
  bool Done() const { return done_; }
  // Once done.
  const SearchResult& result() const { return result_; }
  // The level searched, for where its diamonds lie.
  const Grid& grid() const { return grid_; }

 private:
  void Finish();

  // A state reached, with the one it was reached from (its place in the queue) and the key
  // that led on.
  struct Reached {
    std::int32_t state;
    std::int32_t from;  // -1: the start
    std::uint8_t key;
  };

  FrozenLevel level_;
  StepMemo steps_;  // on level_
  StepReuse reuse_;
  Grid grid_;
  // The states in the order they are reached: a level of the search, one frame, after another.
  std::vector<Reached> queue_;
  std::vector<std::uint64_t> reached_;  // a bit a state: small enough to stay in the cache
  std::size_t next_ = 0;                // the next state of queue_ to step from
  std::size_t levelEnd_ = 0;            // where the states of one frame more begin
  long frames_ = 0;                     // of the states before levelEnd_
  std::int32_t goalFrom_ = -1;          // the place of the state the winning step was taken from
  std::uint8_t goalKey_ = 0;
  int anyTaken_ = 0;
  bool done_ = false;
  SearchResult result_;
};

// The search run whole on the level as the game holds it.
SearchResult SearchDiamonds(StepReuse reuse = StepReuse::kKept);

// What a search found wrong with the level, added to `report` as levelcheck says it: each
// diamond no route reaches, at its cells; four diamonds that no one route collects; a route too
// long for the clock. `shown` names the level file.
void AddSearchFindings(const std::string& shown, const Grid& grid, const SearchResult& search, LevelReport& report);

}  // namespace zv::levelcheck

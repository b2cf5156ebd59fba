#pragma once
// Can the four diamonds be collected? A breadth-first search over what the player's step can
// lead to in the frozen level (frozen_level.h), one frame a level of the search: the first
// state that has all four is reached in the fewest frames. It can be taken a piece at a time,
// so that the level editor runs it behind its drawing.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/grid.h"
#include "tools/levelcheck/frozen_level.h"
#include "tools/levelcheck/level_check.h"

namespace zv::levelcheck {

class DiamondSearch {
 public:
  // The level as the game holds it now: loaded, every diamond still to collect.
  DiamondSearch();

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

  FrozenLevel level_;
  Grid grid_;
  std::vector<std::int32_t> parent_;  // -2: not reached; -1: the start
  std::vector<std::uint8_t> keyOf_;
  std::deque<std::pair<PlayerState, long>> queue_;
  int anyTaken_ = 0;
  std::int32_t goal_ = -1;
  bool done_ = false;
  SearchResult result_;
};

// What a search found wrong with the level, added to `report` as levelcheck says it: each
// diamond no route reaches, at its cells; four diamonds that no one route collects; a route too
// long for the clock. `shown` names the level file.
void AddSearchFindings(const std::string& shown, const Grid& grid, const SearchResult& search, LevelReport& report);

}  // namespace zv::levelcheck

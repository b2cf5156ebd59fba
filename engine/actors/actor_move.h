#pragma once
// What every actor move shares: the actor lifted off its cell, set down with its moved mark,
// the empty-cell test and the step of a shared pattern.
#include <string_view>

#include "engine/cell_code.h"
#include "engine/state.h"

namespace zv {

inline constexpr CellCode kEmptyCell{"0"};

// Only "0" lets an actor in; cells outside the grid never do.
inline bool IsEmptyForActor(int c, int r) { return game.grid(c, r) == kEmptyCell; }
void LiftActor(int c, int r);                   // the cell becomes "0" and is redrawn
void SetDownActor(int c, int r, CellCode mark);  // the cell takes the moved mark and is redrawn
// The step at 1-based position `pos` of a pattern; a blank (stay) past either end.
inline char PatternStep(std::string_view pattern, int pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) > pattern.size()) return ' ';
  return pattern[static_cast<std::size_t>(pos - 1)];
}

// One step of a flying actor ("?", "*"): no gravity and no ledge test.
void FlyStep(char step, int& c, int& r);

}  // namespace zv

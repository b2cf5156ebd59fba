#pragma once
// What every actor move shares: the actor lifted off its cell, set down with its moved mark,
// the empty-cell test and the step of a shared pattern.
#include <string_view>

#include "engine/cell_code.h"

namespace zv {

inline constexpr CellCode kEmptyCell{"0"};

// Only "0" lets an actor in; cells outside the grid never do.
bool IsEmptyForActor(int c, int r);
void LiftActor(int c, int r);                   // the cell becomes "0" and is redrawn
void SetDownActor(int c, int r, CellCode mark);  // the cell takes the moved mark and is redrawn
// The step at 1-based position `pos` of a pattern; a blank (stay) past either end.
char PatternStep(std::string_view pattern, int pos);

// One step of a flying actor ("?", "*"): no gravity and no ledge test.
void FlyStep(char step, int& c, int& r);

}  // namespace zv

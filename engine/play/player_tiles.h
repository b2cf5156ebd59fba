#pragma once
// The tile classes as the player sees them. "Open" and "solid" go by the numeric value of the
// cell text, so actors, pickups, water and climbing tiles are all open to fall or walk into.
#include "engine/cell_code.h"

namespace zv {

bool IsOpen(const CellCode& cell);         // numeric value 0 (a cell outside the grid too)
bool IsSolid(const CellCode& cell);        // numeric value above 0: the wall digits
bool IsClimbing(const CellCode& cell);     // "[", "]", "+"
bool IsHazard(const CellCode& cell);       // the actors, their moved marks, lava and the spike
bool IsLavaOrSpike(const CellCode& cell);  // "^" and the bar: the hazards that never move

}  // namespace zv

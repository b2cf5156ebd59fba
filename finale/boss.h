#pragma once
// The last world's boss: a picture of three lines walking rows 18 to 20, dropping waves of
// walkers and bombs, worn down by six blasts. It is drawn over the map, never kept in the grid.
#include <array>
#include <string>
#include <string_view>

#include "engine/state.h"  // the boss's start values: kBossStartCol, kBossFullHealth, ...

namespace zv {

inline constexpr int kBossPatternLength = 202;  // steps of one walk, left to right and back
inline constexpr int kBossLeftmostCol = 3;     // an "R" step needs bossCol >= 4
inline constexpr int kBossRightEdgeCol = 75;   // an "L" step needs bossCol + bossWidth <= 75

// The 202 steps: "L" one column right, "R" one column left, "W" a wave, blank stay.
const std::string& BossPattern();
// The picture, top line first, in CP437.
extern const std::array<std::string_view, 3> kBossPicture;

void SetBossStartValues();  // the boss at column 3, unhurt, at step 1
void MoveBoss();            // erase, one step of the pattern, redraw in the colour of its health
void AdvanceBossPattern();  // with AdvancePatterns: one step every second frame, 202 wraps to 1
void DropBossWave();        // four walkers on row 2, two bomb pickups on row 8, effect 18

}  // namespace zv

#include "engine/display/draw.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "finale/boss.h"

namespace zv {
namespace {

struct WaveCell {
  int col;
  int row;
  CellCode code;
};

// Whatever the cells held before, a walker or the player's own cell included.
constexpr WaveCell kWaveCells[] = {
    {24, 2, CellCode("S")}, {42, 2, CellCode("S")}, {58, 2, CellCode("S")}, {71, 2, CellCode("S")},
    {3, 8, CellCode("\xA2")}, {75, 8, CellCode("\xA2")},  // bomb pickups near both edges
};

}  // namespace

void DropBossWave() {
  for (const WaveCell& cell : kWaveCells) game.grid.Set(cell.col, cell.row, cell.code);
  DrawLevel();
  PlayEffect(kEffectWarning);
}

}  // namespace zv

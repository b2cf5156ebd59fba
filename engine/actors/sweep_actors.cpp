// Placeholder until the actors arrive: only the twinkling tiles are redrawn.
#include "engine/actors/actors.h"
#include "engine/display/draw.h"
#include "engine/state.h"

namespace zv {

void SweepActors() {
  for (int col = 1; col <= 78; ++col) {
    for (int row = 1; row <= 22; ++row) {
      const CellCode& cell = game.grid(col, row);
      if (cell == "*" || cell == "I" || cell == "O") DrawTile(col, row);
    }
  }
}

void AdvancePatterns() {}
void MoveSActor(int, int) {}
void MoveEqActor(int, int) {}
void MoveQActor(int, int) {}
void MoveStarActor(int, int) {}

}  // namespace zv

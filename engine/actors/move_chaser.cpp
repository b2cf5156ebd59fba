// The chaser "=": one step toward the player on each axis, rows first. It aims at the
// player's cell and so never moves past the player's row or column.
#include "engine/actors/actor_move.h"
#include "engine/actors/actors.h"
#include "engine/state.h"

namespace zv {
namespace {
const CellCode kMark{"=D"};
}  // namespace

void MoveEqActor(int c, int r) {
  LiftActor(c, r);
  if (r < game.playerRow && IsEmptyForActor(c, r + 1)) r += 1;
  if (r > game.playerRow && IsEmptyForActor(c, r - 1)) r -= 1;
  if (c < game.playerCol && IsEmptyForActor(c + 1, r)) c += 1;
  if (c > game.playerCol && IsEmptyForActor(c - 1, r)) c -= 1;
  SetDownActor(c, r, kMark);
}

}  // namespace zv

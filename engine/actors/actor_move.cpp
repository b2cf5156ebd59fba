#include "engine/actors/actor_move.h"

#include "engine/display/draw.h"
#include "engine/state.h"

namespace zv {
namespace {

// A flyer stays within rows 2 to 21 and columns 2 to 78: it may enter column 78, a walker not.
constexpr int kUpFromRowAtLeast = 3;
constexpr int kDownFromRowAtMost = 20;
constexpr int kLeftFromColAtLeast = 3;
constexpr int kRightFromColAtMost = 77;

}  // namespace

void LiftActor(int c, int r) {
  game.grid.Set(c, r, kEmptyCell);
  DrawTile(c, r);
}

void SetDownActor(int c, int r, CellCode mark) {
  game.grid.Set(c, r, mark);
  DrawTile(c, r);
}

void FlyStep(char step, int& c, int& r) {
  switch (step) {
    case 'U':
      if (r >= kUpFromRowAtLeast && IsEmptyForActor(c, r - 1)) r -= 1;
      break;
    case 'D':
      if (r <= kDownFromRowAtMost && IsEmptyForActor(c, r + 1)) r += 1;
      break;
    case 'L':
      if (c >= kLeftFromColAtLeast && IsEmptyForActor(c - 1, r)) c -= 1;
      break;
    case 'R':
      if (c <= kRightFromColAtMost && IsEmptyForActor(c + 1, r)) c += 1;
      break;
    default:  // a blank: the actor stays
      break;
  }
}

}  // namespace zv

// The walker "S": falls while nothing is under it, and steps sideways only onto a cell with
// something under it, so it never walks off a ledge but waits there for the pattern to turn.
#include "engine/actors/actor_move.h"
#include "engine/actors/actors.h"
#include "engine/state.h"

namespace zv {
namespace {

constexpr int kDownFromRowAtMost = 20;
constexpr int kLeftFromColAtLeast = 3;
constexpr int kRightFromColAtMost = 76;  // a walker never enters column 78
const CellCode kMark{"SD"};

bool HasGroundUnder(int c, int r) { return !IsEmptyForActor(c, r + 1); }

}  // namespace

void MoveSActor(int c, int r) {
  LiftActor(c, r);
  if (IsEmptyForActor(c, r + 1) && r <= kDownFromRowAtMost) r += 1;
  const char step = PatternStep(game.sPattern, game.sPatternPos);
  switch (step) {
    case 'L':
      if (c >= kLeftFromColAtLeast && IsEmptyForActor(c - 1, r) && HasGroundUnder(c - 1, r)) c -= 1;
      break;
    case 'R':
      if (c <= kRightFromColAtMost && IsEmptyForActor(c + 1, r) && HasGroundUnder(c + 1, r)) c += 1;
      break;
    default:
      FlyStep(step, c, r);  // up and down as a flyer's: the pattern holds none, but they work
      break;
  }
  SetDownActor(c, r, kMark);
}

}  // namespace zv

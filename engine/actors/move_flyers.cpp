// The rover "?" flies its closed route and the star "*" its vertical bob, one shared pattern
// position per type: a flyer whose step is blocked drifts off the route of the others.
#include "engine/actors/actor_move.h"
#include "engine/actors/actors.h"
#include "engine/state.h"

namespace zv {
namespace {
const CellCode kRoverMark{"?D"};
const CellCode kStarMark{"*D"};
}  // namespace

void MoveQActor(int c, int r) {
  LiftActor(c, r);
  FlyStep(PatternStep(game.qPattern, game.qPatternPos), c, r);
  SetDownActor(c, r, kRoverMark);
}

void MoveStarActor(int c, int r) {
  LiftActor(c, r);
  FlyStep(PatternStep(game.starPattern, game.starPatternPos), c, r);
  SetDownActor(c, r, kStarMark);
}

}  // namespace zv

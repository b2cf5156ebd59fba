// The neighbour copies, the fall and the jump phases.
#include "engine/display/draw.h"
#include "engine/play/player_steps.h"
#include "engine/play/player_tiles.h"
#include "engine/state.h"

namespace zv {
namespace {

constexpr int kLastRisingPhase = 8;
constexpr int kLastSinkingPhase = 16;
constexpr int kHoverPhase = 17;

void EndJumpOnClimbingTile() {
  if (IsClimbing(game.grid(game.playerCol, game.playerRow))) game.jumpPhase = 0;
}

}  // namespace

void TakeNeighbourCopies() {
  const int c = game.playerCol;
  const int r = game.playerRow;
  game.cellBelow = game.grid(c, r + 1);
  game.cellAbove = game.grid(c, r - 1);
  game.cellLeft = game.grid(c - 1, r);
  game.cellRight = game.grid(c + 1, r);
}

void PlayerFall() {
  if (IsOpen(game.cellBelow) && !IsClimbing(game.cellBelow) && game.jumpPhase == 0) {
    DrawTile(game.playerCol, game.playerRow);
    game.playerRow += 1;
  }
}

void AdvanceJump() {
  const int phase = game.jumpPhase;
  if (phase == kHoverPhase) {
    game.jumpPhase = 0;
    return;
  }
  if (phase < 1 || phase > kLastSinkingPhase) return;
  // Rising and sinking each move one row in their even phases, tested against this frame's
  // copies: a jump under a ceiling rises not at all but still runs its 17 frames.
  const bool rising = phase <= kLastRisingPhase;
  if (phase % 2 == 0) {
    DrawTile(game.playerCol, game.playerRow);
    if (rising && IsOpen(game.cellAbove)) game.playerRow -= 1;
    if (!rising && IsOpen(game.cellBelow)) game.playerRow += 1;
  }
  game.jumpPhase += 1;
  EndJumpOnClimbingTile();
}

}  // namespace zv

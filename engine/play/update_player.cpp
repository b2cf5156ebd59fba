// The player's part of a frame. The order of the steps is the game's: the neighbour copies
// come before the fall, so a fall and a Down key in one frame move two rows.
#include "engine/play/play.h"
#include "engine/play/player_steps.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {

void UpdatePlayer() {
  TakeNeighbourCopies();
  PlayerFall();
  game.keyPressed = dos::M().Inkey();
  AdvanceJump();
  if (!game.keyPressed.empty()) DispatchKey();
  KeepInPlayfield();
  ApplyTileEffects();
  DrawPlayerStep();
  BottomRowStep();
}

}  // namespace zv

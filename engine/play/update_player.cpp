// Placeholder until the player's step arrives: the frame's key is read and the player drawn.
#include "engine/display/draw.h"
#include "engine/play/play.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {

void UpdatePlayer() {
  game.keyPressed = dos::M().Inkey();
  DrawPlayer();
}

void Teleport() {}
void LoseHeart() {}

}  // namespace zv

// Every "I" leads to the same exit: the topmost "O", the leftmost of its row.
#include "engine/play/play.h"
#include "engine/state.h"
#include "engine/sound/sound_effects.h"

namespace zv {

void Teleport() {
  PlayEffect(kEffectHurt);
  // A level without an "O" keeps the player where it stands.
  bool found = false;
  for (int row = 1; row <= 22 && !found; ++row) {
    for (int col = 1; col <= 78 && !found; ++col) {
      if (game.grid(col, row) != "O") continue;
      game.playerRow = row;
      game.playerCol = col;
      found = true;
    }
  }
  PlayEffect(kEffectTeleportEnd);
}

}  // namespace zv

// The music key of `world`: switching off only stops the refills, so the line that is playing
// ends on its own; switching on starts again from line 1.
#include "engine/play/player_steps.h"
#include "engine/sound/music.h"
#include "engine/state.h"
#include "engine/variant.h"

namespace zv {

void MusicKey() {
  if (variant.finale) return;
  if (game.musicOff == 0) {
    game.musicOff = 1;
  } else {
    RestartMusic();
  }
}

}  // namespace zv

#include "engine/state.h"
#include "finale/boss.h"

namespace zv {

// Runs after frameCount has gone up: the boss moved in the frame before an even count.
void AdvanceBossPattern() {
  if (game.frameCount % 2 == 0) game.bossPatternPos += 1;
  if (game.bossPatternPos > kBossPatternLength) game.bossPatternPos = 1;
}

}  // namespace zv

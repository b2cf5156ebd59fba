/*
 * Holds the boss's picture and puts the boss's fields in `game` at their start. This must run
 * before the first MoveBoss, which indexes bossPattern, empty until then.
 */
#include "engine/state.h"
#include "finale/boss.h"

namespace zv {

// CP437: 0xDB full block, 0xB3 thin vertical line.
const std::array<std::string_view, 3> kBossPicture = {
    " \xDB\xDB\xDB\xDB\xDB\xDB ",
    "\xDB \\  / \xDB",
    "\xDB \xB3  \xB3 \xDB",
};

void SetBossStartValues() {
  game.bossCol = kBossStartCol;
  game.bossTop = kBossTopRow;
  game.bossWidth = kBossWidthCols;
  game.bossHealth = kBossFullHealth;
  for (std::size_t i = 0; i < kBossPicture.size(); ++i) game.bossPicture[i] = std::string(kBossPicture[i]);
  game.bossPattern = BossPattern();
  game.bossPatternPos = 1;
  game.bossHitThisBlast = 0;
}

}  // namespace zv

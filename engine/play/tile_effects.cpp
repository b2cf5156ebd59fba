// What the tile the player stands in does. Each test reads the cell afresh, so a diamond just
// taken is "0" for the tests after it, and after a teleport the exit is the cell tested.
#include <array>
#include <string_view>

#include "engine/play/play.h"
#include "engine/play/player_steps.h"
#include "engine/play/player_tiles.h"
#include "engine/state.h"
#include "engine/sound/sound_effects.h"
#include "engine/variant.h"

namespace zv {
namespace {

constexpr std::string_view kBombSupply = "\xA2";  // ó
constexpr int kBombsPerSupply = 3;
constexpr int kProtectionSeconds = 3;

struct Diamond {
  std::string_view code;
  int State::*flag;
};

constexpr std::array<Diamond, 4> kDiamonds = {{
    {"W", &State::diamondW},
    {"X", &State::diamondX},
    {"Y", &State::diamondY},
    {"Z", &State::diamondZ},
}};

const CellCode& PlayerCell() { return game.grid(game.playerCol, game.playerRow); }
void ClearPlayerCell() { game.grid.Set(game.playerCol, game.playerRow, CellCode("0")); }

}  // namespace

void ApplyTileEffects() {
  if (PlayerCell() == kBombSupply) {
    ClearPlayerCell();
    game.bombCount += kBombsPerSupply;
    PlayEffect(kEffectPickup);
  }
  // The last world has no diamonds to take: its letters are open cells.
  if (!variant.finale) {
    for (const Diamond& diamond : kDiamonds) {
      if (PlayerCell() != diamond.code) continue;
      ClearPlayerCell();
      game.*diamond.flag = 0;
      PlayEffect(kEffectDiamond);
    }
  }
  if (PlayerCell() == "I") Teleport();
  if (game.diamondW == 0 && game.diamondX == 0 && game.diamondY == 0 && game.diamondZ == 0) game.levelOver = 1;
  if (IsHazard(PlayerCell()) && game.invulnerable == 0) LoseHeart();
  // The protection lasts three timer seconds after the hit. A throw or the pause dialog can
  // carry the clock past that second in one step (the tick that fell due while the timer was
  // stopped is served on its way out), so it also ends on any later second, never lasting on.
  if (game.timeLeft <= game.hitTime - kProtectionSeconds) {
    game.hitTime = 0;
    game.invulnerable = 0;
  }
}

}  // namespace zv

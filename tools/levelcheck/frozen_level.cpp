#include "tools/levelcheck/frozen_level.h"

#include <string_view>

#include "engine/play/play.h"
#include "engine/play/player_tiles.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::levelcheck {
int TakenMask(const State& g) {
  return (g.diamondW == 0 ? 1 : 0) | (g.diamondX == 0 ? 2 : 0) | (g.diamondY == 0 ? 4 : 0) | (g.diamondZ == 0 ? 8 : 0);
}

const std::array<std::string, 6>& FrameKeys() {
  static const std::array<std::string, 6> keys = {"", dos::kKeyUp, " ", dos::kKeyDown, dos::kKeyLeft, dos::kKeyRight};
  return keys;
}

FrozenLevel::FrozenLevel(const State& level) {
  State start = level;
  start.soundSetting = "OFF";
  start.invulnerable = 1;
  start.hitTime = 0;  // hitTime - 3 never equals timeLeft: the protection lasts
  start.jumpPhase = 0;
  start.levelOver = 0;
  start.diamondW = start.diamondX = start.diamondY = start.diamondZ = 1;
  // Nothing of the music, and no effect text, is needed where nothing sounds: smaller copies.
  start.musicLines.clear();
  start.musicLineCount = 0;
  for (std::string& effect : start.soundEffects) effect.clear();
  for (int taken = 0; taken < kMasks; ++taken) {
    State& base = bases_[static_cast<std::size_t>(taken)];
    base = start;
    for (int col = 1; col < kGridCols; ++col) {
      for (int row = 2; row < kGridRows; ++row) {
        for (std::size_t i = 0; i < kDiamondLetters.size(); ++i) {
          if ((taken >> i & 1) && base.grid(col, row) == std::string_view(&kDiamondLetters[i], 1)) base.grid.Set(col, row, CellCode("0"));
        }
      }
    }
    base.diamondW = taken & 1 ? 0 : 1;
    base.diamondX = taken & 2 ? 0 : 1;
    base.diamondY = taken & 4 ? 0 : 1;
    base.diamondZ = taken & 8 ? 0 : 1;
  }
}

std::optional<FrozenLevel::Step> FrozenLevel::StepFrom(const PlayerState& from, const std::string& key, long frame) const {
  game = bases_[static_cast<std::size_t>(from.taken)];
  return StepOnBase(from, key, frame);
}

std::optional<FrozenLevel::Step> FrozenLevel::StepAgain(const PlayerState& from, const std::string& key, long frame,
                                                        int& onBase) const {
  const State& base = bases_[static_cast<std::size_t>(from.taken)];
  if (onBase != from.taken) {
    game = base;
  } else {
    // What a player's step changes besides the grid (and the screen, which no step reads).
    game.keyPressed = base.keyPressed;
    game.cellBelow = base.cellBelow;
    game.cellAbove = base.cellAbove;
    game.cellLeft = base.cellLeft;
    game.cellRight = base.cellRight;
    game.healthBar = base.healthBar;
    game.levelOver = base.levelOver;
    game.invulnerable = base.invulnerable;
    game.hitTime = base.hitTime;
  }
  std::optional<Step> step = StepOnBase(from, key, frame);
  // The grid changes only with a tile's effect: a diamond or a bomb supply taken, each of which
  // also changes its count. The next step then starts from a whole copy.
  const bool gridAsBase = TakenMask(game) == from.taken && game.bombCount == base.bombCount;
  onBase = gridAsBase ? from.taken : -1;
  return step;
}

std::optional<FrozenLevel::Step> FrozenLevel::StepOnBase(const PlayerState& from, const std::string& key, long frame) const {
  dos::Machine& machine = dos::M();
  game.playerCol = from.col;
  game.playerRow = from.row;
  game.jumpPhase = from.jumpPhase;
  game.frameCount = frame;
  machine.keys.Clear();
  if (!key.empty()) machine.keys.Push(key);
  UpdatePlayer();

  if (game.healthBar == kDeadHealthBar) return std::nullopt;
  if (IsLavaOrSpike(game.grid(game.playerCol, game.playerRow))) return std::nullopt;
  Step step;
  step.to = {game.playerCol, game.playerRow, game.jumpPhase, TakenMask(game)};
  if (IndexOf(step.to) < 0) return std::nullopt;
  step.won = step.to.taken == kAllTaken || game.levelOver == 1;
  return step;
}

}  // namespace zv::levelcheck

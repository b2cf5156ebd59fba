// The playfield bounds. A fall and a Down key in one frame, or a teleport exit in column 78,
// can take the player one cell past the grid for a moment; this brings it back.
#include "engine/display/draw.h"
#include "engine/play/player_steps.h"
#include "engine/state.h"
#include "engine/variant.h"

namespace zv {
namespace {

constexpr int kLastPlayerCol = 77;
constexpr int kFirstPlayerCol = 1;
constexpr int kBottomRow = 22;
constexpr int kFirstPlayerRow = 2;
constexpr int kFinaleDeathRow = 21;  // the last world has no floor correction: row 21 kills

void Correct(bool outside, int& value, int corrected) {
  if (!outside) return;
  DrawTile(game.playerCol, game.playerRow);
  value = corrected;
}

}  // namespace

void KeepInPlayfield() {
  Correct(game.playerCol >= kLastPlayerCol + 1, game.playerCol, kLastPlayerCol);
  Correct(game.playerCol <= kFirstPlayerCol, game.playerCol, kFirstPlayerCol);
  if (!variant.finale) Correct(game.playerRow >= kBottomRow, game.playerRow, kBottomRow);
  Correct(game.playerRow <= kFirstPlayerRow, game.playerRow, kFirstPlayerRow);
  if (variant.finale && game.playerRow >= kFinaleDeathRow) game.healthBar = kDeadHealthBar;
}

void BottomRowStep() {
  if (!variant.finale && game.playerRow == kBottomRow) game.healthBar = kDeadHealthBar;
}

}  // namespace zv

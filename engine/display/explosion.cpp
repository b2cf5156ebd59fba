// The explosion where a thrown bomb was stopped: five steps of sparks and dust, then the blast,
// which destroys the walkers, chasers and rovers around it for a few random points each.
#include "engine/display/explosion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/number_text.h"
#include "engine/random.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"

namespace zv {
namespace {

using FrameRows = std::array<std::string_view, 4>;  // top row first, four cells each

constexpr std::array<FrameRows, 4> kExplosionFrames = {{
    //  row 1   row 2   row 3   row 4 (the bomb's row)
    {{"    ", "    ", "    ", " *  "}},
    {{"    ", ".   ", " * .", "*** "}},
    {{"  . ", " . *", "**  ", "****"}},
    {{"    ", ".   ", "  ..", "..  "}},
}};
// The last step has no rows of its own and draws the fourth step's dust again.
constexpr int kExplosionSteps = 5;

// The drawing area is four columns, from two left of the bomb to one right of it, and four
// rows ending on the bomb's row; the blast reaches one row higher.
constexpr int kAreaLeftOffset = 2;
constexpr int kAreaRightOffset = 1;
constexpr int kBlastRowsAbove = 4;

constexpr int kEvenRowColour = dos::kLightRed;
constexpr int kOddRowColour = dos::kYellow;
constexpr int kPointsColour = dos::kWhite;

constexpr double kFrameRowDelaySeconds = 0.07;
constexpr double kPointsShownSeconds = 0.2;
constexpr double kAfterEnemySeconds = 1;

constexpr std::array<std::string_view, 3> kBlastedCodes = {"S", "?", "="};  // not "*", not "SD"

// The boss's heart bar, one step down per blast that reaches it; empty stays empty.
constexpr std::array<std::string_view, 7> kBossHealthSteps = {
    "111111", "111110", "111100", "111000", "110000", "100000", "000000"};
constexpr int kBossHitRows = 2;          // the top two rows of the picture
constexpr int kBossHitEffectRepeats = 4;

const FrameRows& FrameOfStep(int step) {
  const auto frame = std::min(static_cast<std::size_t>(step), kExplosionFrames.size());
  return kExplosionFrames[frame - 1];
}

void DrawExplosionStep(int step) {
  dos::Machine& machine = dos::M();
  const FrameRows& rows = FrameOfStep(step);
  for (std::size_t i = 0; i < rows.size(); ++i) game.explosionFrame[i] = std::string(rows[i]);
  for (int i = 1; i <= 4; ++i) {
    const int row = game.bombRow - 4 + i;
    machine.screen.Color(row % 2 == 0 ? kEvenRowColour : kOddRowColour, game.backgroundColour);
    machine.screen.Locate(row, game.bombCol - kAreaLeftOffset);
    machine.screen.Print(game.explosionFrame[static_cast<std::size_t>(i - 1)]);
    machine.Delay(kFrameRowDelaySeconds);
  }
  PlayEffect(kEffectExplosion);
}

void HitBoss() {
  for (std::size_t i = 0; i + 1 < kBossHealthSteps.size(); ++i) {
    if (game.bossHealth == kBossHealthSteps[i]) {
      game.bossHealth = std::string(kBossHealthSteps[i + 1]);
      break;
    }
  }
  game.bossHitThisBlast = 1;
  for (int i = 0; i < kBossHitEffectRepeats; ++i) PlayEffect(kEffectBossHit);
}

bool InBossHitZone(int col, int row) {
  return row >= game.bossTop && row < game.bossTop + kBossHitRows && col >= game.bossCol &&
         col <= game.bossCol + game.bossWidth;
}

bool Blasted(const CellCode& cell) {
  for (std::string_view code : kBlastedCodes) {
    if (cell == code) return true;
  }
  return false;
}

void DestroyEnemy(int col, int row) {
  dos::Machine& machine = dos::M();
  const int points = 10 * static_cast<int>(std::floor(10 * Rnd()));
  machine.screen.Color(kPointsColour, game.backgroundColour);
  // The sign blank goes left of the enemy so the digits start on it; there is no column 0.
  machine.screen.Locate(row, col - 1 >= 1 ? col - 1 : 1);
  machine.screen.Print(NumberText(points));
  machine.Delay(kPointsShownSeconds);
  game.grid.Set(col, row, CellCode("0"));  // shown as gone when the level is redrawn
  game.score += points;                    // the status line caps it at 9999
  machine.Delay(kAfterEnemySeconds);
}

void Blast() {
  if (variant.finale) game.bossHitThisBlast = 0;
  for (int row = game.bombRow - kBlastRowsAbove; row <= game.bombRow; ++row) {
    for (int col = game.bombCol - kAreaLeftOffset; col <= game.bombCol + kAreaRightOffset; ++col) {
      if (variant.finale && InBossHitZone(col, row) && game.bossHitThisBlast == 0) HitBoss();
      if (Blasted(game.grid(col, row))) DestroyEnemy(col, row);
    }
  }
}

}  // namespace

void ExplodeBomb() {
  for (int step = 1; step <= kExplosionSteps; ++step) DrawExplosionStep(step);
  PlayEffect(kEffectBlastTail);
  Blast();
  DrawLevel();
  dos::M().ClearKeys();  // keys pressed during the throw are not played
  dos::M().SetTimer(dos::Trap::On);
}

}  // namespace zv

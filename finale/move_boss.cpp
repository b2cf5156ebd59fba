/*
 * Moves the boss by one pattern step a call and redraws it over the map. The step may shift
 * bossCol or drop a wave; bossHealth picks the colour. The place in the pattern is only read here.
 */
#include <string_view>

#include "engine/display/draw.h"
#include "engine/state.h"
#include "finale/boss.h"
#include "platform/machine.h"

namespace zv {
namespace {

struct HealthColour {
  std::string_view bossHealth;
  int foreground;
};

// The boss shows how many hits it has left: red, then light red after two, yellow after four.
constexpr HealthColour kHealthColours[] = {
    {"111111", dos::kRed},      {"111110", dos::kRed},
    {"111100", dos::kLightRed}, {"111000", dos::kLightRed},
    {"110000", dos::kYellow},   {"100000", dos::kYellow},   {"000000", dos::kYellow},
};

int BossForeground() {
  for (const HealthColour& entry : kHealthColours) {
    if (entry.bossHealth == game.bossHealth) return entry.foreground;
  }
  return dos::kYellow;
}

void EraseBoss() {
  for (int row = game.bossTop; row <= game.bossTop + 2; ++row) {
    // The `<=` takes one column more than the picture: at bossCol 3, columns 3 to 11.
    for (int col = game.bossCol; col <= game.bossCol + game.bossWidth; ++col) DrawTile(col, row);
  }
}

void StepBoss() {
  // bossPatternPos counts from 1.
  const char step = game.bossPattern[static_cast<std::size_t>(game.bossPatternPos - 1)];
  switch (step) {
    case 'R':
      if (game.bossCol >= kBossLeftmostCol + 1) game.bossCol -= 1;
      break;
    case 'L':
      // At column 67, 8 + 67 = 75 still moves; at 68 the boss stays.
      if (game.bossWidth + game.bossCol <= kBossRightEdgeCol) game.bossCol += 1;
      break;
    case 'W':
      DropBossWave();
      break;
    default:
      break;
  }
}

void DrawBoss() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(BossForeground(), game.backgroundColour);
  for (int i = 0; i < 3; ++i) {
    screen.Locate(game.bossTop + i, game.bossCol);
    screen.Print(game.bossPicture[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

void MoveBoss() {
  // Erasing needs the old bossCol, so it comes before the step.
  EraseBoss();
  StepBoss();
  DrawBoss();
}

}  // namespace zv

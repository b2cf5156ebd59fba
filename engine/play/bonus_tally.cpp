// A won level's bonus, counted into the score point by point, each point with its sound and a
// short wait: 10 for each diamond, 1 for each second left on the clock and one more, 20 for
// each full heart. The diamond flags are reset for the next world.
#include "engine/play/bonus_tally.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/display/draw.h"
#include "engine/display/tiles.h"
#include "engine/number_text.h"
#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {

constexpr int kBoxTopRow = 9;
constexpr int kBoxCol = 30;
constexpr int kBoxForeground = dos::kWhite;
constexpr int kBoxBackground = dos::kGreen;

constexpr std::array<std::string_view, 9> kBonusBox = {
    " ▄█████████████████▄ ",
    "█▓  ***Bonuses***  █▓",
    "█▓                 █▓",
    "█▓   Score:        █▓",
    "█▓                 █▓",
    "█▓Diamonds...      █▓",
    "█▓Time Bonus.      █▓",
    "█▓Health.....      █▓",
    " ▀█████████████████▀ ",
};

constexpr int kScoreRow = 12;
constexpr int kScoreCol = 35;

constexpr int kDiamondRow = 14;
constexpr int kFirstDiamondCol = 43;
constexpr int kDiamondCount = 4;
constexpr int kPointsPerDiamond = 10;
constexpr int kDiamondColour = dos::kLightRed;

constexpr int kTimeRow = 15;
constexpr int kTimeCol = 32;

constexpr int kHeartRow = 16;
constexpr int kHeartColBeforeFirst = 43;  // heart i at column 43 + i
constexpr int kPointsPerHeart = 20;
constexpr int kFullHeartColour = dos::kRed;
constexpr int kEmptyHeartColour = dos::kWhite;

constexpr double kDiamondPointSeconds = 0.05;
constexpr double kTimePointSeconds = 0.05;
constexpr double kHeartPointSeconds = 0.1;
constexpr double kTallyShownSeconds = 2;

void WriteScoreLine() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(kBoxForeground, kBoxBackground);
  screen.Locate(kScoreRow, kScoreCol);
  screen.Print("Score:" + NumberText(game.score));
}

// One point of the bonus; the score never passes 9999, though every point still sounds.
void AddBonusPoint(int effect, double waitSeconds) {
  game.score += 1;
  if (game.score >= kMaxScore) game.score = kMaxScore;
  WriteScoreLine();
  PlayEffect(effect);
  dos::M().Delay(waitSeconds);
}

bool FullHeart(std::size_t heart) { return heart <= game.healthBar.size() && game.healthBar[heart - 1] == '1'; }

void DrawHeartRow() {
  dos::TextScreen& screen = dos::M().screen;
  for (std::size_t i = 1; i <= 4; ++i) {
    screen.Color(FullHeart(i) ? kFullHeartColour : kEmptyHeartColour, kBoxBackground);
    screen.Locate(kHeartRow, kHeartColBeforeFirst + static_cast<int>(i));
    screen.Print(kGlyphHeart);
  }
}

void CountDiamonds() {
  dos::TextScreen& screen = dos::M().screen;
  for (int x = kFirstDiamondCol; x < kFirstDiamondCol + kDiamondCount; ++x) {
    screen.Color(kDiamondColour, kBoxBackground);
    screen.Locate(kDiamondRow, x);
    screen.Print(kGlyphDiamond);
    for (int i = 0; i < kPointsPerDiamond; ++i) AddBonusPoint(kEffectDiamondBonus, kDiamondPointSeconds);
  }
}

// One point for every second left and one more: the clock is shown counting down to below 0.
void CountTime() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(kBoxForeground, kBoxBackground);
  for (int t = game.timeLeft; t >= 0; --t) {
    screen.Locate(kTimeRow, kTimeCol);
    screen.Print("Time Bonus. " + NumberText(game.timeLeft));
    game.timeLeft -= 1;
    AddBonusPoint(kEffectWarning, kTimePointSeconds);
  }
}

// From the right: each step first shows the row as it stands, then counts that step's heart.
void CountHearts() {
  for (std::size_t h = 4; h >= 1; --h) {
    DrawHeartRow();
    if (!FullHeart(h)) continue;
    for (int i = 0; i < kPointsPerHeart; ++i) AddBonusPoint(kEffectPickup, kHeartPointSeconds);
    game.healthBar[h - 1] = '0';
  }
}

}  // namespace

void ShowBonusTally() {
  dos::Machine& machine = dos::M();
  ShadePlayfield();
  machine.screen.Color(kBoxForeground, kBoxBackground);
  DrawBox(kBonusBox, kBoxTopRow, kBoxCol);
  CountDiamonds();
  CountTime();
  CountHearts();
  machine.Delay(kTallyShownSeconds);
  game.diamondW = game.diamondX = game.diamondY = game.diamondZ = 1;
}

}  // namespace zv

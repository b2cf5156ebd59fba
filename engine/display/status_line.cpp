/*
 * Repaints the top row from the game state. The row is blanked first and each field then goes to
 * its own fixed column, so a shorter value leaves no old digits behind.
 */
#include "engine/display/status_line.h"

#include <string>

#include "engine/display/tiles.h"
#include "engine/number_text.h"
#include "engine/state.h"
#include "platform/machine.h"

namespace zv {
namespace {
constexpr std::string_view kBlankRow =
    "                                                                                ";
static_assert(kBlankRow.size() == 80);
}  // namespace

void DrawStatusLine() {
  dos::TextScreen& screen = dos::M().screen;
  screen.Color(dos::kLightGrey, dos::kBlack);
  screen.Locate(1, 1);
  screen.Print(kBlankRow);
  for (std::size_t i = 0; i < game.healthBar.size(); ++i) {
    // Position i of the bar lands in column i + 3: "1100" gives red hearts in columns 3 and 4,
    // white ones in 5 and 6.
    screen.Color(game.healthBar[i] == '1' ? dos::kRed : dos::kWhite, dos::kBlack);
    screen.Locate(1, static_cast<int>(i) + 3);
    screen.Print(kGlyphHeart);
  }
  screen.Color(dos::kLightBlue, dos::kBlack);
  screen.Locate(1, 35);
  screen.Print(kGlyphBomb);
  screen.Color(dos::kWhite, dos::kBlack);
  screen.Locate(1, 36);
  screen.Print(" x");
  screen.Print(NumberText(game.bombCount));
  screen.Locate(1, 70);
  screen.Print("Time:");
  screen.Print(NumberText(game.timeLeft));
  screen.Locate(1, 55);
  screen.Print("World:");
  screen.Print(NumberText(game.worldNumber));
  // The cap is written back to the state, so points added without a check, as in DestroyEnemy, are
  // cut before they are shown.
  if (game.score >= kMaxScore) game.score = kMaxScore;
  screen.Locate(1, 20);
  screen.Print("Score:");
  screen.Print(NumberText(game.score));
}

}  // namespace zv

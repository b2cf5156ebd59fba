// The bonus tally of a won level: 10 points a diamond, one a second left and one more, 20 a
// full heart, each point with its sound and wait, the score held at 9999.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/play/bonus_tally.h"
#include "engine/state.h"
#include "tests/bombs/watched_machine.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// Runs the bonus tally on a won level and checks the score, sounds, waits and screen it leaves.
// WinLevel sets up the state, ShowBonusTally plays the tally to its end, and the onWait callback
// samples the screen at the waits, which is how steps that are later overwritten can be compared.
// Time is the test machine's own tick count, so waits are checked exactly.
struct TallyCase {
  const char* why;
  int timeLeft;
  // One character a heart, 1 for a full one: "1100" is two hearts and gives 2 * 20 = 40 points.
  const char* healthBar;
  int scoreBefore;
  int scoreAfter;
  // Always timeLeft + 1, since the count includes 0: 37 seconds give 38 points.
  int timePoints;
  int heartPoints;
};

void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.why; }

const TallyCase kTallies[] = {
    {"37 s and two hearts: 40 + 38 + 40", 37, "1100", 0, 118, 38, 40},
    {"no time left still gives one point", 0, "1000", 0, 61, 1, 20},
    {"a full clock and all hearts", 99, "1111", 250, 250 + 40 + 100 + 80, 100, 80},
    {"the score stops at 9999, the points still sound", 37, "1100", 9990, 9999, 38, 40},
};

class BonusTallyTest : public WatchedMachineTest, public ::testing::WithParamInterface<TallyCase> {
 protected:
  void WinLevel(const TallyCase& tally) {
    ShowMap({});
    game.timeLeft = tally.timeLeft;
    game.healthBar = tally.healthBar;
    game.score = tally.scoreBefore;
    // All four at 0 means every diamond is taken; the tally sets them again, which the test checks
    // by their sum.
    game.diamondW = game.diamondX = game.diamondY = game.diamondZ = 0;
  }
  long Count(const std::string& event) {
    std::vector<std::string> events = Events();
    return std::count(events.begin(), events.end(), event);
  }
};

TEST_P(BonusTallyTest, CountsEveryPoint) {
  const TallyCase& tally = GetParam();
  WinLevel(tally);
  std::vector<std::string> timeShown;
  // Keeps the time line whenever it differs from the last one kept. Lines without a digit are
  // skipped, as the number is not on the screen yet while the diamonds are counted.
  onWait = [&] {
    std::string line = Text(15, 32, 47);
    const bool number = line.find_first_of("0123456789") != std::string::npos;
    if (number && (timeShown.empty() || timeShown.back() != line)) {
      timeShown.push_back(line);
    }
  };
  ShowBonusTally();

  EXPECT_EQ(game.score, tally.scoreAfter);
  EXPECT_EQ(Count("sfx 11"), 40);
  EXPECT_EQ(Count("sfx 18"), tally.timePoints);
  EXPECT_EQ(Count("sfx 3"), tally.heartPoints);
  // The total equals the three counts together, so no other event may occur.
  EXPECT_EQ(Events().size(), static_cast<std::size_t>(40 + tally.timePoints + tally.heartPoints));
  std::vector<std::string> countdown;
  for (int t = tally.timeLeft; t >= 0; --t) {
    std::string line = "Time Bonus.  " + std::to_string(t) + " ";
    // The label takes 13 of the 16 columns, so "37 " fills the line and "9 " needs one more blank;
    // a digit left over from 10 would show. A time in the table must stay below 100, or the
    // subtraction wraps around.
    countdown.push_back(line + std::string(16 - line.size(), ' '));
  }
  EXPECT_EQ(timeShown, countdown) << "the clock counted down to 0 on the time line";
  // The point given at 0 takes the clock one further down, to -1.
  EXPECT_EQ(game.timeLeft, -1);
  EXPECT_EQ(game.healthBar, "0000");
  const std::string scoreLine = "Score: " + std::to_string(tally.scoreAfter) + " ";
  // The last column is inclusive: "Score: 118 " has 11 characters and covers columns 35 to 45.
  EXPECT_EQ(Text(12, 35, 34 + static_cast<int>(scoreLine.size())), scoreLine);
  EXPECT_EQ(game.diamondW + game.diamondX + game.diamondY + game.diamondZ, 4) << "flags reset for the next world";
  // A diamond point and a time point wait one tick, a heart point two; then two seconds.
  EXPECT_EQ(NowTicks(), 40 + tally.timePoints + 2 * tally.heartPoints + 36);
}

INSTANTIATE_TEST_SUITE_P(Tallies, BonusTallyTest, ::testing::ValuesIn(kTallies), ByWhy());

using TallyScreenTest = BonusTallyTest;

// The fixture takes a parameter only under TEST_P, so GetParam must not be called in this suite.
TEST_F(TallyScreenTest, BoxDiamondsAndHearts) {
  static const char* const kBox[] = {
      " ▄█████████████████▄ ", "█▓  ***Bonuses***  █▓", "█▓                 █▓",
      "█▓   Score: 220    █▓", "█▓                 █▓", "█▓Diamonds...♦♦♦♦  █▓",
      "█▓Time Bonus.  0   █▓", "█▓Health..... ♥♥♥♥ █▓", " ▀█████████████████▀ ",
  };
  // WinLevel reads just the time, the hearts and the score before; the zeros fill the rest. The
  // 220 in the box is 40 + 100 + 80.
  WinLevel({"", 99, "1111", 0, 0, 0, 0});
  std::vector<std::string> heartsSeen;  // the heart colours whenever they change: R red, W white
  onWait = [&] {
    std::string hearts;
    for (int col = 44; col <= 47; ++col) {
      hearts += GlyphAt(16, col) != "♥" ? "-" : AttrAt(16, col) == dos::Attribute(4, 2) ? "R" : "W";
    }
    if (heartsSeen.empty() || heartsSeen.back() != hearts) heartsSeen.push_back(hearts);
  };
  ShowBonusTally();
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Text(9 + i, 30, 50), kBox[i]) << "row " << 9 + i;
    EXPECT_EQ(AttrAt(9 + i, 31), dos::Attribute(15, 2));
  }
  for (int col = 43; col <= 46; ++col) EXPECT_EQ(AttrAt(14, col), dos::Attribute(12, 2)) << "diamond " << col;
  // Each step shows the row before it counts its heart; the last one counted stays red.
  EXPECT_EQ(heartsSeen, (std::vector<std::string>{"----", "RRRR", "RRRW", "RRWW", "RWWW"}));
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST_F(TallyScreenTest, WithTheSoundOffTheSameWaitsAndNoSound) {
  for (const char* setting : {"ON", "OFF"}) {
    game = State{};
    // Cleared for each setting, or the writes of the ON run would still be there when OFF is
    // checked.
    fm.writes.clear();
    // Both runs share one clock, so each is measured from its own start.
    const double start = NowTicks();
    WinLevel({"", 37, "1100", 0, 0, 0, 0});
    game.soundSetting = setting;
    ShowBonusTally();
    EXPECT_EQ(game.score, 118) << setting;
    EXPECT_EQ(NowTicks() - start, 40 + 38 + 80 + 36) << setting;
    // ON has to write to the sound chip, which shows that the silence under OFF comes from the
    // setting.
    EXPECT_EQ(fm.writes.empty(), std::string(setting) == "OFF") << setting;
  }
}

}  // namespace
}  // namespace zv::test

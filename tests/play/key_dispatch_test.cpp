// The throw keys and the music key, in both letter cases.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "engine/variant.h"
#include "tests/play/play_fixture.h"

namespace zv::test {
namespace {

struct ThrowCase {
  const char* key;
  const char* direction;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.key; }

// Two neighbouring keys share a direction, and both letter cases are listed, since the key arrives
// as the character typed.
const ThrowCase kThrowCases[] = {
    {"A", "Left"}, {"a", "Left"}, {"Z", "Left"},  {"z", "Left"},  {"S", "Up"},    {"s", "Up"},
    {"X", "Up"},   {"x", "Up"},   {"D", "Right"}, {"d", "Right"}, {"C", "Right"}, {"c", "Right"},
};

class ThrowKeyTest : public PlayTest, public ::testing::WithParamInterface<ThrowCase> {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The wall under the player keeps him in row 10, so the step does nothing but handle the key.
    MakeMap({{10, 11, "1"}});
    PlacePlayer(10, 10);
  }
};

TEST_P(ThrowKeyTest, AimsTheBomb) {
  const ThrowCase& c = GetParam();
  // Read before the step, so the test holds for whatever number of bombs the fixture gives.
  const int bombs = game.bombCount;
  Step(c.key);
  // The whole throw runs inside the key step: one bomb used, in the key's direction (where it
  // starts and flies is the throw's own business).
  EXPECT_EQ(game.throwDirection, c.direction);
  EXPECT_EQ(game.bombCount, bombs - 1);
}

// With a count of zero the key must stop before aiming: the direction stays empty, the bomb column
// stays 0 and the player's own cell still shows its glyph.
TEST_P(ThrowKeyTest, DoesNothingWithoutBombs) {
  game.bombCount = 0;
  Step(GetParam().key);
  EXPECT_EQ(game.throwDirection, "");
  EXPECT_EQ(game.bombCol, 0);
  EXPECT_EQ(GlyphAt(10, 10), "█");
}

// Capitals come before small letters in ASCII, so comparing with 'Z' tells the cases apart: A
// gives UpperA and a gives Lowera.
INSTANTIATE_TEST_SUITE_P(Keys, ThrowKeyTest, ::testing::ValuesIn(kThrowCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.key[0] <= 'Z' ? "Upper" : "Lower") + caseInfo.param.key; });

class MusicKeyTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    MakeMap({{10, 11, "1"}});
    PlacePlayer(10, 10);
    game.musicLines = {"MB L8 C", "MB L8 D", "MB L8 E"};
    game.musicLineCount = 3;
    game.nextMusicLine = 3;
  }
};

TEST_F(MusicKeyTest, SwitchesTheMusicOffAndBackOnFromLineOne) {
  for (const char* key : {"M", "m"}) {
    SCOPED_TRACE(key);
    game.musicOff = 0;
    Step(key);
    EXPECT_EQ(game.musicOff, 1);
    EXPECT_EQ(Count("music 1"), 0);  // switching off queues nothing
    Step(key);
    EXPECT_EQ(game.musicOff, 0);
    EXPECT_EQ(game.nextMusicLine, 2);
    EXPECT_EQ(Count("music 1"), 1);
    // Emptied so that the counts for the second key start from zero again.
    log_.text.clear();
  }
}

// Two presses would bring a working switch back to 0, so musicOff alone proves little. The
// untouched line number, still 3 and not 2, and the empty log show that neither press did
// anything.
TEST_F(MusicKeyTest, DoesNothingInTheLastWorld) {
  variant.finale = true;
  Step("M");
  Step("m");
  EXPECT_EQ(game.musicOff, 0);
  EXPECT_EQ(game.nextMusicLine, 3);
  EXPECT_EQ(log(), "");
}

}  // namespace
}  // namespace zv::test

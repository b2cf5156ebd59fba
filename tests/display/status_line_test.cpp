// Row 1: hearts, bombs, score, world and time.
#include <gtest/gtest.h>

#include "engine/display/status_line.h"
#include "engine/state.h"
#include "platform/screen/cp437.h"
#include "tests/support/case_name.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

// Draws the status line on a virtual screen and reads row 1 back, as text and as colour
// attributes. Each test sets the fields of the shared game state it depends on, calls
// DrawStatusLine once or twice, then compares cells by their 1-based column. The parameterized
// cases look at one field at a time and also at the score left in the game state.
class StatusLineTest : public test::VirtualMachineTest {
 protected:
  std::string Row1() { return dos::RowText(screen(), 1); }
};

TEST_F(StatusLineTest, AFreshLevel) {
  game.score = 0;
  game.bombCount = 5;
  game.worldNumber = 1;
  game.timeLeft = 99;
  game.healthBar = "1111";
  DrawStatusLine();
  EXPECT_EQ(Row1(), "  ♥♥♥♥             Score: 0       ó x 5               World: 1       Time: 99   ");
  for (int col = 1; col <= 80; ++col) {
    std::uint8_t expected = dos::Attribute(7, 0);
    if (col >= 3 && col <= 6) expected = dos::Attribute(4, 0);
    if (col == 35) expected = dos::Attribute(9, 0);
    // Each white range runs one cell past its text: "Score: 0" fills columns 20 to 27, and the
    // blank in 28 is white as well.
    if (col >= 20 && col <= 28) expected = dos::Attribute(15, 0);
    if (col >= 36 && col <= 40) expected = dos::Attribute(15, 0);
    if (col >= 55 && col <= 63) expected = dos::Attribute(15, 0);
    if (col >= 70 && col <= 78) expected = dos::Attribute(15, 0);
    EXPECT_EQ(AttrAt(1, col), expected) << "column " << col;
  }
  EXPECT_EQ(screen().CurrentAttribute(), dos::Attribute(15, 0));
}

struct StatusCase {
  const char* why;
  std::string healthBar;
  int score, bombs, timeLeft;
  int column;            // where to look
  const char* expected;  // the text from that column
  // Drawing can write the score back: 12000 becomes 9999.
  int scoreAfter;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.why; }


class StatusLineCaseTest : public test::VirtualMachineTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineCaseTest, Shows) {
  const StatusCase& c = GetParam();
  game.healthBar = c.healthBar;
  game.score = c.score;
  game.bombCount = c.bombs;
  game.timeLeft = c.timeLeft;
  game.worldNumber = 3;
  DrawStatusLine();
  std::string row = dos::RowText(screen(), 1);
  // Columns are characters; the hearts and ó take more than one byte in UTF-8.
  std::u32string wide;
  for (int col = 1; col <= 80; ++col) wide += dos::Cp437ToUnicode(screen().At(1, col).ch);
  std::string from;
  // Both sizes count UTF-8 bytes, so the copy stops at the right cell: "ó x 0 " is 7 bytes and
  // takes 6 cells. The test against wide.size() ends it after column 80.
  for (std::size_t i = static_cast<std::size_t>(c.column - 1); i < wide.size() && from.size() < std::string(c.expected).size(); ++i) {
    dos::AppendUtf8(from, wide[i]);
  }
  EXPECT_EQ(from, c.expected) << c.why;
  EXPECT_EQ(game.score, c.scoreAfter) << c.why;
}

// A minus sign takes the place of the blank after the colon, so the digit of "Time:-1 " stays in
// column 76, where "Time: 0 " has it.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StatusLineCaseTest,
    ::testing::Values(StatusCase{"a score above 9999 is shown and kept as 9999", "1111", 12000, 5, 99, 20, "Score: 9999 ", 9999},
                      StatusCase{"time 0", "1111", 0, 5, 0, 70, "Time: 0 ", 0},
                      StatusCase{"a negative time puts its sign after the colon", "1111", 0, 5, -1, 70, "Time:-1 ", 0},
                      StatusCase{"more digits run further right", "1111", 0, 12, 99, 36, " x 12 ", 0},
                      StatusCase{"the bomb glyph stays with no bombs", "1111", 0, 0, 99, 35, "ó x 0 ", 0}), zv::test::ByWhy());

TEST_F(StatusLineTest, EmptyHeartsAreWhite) {
  game.healthBar = "1100";
  DrawStatusLine();
  EXPECT_EQ(AttrAt(1, 3), dos::Attribute(4, 0));
  EXPECT_EQ(AttrAt(1, 4), dos::Attribute(4, 0));
  EXPECT_EQ(AttrAt(1, 5), dos::Attribute(15, 0));
  EXPECT_EQ(AttrAt(1, 6), dos::Attribute(15, 0));
  game.healthBar = "0000";
  // Drawn again over two red hearts, so the colours must be set anew.
  DrawStatusLine();
  for (int col = 3; col <= 6; ++col) EXPECT_EQ(AttrAt(1, col), dos::Attribute(15, 0));
}

}  // namespace
}  // namespace zv

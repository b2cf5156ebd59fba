// The text screen model: colours, cursor, PRINT with wrap and scroll, CLS.
#include <gtest/gtest.h>

#include "platform/screen/cp437.h"
#include "platform/screen/screen_dump.h"
#include "platform/screen/text_screen.h"

namespace dos {
namespace {

// Drives a TextScreen through its cursor and print calls and reads back cells, attributes, cursor
// position and change versions, then checks the CP437 conversions and the text dump made from a
// screen. The screen tests each build their own TextScreen, so no cursor or colour carries over
// from one to the next. Rows and columns count from 1, up to row 25 and column 80. An attribute
// byte holds the foreground in its low four bits, the background in the next three and blink in
// the top bit.
TEST(TextScreen, AttributesCarryBlinkBackgroundAndForeground) {
  EXPECT_EQ(Attribute(7, 0), 0x07);
  EXPECT_EQ(Attribute(15, 1), 0x1F);
  EXPECT_EQ(Attribute(31, 1), 0x9F);  // 16-31 blink
  EXPECT_EQ(Attribute(14, 15), 0x7E);  // a background keeps three bits
}

TEST(TextScreen, ForegroundAloneKeepsTheBackground) {
  TextScreen screen;
  screen.Color(7, 4);
  screen.Foreground(30);
  // 30 is 16 + 14: blink gives 0x80, the kept background 4 gives 0x40 and foreground 14 gives
  // 0x0E, together 0xCE.
  EXPECT_EQ(screen.CurrentAttribute(), 0xCE);
}

TEST(TextScreen, ClsFillsBlanksInTheCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.Color(0, 2);
  screen.Locate(10, 10);
  screen.Cls();
  EXPECT_EQ(screen.At(25, 80), (ScreenCell{' ', 0x20}));
  EXPECT_EQ(screen.Row(), 1);
  EXPECT_EQ(screen.Col(), 1);
}

TEST(TextScreen, PrintWrapsAtColumnEightyAndALineEndFollowsOnTheNextRow) {
  TextScreen screen;
  screen.Locate(3, 79);
  screen.Print("abc");
  EXPECT_EQ(screen.At(3, 79).ch, 'a');
  EXPECT_EQ(screen.At(3, 80).ch, 'b');
  EXPECT_EQ(screen.At(4, 1).ch, 'c');
  screen.Locate(5, 1);
  screen.PrintLine(std::string(80, 'x'));  // a full line and its line end take one row
  EXPECT_EQ(screen.Row(), 6);
  EXPECT_EQ(screen.Col(), 1);
}

TEST(TextScreen, WritingTheLastCellDoesNotScrollButTheNextLineDoes) {
  TextScreen screen;
  screen.Locate(1, 1);
  screen.Print("top");
  screen.Locate(25, 80);
  // The cursor's wrap stays pending after column 80, so the row with "top" is still there until
  // the line end below moves the cursor on.
  screen.Print("z");
  EXPECT_EQ(screen.At(1, 1).ch, 't');
  screen.PrintLine();
  EXPECT_EQ(screen.At(1, 1).ch, ' ');  // scrolled away
  EXPECT_EQ(screen.At(24, 80).ch, 'z');
  EXPECT_EQ(screen.Row(), 25);
}

TEST(TextScreen, EveryWriteMarksItsCellChanged) {
  TextScreen screen;
  std::uint64_t before = screen.CellVersion(2, 2);
  screen.Locate(2, 2);
  screen.Print("q");
  std::uint64_t written = screen.CellVersion(2, 2);
  EXPECT_GT(written, before);
  EXPECT_EQ(screen.CellVersion(2, 3), before);
  screen.Locate(2, 2);
  screen.Print("q");  // the same character in the same colours: nothing to send
  EXPECT_EQ(screen.CellVersion(2, 2), written);
  // The screen's own version stands at the cell's version, so a reader that compares just this one
  // number also sees that nothing changed.
  EXPECT_EQ(screen.Version(), written);
}

TEST(Cp437, MapsTheGameGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("\x01\x02\x03\x04"), "☺☻♥♦");
  EXPECT_EQ(Cp437ToUtf8("\xB2\xB1\xDB\xDC\xDF\xB3\xA2\xF7\xF0\xE2\xAE\xAF"), "▓▒█▄▀│ó≈≡Γ«»");
  EXPECT_EQ(Utf8ToCp437("▄█▓ó"), "\xDC\xDB\xB2\xA2");
}

TEST(ScreenDump, HasTwentyFiveTextRowsASeparatorAndTwentyFiveAttributeRows) {
  TextScreen screen;
  screen.Color(12, 1);
  screen.Locate(1, 1);
  screen.Print("\x01");
  std::string dump = ScreenDump(screen);
  EXPECT_EQ(dump.substr(0, 3), "☺");
  std::size_t separator = dump.find("\n--\n");
  ASSERT_NE(separator, std::string::npos);
  // The separator is four characters long, so +4 lands on the first attribute row: 1c is
  // foreground 12 on background 1, and 07 is the untouched second cell.
  EXPECT_EQ(dump.substr(separator + 4, 4), "1c07");
  // 25 text rows, the separator line and 25 attribute rows make 51 line ends, so the last row has
  // one too.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 51);
}

}  // namespace
}  // namespace dos

// The lines written into the terminal's own screen when a program ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/private/final_screen.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

using dos::terminal::ColorDepth;

// One run of characters in a single attribute. Row and column count from 1. In the attribute the
// low four bits are the foreground, the next three the background and the top bit blinks: 0x9C is
// bright red (12) on blue (1), blinking.
struct Text {
  int row;
  int col;
  std::string cp437;
  std::uint8_t attr;
};

// The texts are laid down in order and a later one overwrites an earlier: "x y" followed by a
// blank with 0x17 at column 2 leaves a coloured gap between the glyphs.
struct FinalCase {
  const char* name;
  std::vector<Text> texts;
  ColorDepth depth;
  std::string written;
};

// Attribute 0x07 is expected as a bare reset, so the terminal's own colours show; the others name
// both colours.
const FinalCase kCases[] = {
    {"NothingOnScreen", {}, ColorDepth::Sixteen, ""},
    {"PlainTextWithoutTrailingBlanks", {{1, 1, "  Please run ZORB.EXE!!!!!!   ", 0x07}}, ColorDepth::Sixteen,
     "\x1b[0m  Please run ZORB.EXE!!!!!!\r\n"},
    {"BlankRowsAboveAreDroppedBetweenKept", {{3, 1, "a", 0x07}, {5, 1, "b", 0x07}}, ColorDepth::Sixteen,
     "\x1b[0ma\r\n\r\n\x1b[0mb\r\n"},
    {"BrightColoursSpelledOut", {{1, 1, "hi", 0x0E}}, ColorDepth::Sixteen, "\x1b[0;93;40mhi\x1b[0m\r\n"},
    {"BrightAsBoldWithEightColours", {{1, 1, "hi", 0x0E}}, ColorDepth::Eight, "\x1b[0;1;33;40mhi\x1b[0m\r\n"},
    {"BlinkingRedOnBlue", {{1, 1, "!", 0x9C}}, ColorDepth::Sixteen, "\x1b[0;5;91;44m!\x1b[0m\r\n"},
    {"ABlankOnAColourBetweenGlyphsIsKept", {{1, 1, "x y", 0x07}, {1, 2, " ", 0x17}}, ColorDepth::Sixteen,
     "\x1b[0mx\x1b[0;37;44m \x1b[0my\r\n"},
    {"ColouredBlanksAtTheEndAreDropped", {{1, 1, "x", 0x07}, {1, 2, "   ", 0x17}, {2, 1, "    ", 0x17}},
     ColorDepth::Sixteen, "\x1b[0mx\r\n"},
    {"GlyphsAsUtf8", {{1, 1, "\x01\xB2", 0x07}}, ColorDepth::Sixteen, "\x1b[0m☺▓\r\n"},
};

void PrintTo(const FinalCase& final, std::ostream* out) { *out << final.name; }

class FinalScreenTest : public ::testing::TestWithParam<FinalCase> {};

TEST_P(FinalScreenTest, WritesTheShownLines) {
  dos::terminal::ScreenCells cells{};
  for (const Text& text : GetParam().texts) {
    for (std::size_t i = 0; i < text.cp437.size(); ++i) {
      // Row 2, column 1 is index kScreenCols. Nothing stops at the row's end: a longer text would
      // run on into the next row.
      cells[static_cast<std::size_t>((text.row - 1) * dos::kScreenCols + text.col - 1) + i] = {
          static_cast<std::uint8_t>(text.cp437[i]), text.attr};
    }
  }
  EXPECT_EQ(dos::terminal::FinalScreenText(cells, GetParam().depth), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Screens, FinalScreenTest, ::testing::ValuesIn(kCases), ByName());

}  // namespace
}  // namespace zv::test

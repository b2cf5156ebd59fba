// The playfield as the player sees it: every tile's glyph and colours, DrawLevel, the shade.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/draw.h"
#include "engine/state.h"
#include "platform/screen/cp437.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

constexpr int kBg = 1;  // a level background that differs from every fixed one

// A background of kBg marks a tile that takes the level's colour; a plain number marks one with a
// background of its own.
struct TileCase {
  const char* code;  // UTF-8
  const char* glyph;
  int foreground;
  int background;
};

// One row a code: what DrawTile must show for it on a blue level.
constexpr TileCase kTileCases[] = {
    {"0", " ", 0, kBg},  {"L", " ", 0, kBg},  {"R", " ", 0, kBg},  {"P", " ", 0, kBg},
    {"1", "▓", 2, 0},    {"2", "▓", 14, 0},   {"3", "▒", 7, 0},    {"4", "Γ", 6, kBg},
    {"5", "█", 15, kBg}, {".", ".", 15, kBg}, {"H", "☻", 8, kBg},  {"+", "≡", 3, kBg},
    {"[", "`", 2, kBg},  {"]", "'", 2, kBg},  {"<", "«", 0, 7},    {">", "»", 0, 7},
    {"S", "☺", 12, kBg}, {"SD", "☺", 12, kBg}, {"=", "☻", 15, kBg}, {"=D", "☻", 15, kBg},
    {"?", "☺", 14, kBg}, {"?D", "☺", 14, kBg}, {"│", "│", 7, kBg},  {"^", "≈", 12, 4},
    {"~", "≈", 3, 1},    {"ó", "ó", 9, kBg},  {"W", "♦", 12, kBg}, {"X", "♦", 12, kBg},
    {"Y", "♦", 12, kBg}, {"Z", "♦", 12, kBg},
};

class DisplayTest : public test::VirtualMachineTest {
 protected:
  // Takes the column first, like the grid, while GlyphAt, AttrAt and At take the row first. The
  // conversion turns a character such as "│", three bytes in UTF-8, into the single byte of the
  // screen's character set.
  void Place(int col, int row, const std::string& utf8) { game.grid.Set(col, row, CellCode(dos::Utf8ToCp437(utf8))); }
};

TEST_F(DisplayTest, EveryTileShowsItsGlyphAndColours) {
  game.backgroundColour = kBg;
  // The cases lie side by side in row 5 in table order, so the checking loop must start at column
  // 1 again and step in the same way.
  int col = 1;
  for (const TileCase& tile : kTileCases) Place(col++, 5, tile.code);
  DrawLevel();
  col = 1;
  for (const TileCase& tile : kTileCases) {
    SCOPED_TRACE(tile.code);
    EXPECT_EQ(GlyphAt(5, col), tile.glyph);
    EXPECT_EQ(AttrAt(5, col), dos::Attribute(tile.foreground, tile.background));
    ++col;
  }
}

TEST_F(DisplayTest, TeleportersAndStarsTakeARandomColourAtEachDraw) {
  game.backgroundColour = 0;
  Place(10, 5, "I");
  Place(11, 5, "O");
  Place(12, 5, "*");
  Place(13, 5, "*D");
  std::set<int> teleporterColours, starColours;
  // Two tiles feed each set, which makes 800 draws per set. Far fewer could miss a colour by
  // chance and fail the size check below.
  for (int i = 0; i < 400; ++i) {
    DrawTile(10, 5);
    DrawTile(11, 5);
    DrawTile(12, 5);
    DrawTile(13, 5);
    EXPECT_EQ(GlyphAt(10, 10), " ");  // nothing written elsewhere
    // The low four bits of an attribute are the foreground colour; the mask drops the background.
    teleporterColours.insert(AttrAt(5, 10) & 15);
    teleporterColours.insert(AttrAt(5, 11) & 15);
    starColours.insert(AttrAt(5, 12) & 15);
    starColours.insert(AttrAt(5, 13) & 15);
    ASSERT_EQ(GlyphAt(5, 10), "@");
    ASSERT_EQ(GlyphAt(5, 12), "*");
  }
  // Fifteen different values with 14 as the largest can only be 0 to 14, each seen at least once.
  EXPECT_EQ(teleporterColours.size(), 15u);  // 0 to 14
  EXPECT_EQ(*teleporterColours.rbegin(), 14);
  EXPECT_EQ(starColours, (std::set<int>{12, 14}));
}

TEST_F(DisplayTest, UnknownAndEmptyCodesLeaveTheScreenCellAsItWas) {
  // The letters are there to be overwritten: a tile drawn as a blank would erase one of them.
  screen().Color(4, 4);
  screen().Locate(6, 1);
  screen().Print("xyz");
  // Codes are case-sensitive: "S" has a glyph, "s" has none.
  Place(1, 6, "s");
  game.grid.Set(2, 6, CellCode());
  Place(3, 6, "Q");
  for (int col = 1; col <= 3; ++col) DrawTile(col, 6);
  EXPECT_EQ(dos::RowText(screen(), 6).substr(0, 3), "xyz");
}

TEST_F(DisplayTest, DrawLevelClearsEverythingToTheLevelBackgroundAndSkipsRowOne) {
  game.backgroundColour = 3;
  // Code "5" draws a white block, so a blank row 1 afterwards shows that DrawLevel passed over
  // these cells.
  for (int col = 1; col <= 78; ++col) Place(col, 1, "5");
  // Row 24, column 80 lies outside the playfield, so drawing tiles cannot remove this letter; only
  // clearing the whole screen does.
  screen().Locate(24, 80);
  screen().Print("q");
  DrawLevel();
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(screen().At(1, col), (dos::ScreenCell{' ', dos::Attribute(0, 3)}));
    EXPECT_EQ(screen().At(24, col), (dos::ScreenCell{' ', dos::Attribute(0, 3)}));
  }
  // Column 79 is just right of the last column filled above and must show the plain background as
  // well.
  EXPECT_EQ(screen().At(10, 79), (dos::ScreenCell{' ', dos::Attribute(0, 3)}));
}

TEST_F(DisplayTest, TheShadeBlanksEveryCellWithAnOddRowPlusColumn) {
  // Yellow on magenta differs from the shade's 7 on 0, so every untouched cell can be recognised.
  screen().Color(14, 5);
  screen().Cls();
  ShadePlayfield();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // Rows 23 to 25 stay as they were. In row 1 the sum is 3 at column 2, which is shaded, and 2
      // at column 1, which is not.
      bool shaded = row <= 22 && (row + col) % 2 == 1;
      EXPECT_EQ(AttrAt(row, col), shaded ? dos::Attribute(7, 0) : dos::Attribute(14, 5)) << row << "," << col;
    }
  }
  // These three cells are written out by hand, so they pin the pattern without relying on the
  // formula in the loop.
  EXPECT_EQ(AttrAt(1, 2), dos::Attribute(7, 0));
  EXPECT_EQ(AttrAt(1, 1), dos::Attribute(14, 5));
  EXPECT_EQ(AttrAt(2, 1), dos::Attribute(7, 0));
}

}  // namespace
}  // namespace zv

// The card's picture of the screen: every pixel of a cell from the font's bitmap and the VGA
// palette, the 9th column, blinking in both phases, and the PNG file of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/vga/console_font.h"
#include "platform/vga/png_file.h"
#include "platform/vga/text_picture.h"
#include "platform/vga/vga_palette.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/png_reader.h"

namespace dos {
namespace {

const ConsoleFont& Font() {
  // Loaded on the first call and kept for the whole run, so the tests share one font and the
  // returned reference stays valid.
  static const ConsoleFont font = ConsoleFont::LoadDefault();
  return font;
}

struct CellCase {
  // GoogleTest finds this by argument-dependent lookup and names a failing case by its sentence
  // instead of dumping the struct's bytes.
  friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.why; }
  const char* why;
  std::uint8_t ch;
  std::uint8_t attr;
  // The blink phase handed to DrawCell. It matters only when bit 7 of attr is set: 0x9F in the
  // hidden phase shows its background everywhere, while 0x1F keeps its white glyph.
  bool blinkVisible;
  std::uint32_t foreground;  // 0xRRGGBB the glyph's pixels must show
  std::uint32_t background;
  bool ninthRepeats;  // the 9th column copies the 8th
};

// An attribute holds the foreground in its low four bits, the background in bits 4 to 6 and
// blinking in bit 7. So 0x1E is colour 14 on colour 1, and 0xCE is colour 14 on colour 4,
// blinking. Its hidden phase expects 0xAA0000 for both colours, since the glyph then takes the
// background's.
constexpr CellCase kCellCases[] = {
    {"a letter, yellow on blue; 9th column blank", 'A', 0x1E, true, 0xFFFF55, 0x0000AA, false},
    {"brown is the card's brown, not dark yellow", 'x', 0x06, true, 0xAA5500, 0x000000, false},
    {"brown background", '@', 0x6F, true, 0xFFFFFF, 0xAA5500, false},
    {"a horizontal line joins its neighbour", 0xC4, 0x07, true, 0xAAAAAA, 0x000000, true},
    {"the full block fills all nine columns", 0xDB, 0x0C, true, 0xFF5555, 0x000000, true},
    {"upper half block, last of the repeating range", 0xDF, 0x0A, true, 0x55FF55, 0x000000, true},
    {"dark shade lies outside the range: 9th blank", 0xB2, 0x02, true, 0x00AA00, 0x000000, false},
    {"the smiley of code 1", 0x01, 0x0C, true, 0xFF5555, 0x000000, false},
    {"blinking white on blue, shown phase", 'N', 0x9F, true, 0xFFFFFF, 0x0000AA, false},
    {"blinking white on blue, hidden phase", 'N', 0x9F, false, 0x0000AA, 0x0000AA, false},
    {"a blinking line-drawing cell, hidden phase", 0xCD, 0xCE, false, 0xAA0000, 0xAA0000, true},
    {"a steady cell ignores the blink phase", 'N', 0x1F, false, 0xFFFFFF, 0x0000AA, false},
};

class CellPixels : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellPixels, FollowTheGlyphAndThePalette) {
  const CellCase& c = GetParam();
  // Rows and columns count from 1. A cell away from the corner, with unequal row and column, also
  // catches swapped or wrongly based coordinates.
  constexpr int kRow = 7;
  constexpr int kCol = 13;
  TextPicture picture;
  DrawCell(picture, Font(), kRow, kCol, ScreenCell{c.ch, c.attr}, c.blinkVisible);
  const Glyph& glyph = Font().ForCp437(c.ch);
  for (int y = 0; y < kCellHeightPixels; ++y) {
    for (int x = 0; x < kCellWidthPixels; ++x) {
      // The highest bit of a glyph row is its leftmost pixel, so x = 0 tests 0x80 and x = 7 tests
      // 0x01. At x = 8 the shift would give 0, so the 9th column is worked out apart: it repeats
      // bit 0 for the joining glyphs and is background for the rest.
      bool lit = x < kGlyphWidthPixels ? (glyph[y] & (0x80 >> x)) != 0 : c.ninthRepeats && (glyph[y] & 0x01) != 0;
      ASSERT_EQ(picture.At((kCol - 1) * kCellWidthPixels + x, (kRow - 1) * kCellHeightPixels + y),
                lit ? c.foreground : c.background)
          << "pixel " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, CellPixels, ::testing::ValuesIn(kCellCases), zv::test::ByWhy());

// The lines a cell drawn again changed are those whose pixels differ: the window draws again
// only the shown rows of those.
TEST(TextPicture, ACellDrawnAgainTellsTheLinesItChanged) {
  TextPicture picture;
  // Builds the expected mask, with bit y set when line y of the glyph has at least one lit pixel.
  // A change of foreground alone can alter no other lines.
  auto lit = [](std::uint8_t ch) {
    CellLines lines = 0;
    for (int y = 0; y < kCellHeightPixels; ++y)
      lines = static_cast<CellLines>(lines | (Font().ForCp437(ch)[y] != 0 ? 1u << y : 0));
    return lines;
  };
  constexpr int kRow = 9, kCol = 30;
  // The background here is black, yet the first drawing still has to report all sixteen lines,
  // including those where the glyph has nothing lit.
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x0E}, true), 0xFFFF)
      << "a blank picture: every line";
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x0E}, true), 0) << "the same again: none";
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x0C}, true), lit('*'))
      << "another foreground: the lines with some of the glyph in them";
  // Hiding the glyph turns its lit pixels into background, so just the lines that held some of it
  // change.
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x8C}, false), lit('*')) << "blinking, hidden";
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x1C}, true), 0xFFFF) << "another background";
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{' ', 0x1E}, true), lit('*')) << "blanked";
  // Codes 32 and 0 are both blank glyphs, so the new foreground, 10 instead of 14, shows in no
  // pixel.
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{0, 0x1A}, true), 0) << "another blank, same background";
  // Drawing another cell in between shows that the comparison is with what this cell's own place
  // holds, not with the cell drawn last.
  DrawCell(picture, Font(), kRow, kCol + 1, ScreenCell{'A', 0x07}, true);
  EXPECT_EQ(DrawCell(picture, Font(), kRow, kCol, ScreenCell{'*', 0x1E}, true), lit('*'))
      << "its neighbour drawn between";
}

TEST(TextPicture, TheLineDrawingGlyphsReachTheirEighthColumn) {
  // Otherwise the repeat would have nothing to join: the horizontal line and the block run
  // through the 8th column of the font.
  for (std::uint8_t ch : {0xC4, 0xDB}) {
    int rowsReaching = 0;
    // Bit 0 is the 8th column, so the sum counts the glyph rows that are lit there.
    for (std::uint8_t row : Font().ForCp437(ch)) rowsReaching += row & 0x01;
    EXPECT_GT(rowsReaching, 0) << "code " << int{ch};
  }
}

TEST(TextPicture, TheScreenFillsTheWholePictureCellByCell) {
  TextScreen screen;
  screen.Color(14, 1);
  screen.Cls();
  screen.Locate(25, 80);
  // The block covers its whole cell, so background 6 must not show. It would appear in the corner
  // pixel if the 9th column were left blank.
  screen.Color(4, 6);
  screen.Print("\xDB");
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  EXPECT_EQ(picture.At(0, 0), kVgaPalette[1]);
  EXPECT_EQ(picture.At(kPictureWidthPixels - 1, kPictureHeightPixels - 1), kVgaPalette[4]);
  // One cell width left of the corner lies in column 79, which must still have the blue of Cls:
  // the block may not spill over its left edge.
  EXPECT_EQ(picture.At(kPictureWidthPixels - kCellWidthPixels - 1, kPictureHeightPixels - 1), kVgaPalette[1]);
}

TEST(TextPicture, BlinkPhaseFollowsTheCardsSixteenFrames) {
  using std::chrono::milliseconds;
  // 16 frames of 70.086 Hz: 228.3 ms shown, 228.3 ms hidden.
  EXPECT_TRUE(BlinkVisible(milliseconds(0)));
  // The times lie on either side of each switch: 228 and 229 around 228.3 ms, 456 and 457 around
  // 456.6 ms, where the second half period ends.
  EXPECT_TRUE(BlinkVisible(milliseconds(228)));
  EXPECT_FALSE(BlinkVisible(milliseconds(229)));
  EXPECT_FALSE(BlinkVisible(milliseconds(456)));
  EXPECT_TRUE(BlinkVisible(milliseconds(457)));
}

class PngFile : public ::testing::Test {
 protected:
  const std::filesystem::path& dir() const { return folder_.path(); }
  // GoogleTest builds a new fixture object for each test, so no test sees files another one wrote.
  zv::test::GameFolderFixture folder_;
};

TEST_F(PngFile, HoldsThePictureExactly) {
  TextScreen screen;
  for (int i = 0; i < 256; ++i) {
    // The foreground runs through 16 colours while the background steps once every 16 codes, so
    // the 256 characters go through all 128 pairs twice.
    screen.Color(i % 16, (i / 16) % 8);
    // The length is given explicitly because code 0 would end a plain C string and print nothing.
    screen.Print(std::string(1, static_cast<char>(i)));
  }
  TextPicture picture;
  DrawScreen(picture, Font(), screen, true);
  const std::filesystem::path path = dir() / "shot.png";
  WritePng(path, picture);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The file must equal the encoder's bytes, and decoding them below then checks the encoder
  // itself against the picture.
  EXPECT_EQ(bytes.str(), EncodePng(picture));
  test::DecodedPng png = test::DecodePng(bytes.str());
  // These are ASSERTs because the loops below index pixels by the decoded size, which means
  // nothing after a fault.
  ASSERT_EQ(png.fault, "");
  ASSERT_EQ(png.width, kPictureWidthPixels);
  ASSERT_EQ(png.height, kPictureHeightPixels);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) ASSERT_EQ(png.pixels[y * png.width + x], picture.At(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(std::filesystem::exists(dir() / "shot.png.part"));
}

TEST_F(PngFile, AnUnwritableFolderIsNamedAndLeavesNothing) {
  // The parent folder does not exist, and the emptiness check at the end fails if WritePng creates
  // it.
  const std::filesystem::path path = dir() / "no-such-folder" / "shot.png";
  try {
    WritePng(path, TextPicture{});
    FAIL() << "no error";
  } catch (const PngError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

}  // namespace
}  // namespace dos

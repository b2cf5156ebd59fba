// Console fonts: both PSF versions, their Unicode tables read into code page 437, and the
// faults that make a font unusable, each named with its file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "platform/screen/cp437.h"
#include "platform/vga/console_font.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace dos {
namespace {

// 256 glyphs, glyph g with every row = g; glyph g stands for the character of CP437 code 255 - g,
// so a font read through its table shows rows of 255 - code.
std::string Psf1Font(bool withTable) {
  // The PSF1 header: two magic bytes, a mode byte whose 0x02 bit announces the Unicode table, and
  // the bytes per glyph, 16.
  std::string font = {'\x36', '\x04', static_cast<char>(withTable ? 0x02 : 0x00), '\x10'};
  for (int g = 0; g < 256; ++g) font += std::string(16, static_cast<char>(g));
  if (!withTable) return font;
  for (int g = 0; g < 256; ++g) {
    // The reversed order tells a table lookup from plain indexing: 'A' is code 65, so its
    // character is listed under glyph 190 and its rows read 190, not 65.
    char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(255 - g));
    font += static_cast<char>(u & 0xFF);
    font += static_cast<char>(u >> 8);
    // 0xFFFE opens a sequence and 0xFFFF ends the glyph's entry, both low byte first like the
    // characters. The length is given because the literal holds a zero byte, which would otherwise
    // end the string.
    font += std::string("\xFE\xFF\x41\x00\x01\x03\xFF\xFF", 8);  // a sequence (A + accent) is no plain A
  }
  return font;
}

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

std::string Psf2Font(std::uint32_t width, std::uint32_t height) {
  // After the magic come version, header size, flags (1: a Unicode table follows), glyph count,
  // bytes per glyph, height and width. At 8 pixels wide a row is one byte, so the bytes per glyph
  // equal the height.
  std::string font = "\x72\xB5\x4A\x86" + Le32(0) + Le32(32) + Le32(1) + Le32(256) + Le32(height) + Le32(height) +
                     Le32(width);
  for (int g = 0; g < 256; ++g) font += std::string(height, static_cast<char>(g));
  for (int g = 0; g < 256; ++g) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(255 - g)));
    // In PSF2 the marks are single bytes, 0xFE and 0xFF, which UTF-8 never uses. The literal is
    // split after \xFE because the A would otherwise be read as another hex digit.
    font += utf8 + "\xFE" "A\xCC\x81" "\xFF";
  }
  return font;
}

struct ParseCase {
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.why; }
  const char* why;
  std::string bytes;
  int rowsOfCode65;  // the row byte the glyph for 'A' shows
};

class FontTables : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FontTables, MapCodePage437ThroughUnicode) {
  const ParseCase& c = GetParam();
  ConsoleFont font = ConsoleFont::Parse(c.bytes, "test.psf");
  // All rows of a glyph hold one value, so a read starting a row early or late would show a
  // neighbour's value in row 0 or row 15.
  EXPECT_EQ(font.ForCp437('A')[0], c.rowsOfCode65);
  EXPECT_EQ(font.ForCp437('A')[15], c.rowsOfCode65);
}

INSTANTIATE_TEST_SUITE_P(Versions, FontTables,
                         ::testing::Values(ParseCase{"PSF1 with a table", Psf1Font(true), 255 - 'A'},
                                           ParseCase{"PSF1 without a table: PC order", Psf1Font(false), 'A'},
                                           ParseCase{"PSF2 with a UTF-8 table", Psf2Font(8, 16), 255 - 'A'}), zv::test::ByWhy());

TEST(ConsoleFont, EveryCodeOfTheRealFontHasAGlyphBesidesTheBlanks) {
  ConsoleFont font = ConsoleFont::LoadDefault();
  for (int ch = 1; ch < 256; ++ch) {
    if (ch == 0x20 || ch == 0xFF) continue;  // blank and no-break space
    bool lit = false;
    for (std::uint8_t row : font.ForCp437(static_cast<std::uint8_t>(ch))) lit = lit || row != 0;
    EXPECT_TRUE(lit) << "code " << ch;
  }
}

struct FaultCase {
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.why; }
  const char* why;
  std::string bytes;
  const char* fault;
};

class FontFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FontFaults, NameTheFileAndTheFault) {
  const FaultCase& c = GetParam();
  try {
    ConsoleFont::Parse(c.bytes, "bad.psf");
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("bad.psf"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
  }
}

// The cut fonts keep a valid magic so that they fail later than the first two: 1000 of 4100 bytes
// leave the header and 62 whole glyphs, and 20 bytes stop inside the 32-byte PSF2 header.
INSTANTIATE_TEST_SUITE_P(
    Faults, FontFaults,
    ::testing::Values(FaultCase{"not a font", "hello, world", "not a PSF font"},
                      FaultCase{"empty", "", "not a PSF font"},
                      FaultCase{"glyphs cut off", Psf1Font(false).substr(0, 1000), "shorter than its 256 glyphs"},
                      FaultCase{"8x14 glyphs", Psf2Font(8, 14), "8x14"},
                      FaultCase{"16x16 glyphs", Psf2Font(16, 16), "16x16"},
                      FaultCase{"PSF2 header cut off", Psf2Font(8, 16).substr(0, 20), "header"}), zv::test::ByWhy());

class FontFiles : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a path left here would reach later tests that
  // call LoadDefault.
  void TearDown() override { unsetenv("ZORB_FONT"); }
  zv::test::GameFolderFixture folder_;
};

TEST_F(FontFiles, AGzippedFontReadsAsAPlainOne) {
  const std::filesystem::path path = folder_.path() / "mine.psf.gz";
  const std::string bytes = Psf1Font(true);
  gzFile out = gzopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  // Closing flushes the compressed data, so it has to come before the font is loaded.
  gzclose(out);
  folder_.Write("mine.psf", bytes);
  EXPECT_EQ(ConsoleFont::Load(path).ForCp437('A'), ConsoleFont::Load(folder_.path() / "mine.psf").ForCp437('A'));
  setenv("ZORB_FONT", path.c_str(), 1);
  EXPECT_EQ(ConsoleFont::LoadDefault().ForCp437('A')[0], 255 - 'A');
}

TEST_F(FontFiles, AMissingFontIsNamed) {
  const std::filesystem::path path = folder_.path() / "nowhere.psf.gz";
  setenv("ZORB_FONT", path.c_str(), 1);
  try {
    ConsoleFont::LoadDefault();
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace dos

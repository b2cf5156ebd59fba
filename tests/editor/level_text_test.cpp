// A level file loaded and saved again is the same file, byte for byte; a file the editor could
// not write back as it stands is refused, saying why and where.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/level_text.h"
#include "engine/runner/level_file.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using editor::LevelRefused;
using editor::LevelText;

// Loads level files with Parse, writes them back with Bytes and compares the two, and checks that
// Parse throws for files it has to refuse. The tests count on the file's layout: 21 map lines of
// 78 characters, then five value lines, each of the 26 ended by CR LF. World 1 as shipped is the
// base for the tests that read values, change them or spoil the file.
std::string Shipped(int world) { return ReadAll(std::filesystem::path(ZV_DATA_DIR) / LevelFileName(world)); }

TEST(LevelText, EveryShippedLevelIsSavedAsItShips) {
  for (int world = 1; world <= 10; ++world) {
    const std::string bytes = Shipped(world);
    ASSERT_FALSE(bytes.empty()) << world;
    EXPECT_EQ(LevelText::Parse(bytes).Bytes(), bytes) << "world " << world;
  }
}

TEST(LevelText, ReadsTheValuesAsTheRunnerDoes) {
  const LevelText level = LevelText::Parse(Shipped(1));
  EXPECT_EQ(level.BackgroundColour(), 1);
  EXPECT_EQ(level.MusicFileName(), "MEADOW.MUS");
  EXPECT_EQ(level.Start(), (editor::MapCell{3, 20}));
  EXPECT_EQ(level.Cell(16, 18), 'W');
  // Cells count from 1, and the first map line is row 2, so this is the first character of the
  // file.
  EXPECT_EQ(level.Cell(1, 2), '3');
}

TEST(LevelText, AChangedValueIsWrittenInTheGamesNumberForm) {
  LevelText level = LevelText::Parse(Shipped(1));
  level.SetStart({12, 9});
  level.SetBackgroundColour(5);
  const std::string bytes = level.Bytes();
  // The text spans all five value lines, so it also pins their order and the two values left
  // alone. Numbers stand between blanks, and the line end in front shows that the colour starts
  // its line.
  EXPECT_NE(bytes.find("\r\n 5 \r\n 0 \r\nMEADOW.MUS\r\n 12 \r\n 9 \r\n"), std::string::npos);
  EXPECT_EQ(LevelText::Parse(bytes), level);
}

TEST(LevelText, ABlankLevelIsWalledAndStartsOnItsFloor) {
  const LevelText level = LevelText::Blank("MEADOW.MUS");
  const std::string bytes = level.Bytes();
  EXPECT_EQ(bytes.substr(0, 80), std::string(78, '3') + "\r\n");
  EXPECT_EQ(bytes.substr(80, 80), "3" + std::string(76, '0') + "3\r\n");
  // Each map line takes 80 bytes with its line end, so the values start at byte 1680. The
  // comparison runs to the end of the file, so nothing may follow the start row.
  EXPECT_EQ(bytes.substr(80 * 21), " 0 \r\n 0 \r\nMEADOW.MUS\r\n 3 \r\n 21 \r\n");
  EXPECT_EQ(LevelText::Parse(bytes), level);
}

TEST(LevelText, AValueLineTheReaderFindsNoFieldInReadsAsNothing) {
  // The end-of-file mark of an old editor at the start of the music and start lines: the runner
  // stops reading there, and the editor shows nothing rather than failing.
  std::string bytes = LevelText::Blank("MEADOW.MUS").Bytes();
  bytes.replace(bytes.find("MEADOW.MUS"), 10, "\x1A");
  const LevelText level = LevelText::Parse(bytes);
  EXPECT_EQ(level.MusicFileName(), "");
  // The name reads as empty, yet the mark itself must be kept and written back.
  EXPECT_EQ(level.Bytes(), bytes);
}

struct RefusalCase {
  const char* why;
  std::function<std::string(std::string)> spoil;  // the shipped world 1, changed
  // Counted from 1 over the whole file; 27 is the line after the last.
  int line;
  const char* words;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.why; }

std::string ReplaceLine(std::string bytes, int line, const std::string& text) {
  std::size_t at = 0;
  for (int k = 1; k < line; ++k) at = bytes.find("\r\n", at) + 2;
  const std::size_t end = bytes.find("\r\n", at);
  return bytes.replace(at, end - at, text);
}

const RefusalCase kRefusals[] = {
    {"characters beyond column 78 are never read", [](std::string b) { return ReplaceLine(b, 4, std::string(80, '3')); }, 4,
     "2 characters beyond column 78"},
    {"a short map line leaves its row's end empty", [](std::string b) { return ReplaceLine(b, 9, std::string(70, '3')); }, 9,
     "70 columns long, not 78"},
    {"more fields after the last are never read", [](std::string b) { return b + "extra\r\n"; }, 27, "after its 26th line"},
    {"a file cut short", [](std::string b) { return b.substr(0, 80 * 12); }, 13, "ends after 12 lines"},
    {"bare line feeds", [](std::string b) {
       // Erasing the CR leaves the LF at the same place, so the next search can go on from there.
       for (std::size_t at = b.find("\r\n"); at != std::string::npos; at = b.find("\r\n", at)) b.erase(at, 1);
       return b;
     }, 1, "CR LF"},
    {"a last line without its line end", [](std::string b) { return b.substr(0, b.size() - 2); }, 26, "no line end"},
    {"the end of file mark of an old editor", [](std::string b) { return b + "\x1A"; }, 27, "after its 26th line"},
};

class LevelRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LevelRefusals, SayWhyAndWhere) {
  const RefusalCase& c = GetParam();
  try {
    LevelText::Parse(c.spoil(Shipped(1)));
    // Reached only when Parse throws nothing. An exception of another type is not caught here, and
    // GoogleTest reports it as a failure.
    FAIL() << "not refused";
  } catch (const LevelRefused& refused) {
    EXPECT_EQ(refused.line, c.line) << refused.what();
    EXPECT_NE(std::string(refused.what()).find(c.words), std::string::npos) << refused.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelRefusals, ::testing::ValuesIn(kRefusals), ByWhy());

}  // namespace
}  // namespace zv::test

// Level files: the name rule, the map lines, diamond removal, the five values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runner/hand_off.h"
#include "engine/runner/level_file.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

struct NameCase {
  int world;
  const char* file;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.world << " -> " << c.file; }

// "World7", "WorldMinus5".
std::string WorldName(const ::testing::TestParamInfo<NameCase>& info) {
  const int world = info.param.world;
  // GoogleTest takes only letters, digits and underscores in a case name, so the minus sign is
  // spelled out.
  return std::string("World") + (world < 0 ? "Minus" : "") + std::to_string(world < 0 ? -world : world);
}

class LevelFileNameTest : public ::testing::TestWithParam<NameCase> {};

// The last two digits stand behind a fixed 0 and the sign is dropped: 123 gives 023, 100 gives 000
// and -5 gives 005.
TEST_P(LevelFileNameTest, KeepsTheLastDigits) { EXPECT_EQ(LevelFileName(GetParam().world), GetParam().file); }

INSTANTIATE_TEST_SUITE_P(Worlds, LevelFileNameTest,
                         ::testing::Values(NameCase{7, "007LEV.DAT"}, NameCase{10, "010LEV.DAT"},
                                           NameCase{99, "099LEV.DAT"}, NameCase{0, "000LEV.DAT"},
                                           NameCase{100, "000LEV.DAT"}, NameCase{123, "023LEV.DAT"},
                                           NameCase{1, "001LEV.DAT"}, NameCase{-5, "005LEV.DAT"}),
                         WorldName);

// The level tests write 001LEV.DAT into `folder`, set `game.worldNumber` to 1 to choose it, call
// LoadLevel and then look at the shared `game` state.
class LevelLoadTest : public test::VirtualMachineTest {
 protected:
  void SetUp() override {
    VirtualMachineTest::SetUp();
    machine().folder = dos::GameFolder(folder.path());
  }

  // A level whose map lines are `lines` (the rest "0"-filled to 78), with the five values.
  void WriteLevel(std::vector<std::string> lines, const std::string& values = "3\r\n0\r\nTUNE.MUS\r\n40\r\n20\r\n") {
    std::string bytes;
    // The 21 map lines are normally fields 1 to 21, so the five values start at field 22. A line
    // given by a test goes out at its own length; only missing lines become 78 zeros.
    for (std::size_t i = 0; i < 21; ++i) bytes += (i < lines.size() ? lines[i] : std::string(78, '0')) + "\r\n";
    folder.Write("001LEV.DAT", bytes + values);
  }

  test::GameFolderFixture folder;
};

TEST_F(LevelLoadTest, ReadsTheMapAndTheFiveValues) {
  WriteLevel({"1" + std::string(76, '0') + "2", std::string(78, '0'), "S0?0=0*"});
  game.worldNumber = 1;
  LoadLevel();
  // The grid is addressed column first, and the first map line lands on row 2, so the third line
  // is row 4.
  EXPECT_EQ(game.grid(1, 2), "1");
  EXPECT_EQ(game.grid(78, 2), "2");
  EXPECT_EQ(game.grid(1, 4), "S");
  EXPECT_EQ(game.grid(3, 4), "?");
  EXPECT_EQ(game.grid(7, 4), "*");
  EXPECT_EQ(game.backgroundColour, 3);
  EXPECT_EQ(game.musicFileName, "TUNE.MUS");
  EXPECT_EQ(game.playerCol, 40);
  EXPECT_EQ(game.playerRow, 20);
}

TEST_F(LevelLoadTest, RowsZeroAndOneAndColumnZeroAreEmptyTexts) {
  WriteLevel({});
  game.worldNumber = 1;
  LoadLevel();
  for (int col = 0; col <= 78; ++col) {
    EXPECT_TRUE(game.grid(col, 0).empty());
    EXPECT_TRUE(game.grid(col, 1).empty());
  }
  for (int row = 0; row <= 22; ++row) EXPECT_TRUE(game.grid(0, row).empty());
  EXPECT_EQ(game.grid(1, 2), "0");
}

TEST_F(LevelLoadTest, ALongLineLoadsSeventyEightCellsAndAShortOneLeavesTheRestEmpty) {
  // The first line has 80 characters: its two 2s are dropped and do not spill into row 3. The
  // second has 70, and its missing cells stay empty texts, not "0".
  WriteLevel({std::string(78, '1') + "22", std::string(70, '3')});
  game.worldNumber = 1;
  LoadLevel();
  EXPECT_EQ(game.grid(78, 2), "1");
  EXPECT_EQ(game.grid(70, 3), "3");
  for (int col = 71; col <= 78; ++col) EXPECT_TRUE(game.grid(col, 3).empty()) << col;
}

TEST_F(LevelLoadTest, ALeadingBlankShiftsTheLineAndACommaEndsIt) {
  // The field rules at work: a line with a comma is two fields, so every later field shifts.
  WriteLevel({" 1234", "ab,cd"}, "");
  // The comma makes 22 fields of the 21 lines, so the last line of zeros is read as the background
  // colour and the values move on by one: "5" becomes the spare value, "0" the music name and
  // "T.MUS" the start column. The load still finds its 26 fields.
  folder.Write("001LEV.DAT", folder.Read("001LEV.DAT") + "5\r\n0\r\nT.MUS\r\n1\r\n2\r\n");
  game.worldNumber = 1;
  LoadLevel();
  EXPECT_EQ(game.grid(1, 2), "1");
  EXPECT_EQ(game.grid(1, 3), "a");
  EXPECT_EQ(game.grid(1, 4), "c");  // "cd" became the next map line
}

TEST_F(LevelLoadTest, CollectedDiamondsAreLeftOut) {
  WriteLevel({"WXYZ0WXYZ"});
  game.worldNumber = 1;
  // A flag of 0 means collected, and the letter is replaced wherever it stands: W goes from column
  // 1 and from column 6.
  game.diamondW = 0;
  game.diamondY = 0;
  LoadLevel();
  EXPECT_EQ(game.grid(1, 2), "0");
  EXPECT_EQ(game.grid(2, 2), "X");
  EXPECT_EQ(game.grid(3, 2), "0");
  EXPECT_EQ(game.grid(4, 2), "Z");
  EXPECT_EQ(game.grid(6, 2), "0");
  EXPECT_EQ(game.grid(7, 2), "X");
}

TEST_F(LevelLoadTest, AFileThatEndsEarlyNamesTheFieldItLacks) {
  // 21 map lines and four values make 25 fields, so the start row, the 26th, is the one lacking.
  WriteLevel({}, "3\r\n0\r\nTUNE.MUS\r\n40\r\n");
  game.worldNumber = 1;
  try {
    LoadLevel();
    FAIL();
  } catch (const dos::FileError& error) {
    EXPECT_EQ(error.file, "001LEV.DAT");
    EXPECT_NE(std::string(error.what()).find("field 26"), std::string::npos) << error.what();
  }
}

TEST_F(LevelLoadTest, TheHandOffFileIsReadRoundedAndWrittenInTheNumberForm) {
  // Commas and line ends separate alike, so the first line holds lives, world and score; 1.6
  // becomes world 2.
  folder.Write("TEMP.DAT", "3, 1.6 ,007\r\n1\r\n0\r\n1\r\n0\r\n");
  ReadHandOff();
  EXPECT_EQ(game.livesLeft, 3);
  EXPECT_EQ(game.worldNumber, 2);
  EXPECT_EQ(game.score, 7);
  EXPECT_EQ(game.diamondW, 1);
  EXPECT_EQ(game.diamondX, 0);
  EXPECT_EQ(game.diamondY, 1);
  EXPECT_EQ(game.diamondZ, 0);
  game.score = 1250;
  game.livesLeft = -1;
  WriteHandOff();
  EXPECT_EQ(folder.Read("TEMP.DAT"), "-1 \r\n 2 \r\n 1250 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n");
  EXPECT_FALSE(folder.Exists("TEMP.DAT.new"));
}

TEST_F(LevelLoadTest, AValueOutsideSixteenBitsIsRefused) {
  // 40000 is above 32767, the largest signed 16-bit value.
  folder.Write("TEMP.DAT", "3\r\n1\r\n40000\r\n1\r\n1\r\n1\r\n1\r\n");
  EXPECT_THROW(ReadHandOff(), dos::FileError);
  // The level's background colour is a 16-bit value too; its spare value and the start are reals.
  WriteLevel({}, "40000\r\n1e9\r\nTUNE.MUS\r\n40\r\n20\r\n");
  game.worldNumber = 1;
  try {
    LoadLevel();
    FAIL() << "a background colour of 40000 was loaded";
  } catch (const dos::FileError& error) {
    EXPECT_EQ(error.file, "001LEV.DAT");
    EXPECT_NE(std::string(error.what()).find("line 22"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("16-bit"), std::string::npos) << error.what();
  }
}

TEST_F(LevelLoadTest, FileNamesMatchWithoutRegardToCase) {
  WriteLevel({"5"});
  // The loader asks for 001LEV.DAT, so an exact match would miss this file wherever the file
  // system tells case apart.
  std::filesystem::rename(folder.path() / "001LEV.DAT", folder.path() / "001lev.dat");
  game.worldNumber = 1;
  LoadLevel();
  EXPECT_EQ(game.grid(1, 2), "5");
}

// A level can name any bytes as its tune: a control byte in the name is shown as \xNN, so the
// report is never cut short at a NUL, while the error keeps the name as it was.
TEST_F(LevelLoadTest, AFileNamedWithControlBytesIsReportedVisibly) {
  // The length is given because the literal alone would end at its leading NUL and leave the name
  // empty.
  const std::string name("\0TUNE\r.MUS", 10);
  try {
    machine().folder.Read(name);
    FAIL() << "no such file";
  } catch (const dos::FileError& error) {
    // rfind from position 0 can match only at the start, so the report must begin with the name.
    EXPECT_EQ(std::string(error.what()).rfind("\\x00TUNE\\x0D.MUS: ", 0), 0u) << error.what();
    EXPECT_EQ(error.file, name);
  }
}

}  // namespace
}  // namespace zv

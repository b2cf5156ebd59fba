// levelcheck finds each fault of a level file where it is, and finds the fewest frames to the
// four diamonds with the game's own player step.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tools/levelcheck/diamond_search.h"
#include "tools/levelcheck/level_check.h"
#include "tools/levelcheck/private_checks.h"

namespace zv::test {
namespace {

using levelcheck::CheckLevel;

// A small closed room: floor on row 21, the start at the left, the diamonds along the floor.
std::vector<std::string> Room() {
  // Index i of the vector is line i + 1 of the file and screen row i + 2, because the map starts
  // on row 2. Index j of a string is column j + 1.
  std::vector<std::string> rows(21, "3" + std::string(76, '0') + "3");
  rows[0] = std::string(78, '3');
  rows[19] = std::string(78, '3');
  rows[20] = std::string(78, '3');
  // The four diamonds stand in screen row 20, columns 11, 21, 31 and 41, the row where the default
  // start also lies.
  rows[18][10] = 'W';
  rows[18][20] = 'X';
  rows[18][30] = 'Y';
  rows[18][40] = 'Z';
  return rows;
}

std::string LevelBytes(const std::vector<std::string>& rows, const std::string& music = "TUNE.MUS",
                       const std::string& col = " 3 ", const std::string& row = " 20 ") {
  std::vector<std::string> lines = rows;
  lines.insert(lines.end(), {" 0 ", " 0 ", music, col, row});
  return Lines(lines);
}

// Two lines, both in background mode, so the tune itself brings no fault into a case that is about
// the level.
const std::string kTune = Lines({"MB T120 O3 L8 CDEFG", "MB O4 L8 C"});

struct FaultCase {
  const char* why;
  // Runs after a sound TUNE.MUS has been written, so a case may overwrite that file as well as
  // write the level.
  std::function<void(GameFolderFixture&)> make;
  int line;
  int column;
  const char* words;  // a part of the message
};

// GoogleTest finds this by the argument's type and prints the reason instead of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.why; }

class LevelFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelFaults, AreReportedWhereTheyAre) {
  GameFolderFixture folder;
  folder.Write("TUNE.MUS", kTune);
  GetParam().make(folder);
  const levelcheck::LevelReport report = CheckLevel(folder.path(), "001LEV.DAT");
  ASSERT_FALSE(report.problems.empty()) << GetParam().why;
  bool found = false;
  // One change may bring more than one problem, so the wanted one may stand anywhere in the list,
  // but its line, column and words must match in the same entry.
  for (const auto& problem : report.problems) {
    if (problem.line == GetParam().line && problem.column == GetParam().column &&
        problem.message.find(GetParam().words) != std::string::npos) {
      found = true;
    }
  }
  // Collected for the failure message, which then shows what was reported instead.
  std::string all;
  for (const auto& problem : report.problems) all += levelcheck::Describe(problem) + "\n";
  EXPECT_TRUE(found) << GetParam().why << "\n" << all;
}

// Takes the position as the checker reports it, counted from 1: With(19, 50, 'I') changes
// rows[18][49]. The line must lie in 1 to 21 and the column in 1 to 78, since nothing checks them
// here.
std::vector<std::string> With(int line, int column, char code) {
  auto rows = Room();
  rows[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)] = code;
  return rows;
}

const FaultCase kFaults[] = {
        FaultCase{"a comma ends the field early",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(With(5, 12, ','))); }, 5, 12, "comma"},
        FaultCase{"a leading blank is dropped by the reader",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(With(7, 1, ' '))); }, 7, 1, "blank"},
        FaultCase{"a quote starts a quoted field",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(With(3, 1, '"'))); }, 3, 1, "quote"},
        FaultCase{"a second diamond of a letter is said where it stands",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(With(19, 60, 'W'))); }, 19, 60, "second diamond \"W\""},
        FaultCase{"a teleporter with no exit",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(With(19, 50, 'I'))); }, 19, 50, "no exit"},
        FaultCase{"the start lies outside the playfield",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(Room(), "TUNE.MUS", " 78 ")); }, 25, 1, "start column"},
        FaultCase{"the start row would let the player leave the grid",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(Room(), "TUNE.MUS", " 3 ", " 22 ")); }, 26, 1, "start row"},
        FaultCase{"the music file is missing",
                  [](GameFolderFixture& f) { f.Write("001LEV.DAT", LevelBytes(Room(), "NONE.MUS")); }, 24, 1, "not in the game folder"},
        FaultCase{"a diamond walled in",
                  [](GameFolderFixture& f) {
                    auto rows = Room();
                    // Two rows of roof: a sinking step and Down in one frame pass one row.
                    rows[18].replace(38, 5, "30Z03");
                    rows[17].replace(38, 5, "33333");
                    rows[16].replace(38, 5, "33333");
                    f.Write("001LEV.DAT", LevelBytes(rows));
                  },
                  19, 41, "cannot be reached"},
        FaultCase{"a diamond in lava is not worth a heart",
                  [](GameFolderFixture& f) {
                    auto rows = Room();
                    // The ^ cells fill columns 40 and 42 beside Z, and the roof covers columns 39
                    // to 43. Z cannot be dropped onto from above, and the way along the floor
                    // crosses a ^.
                    rows[18].replace(39, 3, "^Z^");
                    rows[17].replace(38, 5, "33333");
                    rows[16].replace(38, 5, "33333");
                    f.Write("001LEV.DAT", LevelBytes(rows));
                  },
                  19, 41, "cannot be reached"},
        FaultCase{"the file ends in the map",
                  [](GameFolderFixture& f) {
                    auto rows = Room();
                    rows.resize(12);
                    f.Write("001LEV.DAT", Lines(rows));
                  },
                  13, 1, "ends before map line"},
        FaultCase{"a music line in foreground mode holds the game",
                  [](GameFolderFixture& f) {
                    f.Write("001LEV.DAT", LevelBytes(Room()));
                    f.Write("TUNE.MUS", Lines({"MF O3 CDE", "MB O4 C"}));
                  },
                  1, 1, "background mode"},
        FaultCase{"a one-line music file runs out at the first refill",
                  [](GameFolderFixture& f) {
                    f.Write("001LEV.DAT", LevelBytes(Room()));
                    // The line is in background mode, which leaves the number of lines as the
                    // fault.
                    f.Write("TUNE.MUS", Lines({"MB O3 CDE"}));
                  },
                  1, 1, "at least two"},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelFaults, ::testing::ValuesIn(kFaults), ByWhy());

// Faults whose whole report is one line: the cause said once, the file named once with its
// folder ("DIR" stands for it), nothing that only follows from it.
struct WholeReportCase {
  const char* why;
  std::function<void(GameFolderFixture&)> make;
  const char* line;
};

void PrintTo(const WholeReportCase& c, std::ostream* os) { *os << c.why; }

std::string WithBareLineFeeds(std::string bytes) {
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) bytes.erase(at, 1);
  return bytes;
}

const WholeReportCase kWholeReports[] = {
    {"bare line feeds are said once", [](GameFolderFixture& f) { f.Write("001LEV.DAT", WithBareLineFeeds(LevelBytes(Room()))); },
     "DIR/001LEV.DAT:1:79: a line ends in a bare line feed; the game's files end their lines with CR LF"},
    {"one bare line feed among CR LF is said where it is",
     [](GameFolderFixture& f) {
       std::string bytes = LevelBytes(Room());
       bytes.erase(bytes.find("\r\n", 80 * 4), 1);  // the end of line 5
       f.Write("001LEV.DAT", bytes);
     },
     "DIR/001LEV.DAT:5:79: a line ends in a bare line feed; the game's files end their lines with CR LF"},
    {"a missing level file is named once with its folder", [](GameFolderFixture&) {}, "DIR/001LEV.DAT: file not found"},
    {"a music file cut short is named with its folder",
     [](GameFolderFixture& f) {
       f.Write("001LEV.DAT", LevelBytes(Room()));
       f.Write("TUNE.MUS", "");
     },
     "DIR/TUNE.MUS: ends before field 1 (line 1)"},
};

class WholeReports : public ::testing::TestWithParam<WholeReportCase> {};

TEST_P(WholeReports, SayTheCauseOnce) {
  GameFolderFixture folder;
  folder.Write("TUNE.MUS", kTune);
  GetParam().make(folder);
  const levelcheck::LevelReport report = CheckLevel(folder.path(), "001LEV.DAT");
  std::vector<std::string> lines;
  for (const auto& problem : report.problems) lines.push_back(levelcheck::Describe(problem));
  std::string expected = GetParam().line;
  expected.replace(0, 3, folder.path().string());
  EXPECT_EQ(lines, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Table, WholeReports, ::testing::ValuesIn(kWholeReports), test::ByWhy());

TEST(LevelReports, NameAFileOfTheCurrentFolderByItsNameAlone) {
  EXPECT_EQ(levelcheck::ShownPath("", "001LEV.DAT"), "001LEV.DAT");
  EXPECT_EQ(levelcheck::ShownPath(".", "001LEV.DAT"), "001LEV.DAT");
  EXPECT_EQ(levelcheck::ShownPath("data", "001LEV.DAT"), "data/001LEV.DAT");
  EXPECT_EQ(levelcheck::Describe({"a\x1b]2;x\x07/001LEV.DAT", 0, 0, "file not found"}), "a\\x1B]2;x\\x07/001LEV.DAT: file not found");
}

TEST(LevelReports, OfBytesInMemoryAreThoseOfTheSameFile) {
  GameFolderFixture folder;
  folder.Write("TUNE.MUS", kTune);
  const std::string bytes = LevelBytes(With(5, 12, ','));
  folder.Write("001LEV.DAT", bytes);
  const levelcheck::LevelReport fromFile = CheckLevel(folder.path(), "001LEV.DAT");
  const levelcheck::LevelReport fromBytes = levelcheck::CheckLevelBytes(folder.path(), "001LEV.DAT", bytes, true);
  ASSERT_EQ(fromFile.problems.size(), fromBytes.problems.size());
  for (std::size_t i = 0; i < fromFile.problems.size(); ++i) {
    EXPECT_EQ(levelcheck::Describe(fromFile.problems[i]), levelcheck::Describe(fromBytes.problems[i]));
    EXPECT_EQ(fromFile.problems[i].atCell, fromBytes.problems[i].atCell);
  }
  EXPECT_TRUE(fromBytes.problems.front().atCell) << "the comma is a cell's fault";
}

TEST(LevelSearch, FindsTheFewestFramesAlongTheFloor) {
  GameFolderFixture folder;
  folder.Write("TUNE.MUS", kTune);
  folder.Write("001LEV.DAT", LevelBytes(Room()));
  const levelcheck::LevelReport report = CheckLevel(folder.path(), "001LEV.DAT");
  // The streamed message is evaluated when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(report.problems.empty()) << levelcheck::Describe(report.problems.front());
  // Stops the test before the lines below read through an empty search result.
  ASSERT_TRUE(report.search && report.search->allCollected);
  // From column 3 to the last diamond in column 41: one step a frame, nothing faster.
  EXPECT_EQ(report.search->frames, 38);
  // The route holds one entry a frame, so its length must agree with the frame count.
  EXPECT_EQ(report.search->route.size(), 38u);
}

TEST(LevelSearch, UsesLaddersAndJumps) {
  GameFolderFixture folder;
  folder.Write("TUNE.MUS", kTune);
  auto rows = Room();
  // Takes Z off the floor; it is put back above the shelf, so walking along the floor no longer
  // collects all four.
  rows[18][40] = '0';
  rows[14].replace(30, 20, std::string(20, '3'));  // a shelf on row 16
  rows[14][35] = '+';
  for (int line = 14; line <= 19; ++line) rows[static_cast<std::size_t>(line - 1)][35] = '+';
  rows[12][45] = 'Z';                              // on the shelf, reached by the ladder
  rows[16].replace(50, 4, "3333");                 // a step two rows up on row 19
  rows[17].replace(50, 4, "3333");
  rows[15][52] = 'O';
  folder.Write("001LEV.DAT", LevelBytes(rows));
  const levelcheck::LevelReport report = CheckLevel(folder.path(), "001LEV.DAT");
  ASSERT_TRUE(report.problems.empty()) << levelcheck::Describe(report.problems.front());
  // No frame count is fixed here, as the test asks whether the diamonds can be reached and not how
  // fast.
  EXPECT_TRUE(report.search && report.search->allCollected);
}

// A room of 24 columns by 12 rows strewn with every kind of cell the player's step meets, the
// diamonds anywhere in it (the spike and the bomb supply as UTF-8, as Lines takes them).
std::vector<std::string> StrewnRoom(std::uint32_t seed) {
  static const std::vector<std::string> kCells = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1",
                                                  "2", "3", "[", "]", "+", "+", "^", "\u2502", "~", "<", ">", "\u00F3",
                                                  "S", "*", "I", "L", "."};
  std::mt19937 noise(seed);
  auto pick = [&](std::size_t count) { return static_cast<std::size_t>(noise() % count); };
  std::vector<std::vector<std::string>> cells(21, std::vector<std::string>(78, "3"));
  constexpr std::size_t kTop = 7, kBottom = 19, kWidth = 24;
  for (std::size_t line = kTop; line < kBottom; ++line) {
    for (std::size_t col = 1; col <= kWidth; ++col) cells[line][col] = kCells[pick(kCells.size())];
  }
  for (std::size_t col = 1; col <= kWidth; ++col) cells[kBottom][col] = pick(6) == 0 ? "^" : "3";
  cells[kTop + pick(kBottom - kTop)][1 + pick(kWidth)] = "O";
  // One of each diamond: a second one of a letter is a fault of its own, and the level is not
  // searched.
  for (const char* diamond : {"W", "X", "Y", "Z"}) cells[kTop + pick(kBottom - kTop)][1 + pick(kWidth)] = diamond;
  cells[18][2] = "0";  // the start
  std::vector<std::string> rows;
  for (const auto& line : cells) {
    rows.emplace_back();
    for (const std::string& cell : line) rows.back() += cell;
  }
  return rows;
}

// Each step is run once for all the sets of diamonds it cannot tell apart: the search finds
// the same as one that runs every step, route for route, on rooms of every kind of cell, and
// the same again when it is taken a piece at a time.
TEST(LevelSearch, KeepsEachStepForTheDiamondsItCannotTellApart) {
  int searched = 0, won = 0;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    GameFolderFixture folder;
    folder.Write("TUNE.MUS", kTune);
    folder.Write("001LEV.DAT", LevelBytes(StrewnRoom(seed)));
    levelcheck::CheckMachine machine(folder.path());
    const levelcheck::LevelReport report = CheckLevel(folder.path(), "001LEV.DAT");
    if (!report.search) continue;  // a diamond on the start, or one put over another
    ++searched;
    won += report.search->allCollected ? 1 : 0;
    const levelcheck::SearchResult every = levelcheck::SearchDiamonds(levelcheck::StepReuse::kEvery);
    // And taken a few states at a time, as the level editor takes it, the game put back
    // between the pieces.
    levelcheck::DiamondSearch pieces;
    while (!pieces.Advance(5)) {
    }
    for (const levelcheck::SearchResult* other : {&every, &pieces.result()}) {
      const char* how = other == &every ? "every step run" : "in pieces";
      EXPECT_EQ(report.search->allCollected, other->allCollected) << "seed " << seed << ", " << how;
      EXPECT_EQ(report.search->frames, other->frames) << "seed " << seed << ", " << how;
      EXPECT_EQ(report.search->route, other->route) << "seed " << seed << ", " << how;
      EXPECT_EQ(report.search->unreachable, other->unreachable) << "seed " << seed << ", " << how;
    }
  }
  // The rooms are worth searching: most of them, some of them won.
  EXPECT_GE(searched, 18);
  EXPECT_GE(won, 5);
  EXPECT_LT(won, searched);
}

TEST(LevelFiles, AreFoundInWorldOrder) {
  GameFolderFixture folder;
  // The files are empty and created out of order, so the names alone decide. The lower-case name
  // is found too and keeps its spelling, while TEMP.DAT is left out.
  for (const char* name : {"010LEV.DAT", "002lev.dat", "001LEV.DAT", "TEMP.DAT"}) folder.Write(name, "");
  EXPECT_EQ(levelcheck::LevelFilesIn(folder.path()), (std::vector<std::string>{"001LEV.DAT", "002lev.dat", "010LEV.DAT"}));
}

}  // namespace
}  // namespace zv::test

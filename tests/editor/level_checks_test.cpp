// The checker's findings on the level being edited, each at the cell it is about: the checks of
// every change, and the searches behind the drawing (a diamond no route reaches, the par).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "editor/aside_machine.h"
#include "editor/level_checks.h"
#include "editor/level_text.h"
#include "platform/machine.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tools/levelbot/level_bot.h"

namespace zv::test {
namespace {

using editor::Finding;
using editor::LevelText;
using editor::MapCell;

// Each test builds a level in memory from one sound room, changes it or leaves it as it is, and
// compares what the checker, the searches or the bot make of it with what is expected. The quick
// check, the searches and the bot run on a machine set aside, while the fixture's folder holds the
// tune that the room names. Quick has its verdict after one run; Search keeps calling Advance
// until the searches report that they are done. The last tests hold the bot's piecewise search
// against its whole run, and look at the main machine after a check.
const std::string kTune = Lines({"MB T120 O3 L8 CDEFG", "MB O4 L8 C"});

// A walled room, the four diamonds along its floor, the start at its left.
LevelText Room() {
  // The name must be the one SetUp writes: a missing music file is a finding of its own and would
  // turn up in tests that expect a sound level.
  LevelText level = LevelText::Blank("TUNE.MUS");
  level.SetCell(11, 21, 'W');
  level.SetCell(21, 21, 'X');
  level.SetCell(31, 21, 'Y');
  level.SetCell(41, 21, 'Z');
  return level;
}

class LevelChecks : public ::testing::Test {
 protected:
  void SetUp() override { folder.Write("TUNE.MUS", kTune); }
  editor::QuickVerdict Quick(const LevelText& level) {
    editor::QuickVerdict verdict;
    // The level goes in from memory, for the fixture writes no 001LEV.DAT. The test of the sound
    // level expects world 1 for this name.
    aside.Run([&] { verdict = editor::CheckQuickly(level, {"001LEV.DAT", folder.path()}); });
    return verdict;
  }
  // Both searches to their end.
  void Search(editor::LevelSearches& searches) {
    while (!searches.Done()) aside.Run([&] { searches.Advance(std::chrono::steady_clock::now() + std::chrono::milliseconds(5)); });
  }
  // Declared before the machine set aside, so the folder is destroyed after it.
  GameFolderFixture folder;
  editor::AsideMachine aside;
};

// One way to spoil the room: make changes it in place, words is a part of the expected message,
// and cell is empty where the finding is about the level as a whole.
struct FindingCase {
  const char* why;
  std::function<void(LevelText&)> make;
  const char* words;
  std::optional<MapCell> cell;
};

// GoogleTest finds this by its name and prints the reason for a failing case instead of the
// struct's bytes.
void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.why; }

// Cells are column first, then row. The finding is expected where the change was made: the second
// W at 60,21, not the one that Room put at 11,21.
const FindingCase kFindings[] = {
    {"a comma ends the map line", [](LevelText& l) { l.SetCell(12, 6, ','); }, "comma", MapCell{12, 6}},
    {"a leading blank is dropped", [](LevelText& l) { l.SetCell(1, 8, ' '); }, "starts with a blank", MapCell{1, 8}},
    {"a leading double quote starts a quoted field", [](LevelText& l) { l.SetCell(1, 4, '"'); }, "double quote", MapCell{1, 4}},
    {"a code the game does not draw", [](LevelText& l) { l.SetCell(30, 10, 'w'); }, "\"w\" is not a level code", MapCell{30, 10}},
    {"a teleporter without its exit", [](LevelText& l) { l.SetCell(50, 21, 'I'); }, "no exit", MapCell{50, 21}},
    {"a second diamond", [](LevelText& l) { l.SetCell(60, 21, 'W'); }, "second diamond \"W\"", MapCell{60, 21}},
    {"a missing diamond belongs to no cell", [](LevelText& l) { l.SetCell(41, 21, '0'); }, "no diamond \"Z\"", std::nullopt},
    {"the start inside a wall", [](LevelText& l) { l.SetCell(3, 21, '1'); }, "inside a wall", MapCell{3, 21}},
    {"the start outside the safe columns", [](LevelText& l) { l.SetStart({78, 20}); }, "start column", MapCell{78, 20}},
    {"the start outside the safe rows", [](LevelText& l) { l.SetStart({5, 22}); }, "start row", MapCell{5, 22}},
    {"a background the screen has not", [](LevelText& l) { l.SetBackgroundColour(9); }, "background colour", std::nullopt},
    {"the music file is not there", [](LevelText& l) { l.SetMusicFileName("NONE.MUS"); }, "not in the game folder", std::nullopt},
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class CheckerFindings : public LevelChecks, public ::testing::WithParamInterface<FindingCase> {};

TEST_P(CheckerFindings, AreAtTheirCells) {
  const FindingCase& c = GetParam();
  LevelText level = Room();
  c.make(level);
  const editor::QuickVerdict verdict = Quick(level);
  EXPECT_FALSE(verdict.searchable);
  std::string all;
  bool found = false;
  for (const Finding& finding : verdict.findings) {
    all += finding.message + (finding.cell ? " at " + std::to_string(finding.cell->col) + "," + std::to_string(finding.cell->row) : "") + "\n";
    // Words and cell must match on the same finding, and other findings may stand beside it. Two
    // empty cells compare equal, so a case without a cell passes only on a finding without one.
    if (finding.message.find(c.words) != std::string::npos && finding.cell == c.cell) found = true;
  }
  EXPECT_TRUE(found) << all;
}

INSTANTIATE_TEST_SUITE_P(Table, CheckerFindings, ::testing::ValuesIn(kFindings), ByWhy());

TEST_F(LevelChecks, ASoundLevelHasNoFindingsAndCanBeSearched) {
  const editor::QuickVerdict verdict = Quick(Room());
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(verdict.findings.empty()) << verdict.findings.front().message;
  EXPECT_TRUE(verdict.searchable);
  EXPECT_EQ(verdict.worldNumber, 1);
}

TEST_F(LevelChecks, TheSearchesGiveTheParOfASoundLevel) {
  editor::LevelSearches searches(Room(), {"001LEV.DAT", folder.path()});
  Search(searches);
  EXPECT_TRUE(searches.findings().empty());
  ASSERT_TRUE(searches.parFrames());
  // Along the floor from column 3 to the last diamond in column 41: one step a frame.
  EXPECT_EQ(*searches.parFrames(), 38);
}

TEST_F(LevelChecks, TheDiamondSearchSaysWhereADiamondCannotBeReached) {
  LevelText level = Room();
  // Walls each side of it and two rows of roof: a sinking step and Down in one frame pass one.
  level.SetCell(40, 21, '3');
  level.SetCell(42, 21, '3');
  // With the side walls and the border on row 22, these six cells close off 41,21. The diamonds in
  // columns 11, 21 and 31 stay in reach, hence exactly one finding.
  for (int col = 40; col <= 42; ++col) {
    level.SetCell(col, 20, '3');
    level.SetCell(col, 19, '3');
  }
  editor::LevelSearches searches(level, {"001LEV.DAT", folder.path()});
  Search(searches);
  ASSERT_EQ(searches.findings().size(), 1u);
  EXPECT_NE(searches.findings()[0].message.find("diamond \"Z\" cannot be reached"), std::string::npos);
  EXPECT_EQ(searches.findings()[0].cell, (MapCell{41, 21}));
  EXPECT_FALSE(searches.parFrames());
}

TEST_F(LevelChecks, TheBotTakenPieceByPieceFindsWhatItFindsAtOnce) {
  levelbot::Options options;
  options.world = 1;
  options.levelBytes = Room().Bytes();
  std::optional<std::string> whole;
  aside.Run([&] { whole = levelbot::FindWinningScript(options); });
  std::optional<std::string> pieces;
  aside.Run([&] {
    // The search is made, advanced and read within one Run, so it has the same machine set aside
    // from start to end.
    levelbot::WinSearch search(options, nullptr);
    while (!search.Advance(3)) {
    }
    pieces = search.script();
  });
  // Without this, two searches that both found nothing would compare equal and pass.
  ASSERT_TRUE(whole);
  EXPECT_EQ(pieces, whole);
}

TEST_F(LevelChecks, LeaveTheMachineAsTheyFoundIt) {
  dos::Machine& machine = dos::M();
  machine.screen.Locate(5, 5);
  machine.screen.Print("editor");
  machine.keys.Push("k");
  const std::filesystem::path before = machine.folder.dir();
  Quick(Room());
  EXPECT_EQ(machine.screen.At(5, 5).ch, 'e');
  // Inkey takes the key out of the buffer, so this fails if the check used it up or left another
  // before it.
  EXPECT_EQ(machine.Inkey(), "k");
  EXPECT_EQ(machine.folder.dir(), before);
}

}  // namespace
}  // namespace zv::test

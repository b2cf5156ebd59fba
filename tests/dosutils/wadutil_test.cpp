// wadutil as a player uses it: the keys of a whole run, the command lines it hands over in
// their order, and the drive afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/keyboard/key_buffer.h"
#include "tests/dosutils/drive_fixture.h"
#include "tests/dosutils/utility_keys.h"
#include "tests/support/case_name.h"
#include "tools/wadutil/wadutil.h"

namespace zv::test {
namespace {

using dos::kKeyDown;
using dos::kKeyEnter;
using dos::kKeyUp;

const std::string kGame = "Kelvane/Zorb";
// TEMP.DAT does not match *lev.dat, so it must be neither copied into a pack nor hidden. The two
// levels start hidden and must be hidden again after each run in the table.
const std::vector<std::string> kGameFolder = {
    "Kelvane/Zorb/001LEV.DAT [H] = L1",
    "Kelvane/Zorb/002LEV.DAT [H] = L2",
    "Kelvane/Zorb/TEMP.DAT = T",
};

// Sorts after joining because trees are compared as whole lists, where order counts. The first
// list is taken by value, so the caller's constant stays as it was. An entry found in both lists
// is kept twice.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

// What every start does first, before its title: not a DOS command, nothing on the screen.
const std::string kHideLeftShown = "(hide what was left shown)";

// The DOS lines of a create, and between the two ATTRIBs the note that the levels are shown.
std::vector<std::string> CreateCommands(const std::string& name) {
  return {kHideLeftShown,      "MD C:\\Backups\\" + name, "(note *lev.dat shown)", "Attrib -h *lev.dat",
          "Copy *lev.DAT C:\\Backups\\" + name, "Attrib +h *lev.dat", "(note gone)"};
}

// The pack is entered with two cd lines, and COPY reads from the current directory. If the second
// cd fails, COPY therefore takes what lies loose in C:\Backups. Both folders the game may be
// installed in get a copy line; the one that does not exist gives an error message and the utility
// goes on.
std::vector<std::string> RestoreCommands(const std::string& name) {
  return {kHideLeftShown, "cd\\Backups", "cd " + name, "Copy *Lev.DAT C:\\Kelvane\\Zorb",
          "Copy *Lev.DAT C:\\Progra~1\\Kelvane\\Zorb"};
}

// Kept apart from kGameFolder because Tree lists folders as entries of their own, while the lists
// given to Make need just the files.
const std::vector<std::string> kGameDirs = {"Kelvane/", "Kelvane/Zorb/"};

struct WadCase {
  const char* name;
  std::vector<std::string> before;
  std::string start;
  std::vector<std::string> keys;
  std::vector<std::string> commands;
  std::vector<std::string> after;
  // The shell's directory in DOS form, upper case. A create stays in the game folder, while a
  // restore ends where its cd lines led: in the pack, or in C:\BACKUPS if the pack is missing.
  std::string currentAfter;
};

// The menu has two items and wraps round, so one Up picks Restore just as one Down does, and two
// Ups are back at Create. An empty name means C:\Backups itself for a create but ZVMain for a
// restore. Creating over an old pack gives 001lev.dat the new content L1 under its old lower-case
// name and leaves notes.txt alone. Each refused name costs one more question and adds no command.
// Restored levels take the pack's content and stay hidden, as 001LEV.DAT [H] = M1 shows.
const WadCase kCases[] = {
    {"enter_at_once_creates", With(kGameFolder, {"Backups/"}), kGame, {kKeyEnter, "Pack1", kKeyEnter, "x"}, CreateCommands("Pack1"),
     With(With(kGameFolder, kGameDirs), {"Backups/", "Backups/Pack1/", "Backups/Pack1/001LEV.DAT = L1", "Backups/Pack1/002LEV.DAT = L2"}),
     "C:\\KELVANE\\ZORB"},
    {"up_twice_is_create_again", With(kGameFolder, {"Backups/"}), kGame, {kKeyUp, kKeyUp, kKeyEnter, "Pack1", kKeyEnter, "x"},
     CreateCommands("Pack1"),
     With(With(kGameFolder, kGameDirs), {"Backups/", "Backups/Pack1/", "Backups/Pack1/001LEV.DAT = L1", "Backups/Pack1/002LEV.DAT = L2"}),
     "C:\\KELVANE\\ZORB"},
    {"create_with_empty_name_copies_into_backups", With(kGameFolder, {"Backups/"}), kGame, {kKeyEnter, kKeyEnter, "x"}, CreateCommands(""),
     With(With(kGameFolder, kGameDirs), {"Backups/", "Backups/001LEV.DAT = L1", "Backups/002LEV.DAT = L2"}), "C:\\KELVANE\\ZORB"},
    {"create_under_existing_name_replaces_its_files",
     With(kGameFolder, {"Backups/Pack1/001lev.dat = OLD", "Backups/Pack1/notes.txt = N"}), kGame, {kKeyEnter, "Pack1", kKeyEnter, "x"},
     CreateCommands("Pack1"),
     With(With(kGameFolder, kGameDirs), {"Backups/", "Backups/Pack1/", "Backups/Pack1/001lev.dat = L1", "Backups/Pack1/002LEV.DAT = L2",
                                         "Backups/Pack1/notes.txt = N"}),
     "C:\\KELVANE\\ZORB"},
    {"refused_names_are_asked_again",
     With(kGameFolder, {"Backups/"}), kGame,
     {kKeyEnter, "a b", kKeyEnter, "x\\y", kKeyEnter, "a/b", kKeyEnter, "C:x", kKeyEnter, "*", kKeyEnter, "a?", kKeyEnter,
      "\"q\"", kKeyEnter, "a<b", kKeyEnter, "a>b", kKeyEnter, "a|b", kKeyEnter, "a&b", kKeyEnter, "..", kKeyEnter, "Good", kKeyEnter, "x"},
     CreateCommands("Good"),
     With(With(kGameFolder, kGameDirs), {"Backups/", "Backups/Good/", "Backups/Good/001LEV.DAT = L1", "Backups/Good/002LEV.DAT = L2"}),
     "C:\\KELVANE\\ZORB"},
    {"create_without_backups_still_hides_the_levels", kGameFolder, kGame, {kKeyEnter, "Pack1", kKeyEnter, "x"}, CreateCommands("Pack1"),
     With(kGameFolder, kGameDirs), "C:\\KELVANE\\ZORB"},
    {"down_restores_the_default_pack",
     With(kGameFolder, {"Backups/ZVMain/001LEV.DAT = M1", "Backups/ZVMain/002LEV.DAT = M2"}), kGame, {kKeyDown, kKeyEnter, kKeyEnter, "x"},
     RestoreCommands("ZVMain"),
     {"Backups/", "Backups/ZVMain/", "Backups/ZVMain/001LEV.DAT = M1", "Backups/ZVMain/002LEV.DAT = M2", "Kelvane/", "Kelvane/Zorb/",
      "Kelvane/Zorb/001LEV.DAT [H] = M1", "Kelvane/Zorb/002LEV.DAT [H] = M2", "Kelvane/Zorb/TEMP.DAT = T"},
     "C:\\BACKUPS\\ZVMAIN"},
    {"up_restores_a_named_pack",
     With(kGameFolder, {"Backups/Mine/001LEV.DAT = N1"}), kGame, {kKeyUp, kKeyEnter, "Mine", kKeyEnter, "x"}, RestoreCommands("Mine"),
     {"Backups/", "Backups/Mine/", "Backups/Mine/001LEV.DAT = N1", "Kelvane/", "Kelvane/Zorb/", "Kelvane/Zorb/001LEV.DAT [H] = N1",
      "Kelvane/Zorb/002LEV.DAT [H] = L2", "Kelvane/Zorb/TEMP.DAT = T"},
     "C:\\BACKUPS\\MINE"},
    {"restore_of_missing_pack_takes_loose_files",
     With(kGameFolder, {"Backups/001LEV.DAT = E1", "Backups/Other/002LEV.DAT = O2"}), kGame, {kKeyDown, kKeyEnter, "Nope", kKeyEnter, "x"},
     RestoreCommands("Nope"),
     {"Backups/", "Backups/001LEV.DAT = E1", "Backups/Other/", "Backups/Other/002LEV.DAT = O2", "Kelvane/", "Kelvane/Zorb/",
      "Kelvane/Zorb/001LEV.DAT [H] = E1", "Kelvane/Zorb/002LEV.DAT [H] = L2", "Kelvane/Zorb/TEMP.DAT = T"},
     "C:\\BACKUPS"},
    {"restore_of_missing_pack_with_nothing_loose", With(kGameFolder, {"Backups/"}), kGame, {kKeyDown, kKeyEnter, "Nope", kKeyEnter, "x"},
     RestoreCommands("Nope"), With(With(kGameFolder, kGameDirs), {"Backups/"}), "C:\\BACKUPS"},
    {"restore_into_program_files",
     {"Program Files/Kelvane/Zorb/001LEV.DAT [H] = L1", "Backups/ZVMain/001LEV.DAT = M1"}, "Program Files/Kelvane/Zorb",
     {kKeyDown, kKeyEnter, kKeyEnter, "x"}, RestoreCommands("ZVMain"),
     {"Backups/", "Backups/ZVMain/", "Backups/ZVMain/001LEV.DAT = M1", "Program Files/", "Program Files/Kelvane/",
      "Program Files/Kelvane/Zorb/", "Program Files/Kelvane/Zorb/001LEV.DAT [H] = M1"},
     "C:\\BACKUPS\\ZVMAIN"},
};

void PrintTo(const WadCase& c, std::ostream* os) { *os << c.name; }

class WadutilRunTest : public DriveTest, public ::testing::WithParamInterface<WadCase> {};

// The commands and the drive are checked separately because a right list of lines can still have
// failed: without C:\Backups the same seven entries are recorded, yet no pack appears.
TEST_P(WadutilRunTest, HandsOverTheCommandsAndLeavesTheDrive) {
  const WadCase& c = GetParam();
  Make(c.before);
  RecordingShell shell(Shell(c.start));
  PushKeys(c.keys);
  ASSERT_TRUE(RunUntilKeysRunOut([&] { RunWadutil(machine(), shell); }));
  EXPECT_EQ(shell.commands, c.commands);
  EXPECT_EQ(Tree(), c.after);
  EXPECT_EQ(CurrentPath(), c.currentAfter);
  EXPECT_TRUE(machine().keys.Empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, WadutilRunTest, ::testing::ValuesIn(kCases), ByName());

class WadutilScreenTest : public DriveTest {
 protected:
  // Adds the game folder to whatever the test has already made on the drive, so a pack or a link
  // must be set up before this call. Returns false if the utility was left waiting for a key.
  bool Run(const std::vector<std::string>& keys) {
    Make(With(kGameFolder, {"Backups/"}));
    shell_ = std::make_unique<RecordingShell>(Shell(kGame));
    PushKeys(keys);
    return RunUntilKeysRunOut([&] { RunWadutil(machine(), *shell_); });
  }
  // Every cell in `attr`, but those of the item at (row, col) in `itemAttr`.
  void ExpectColours(std::uint8_t attr, int itemRow = 0, int itemCol = 0, std::uint8_t itemAttr = 0) {
    for (int row = 1; row <= dos::kScreenRows; ++row) {
      for (int col = 1; col <= dos::kScreenCols; ++col) {
        // The item's block is 22 cells wide, the length of "Create a WAD of Levels". Starting at
        // column 25 it covers columns 25 to 46. With the default itemRow of 0 no cell is in it,
        // since rows count from 1, and the whole screen must be in attr.
        bool inItem = row == itemRow && col >= itemCol && col < itemCol + 22;
        ASSERT_EQ(AttrAt(row, col), inItem ? itemAttr : attr) << "row " << row << " col " << col;
      }
    }
  }
  // Held here so that the recorded commands can still be read once Run has returned.
  std::unique_ptr<RecordingShell> shell_;
};

// The first ten rows of the menu screen. Three blank rows follow, which puts Create on row 14 and,
// after one more blank, Restore on row 16.
const std::vector<std::string> kTitle = {
    std::string(27, ' ') + "***************************",
    std::string(27, ' ') + "* Zorbs Voyra WAD Utility *",
    std::string(27, ' ') + "***************************",
    std::string(39, ' ') + "█",
    "",
    std::string(15, ' ') + "You can make of a back up of all the levels",
    std::string(4, ' ') + "or Restore the levels of a WAD (you have to know the name of the WAD)",
    std::string(12, ' ') + "See the names of all your WADs in C:\\Backups",
    "",
    "...What do you want to do?",
};

constexpr std::uint8_t kYellowOnGreen = dos::Attribute(14, 2);
// Foreground 30 is yellow, 14, with 16 added, which is how BASIC colours ask for blinking.
constexpr std::uint8_t kBlinkingYellowOnGreen = dos::Attribute(30, 2);

TEST_F(WadutilScreenTest, TitleWithCreateBlinkingFirst) {
  EXPECT_FALSE(Run({"q"}));  // an ignored key: the menu is drawn once
  std::vector<std::string> rows = ScreenRows();
  std::vector<std::string> expected = kTitle;
  // The 24 and 29 leading blanks put the items at columns 25 and 30, the same columns the colour
  // checks use.
  expected.insert(expected.end(), {"", "", "", std::string(24, ' ') + "Create a WAD of Levels", "", std::string(29, ' ') + "Restore a WAD"});
  EXPECT_EQ(rows, expected);
  ExpectColours(kYellowOnGreen, 14, 25, kBlinkingYellowOnGreen);
}

// Restore is 13 letters long but blinks over the full 22 cells, columns 30 to 51, and Create must
// be back in the plain colour.
TEST_F(WadutilScreenTest, DownMovesTheBlinkToRestore) {
  EXPECT_FALSE(Run({kKeyDown}));
  ExpectColours(kYellowOnGreen, 16, 30, kBlinkingYellowOnGreen);
}

// Unlike the remover's prompt, this one moves down a row, so the refused answer stays readable
// above the new one.
TEST_F(WadutilScreenTest, RefusedNameIsAskedAgainOnTheNextRow) {
  EXPECT_FALSE(Run({kKeyEnter, "a b", kKeyEnter, "c"}));
  EXPECT_EQ(Row(20), "What do you wish to call the WAD? a b");
  EXPECT_EQ(Row(21), "What do you wish to call the WAD? c");
  // Just the step done at every start: no DOS line is handed over until a name has been accepted.
  EXPECT_EQ(shell_->commands, std::vector<std::string>{kHideLeftShown});
}

// The text begins on row 1, so the menu and the name prompt must have been cleared away first.
TEST_F(WadutilScreenTest, CreateEndsWithItsCompletionText) {
  EXPECT_FALSE(Run({kKeyEnter, "P", kKeyEnter}));  // waiting for the last key
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{
                              std::string(31, ' ') + "WAD Creation Complete...",
                              std::string(6, ' ') + "Goto c:\\Backups\\[The WAD name] in My Computer to tamper with them",
                              "",
                              "",
                              "Press any key",
                          }));
  ExpectColours(kYellowOnGreen);
}

TEST_F(WadutilScreenTest, RestoreShowsDosBelowItsTextThenCompletes) {
  // Made before Run so that the empty answer, which means ZVMain, finds a pack. The first COPY
  // then reports one file, and the second finds no folder under Progra~1 and reports none.
  Make({"Backups/ZVMain/001LEV.DAT = M1"});
  EXPECT_FALSE(Run({kKeyDown, kKeyEnter, kKeyEnter}));
  std::vector<std::string> rows = ScreenRows();
  // Rows 20 on, scrolled up as the messages came.
  std::vector<std::string> tail = {
      std::string(16, ' ') + "[Default is ZVMain]",
      "What is the name of the WAD you'd like to restore?",
      "001LEV.DAT",
      "        1 file(s) copied",
      "Path not found",
      "        0 file(s) copied",
      "",
      "Restoration Complete!",
      "",
      " Press Any Key",
  };
  // Without this check the subtraction below could point before the first row.
  ASSERT_GE(rows.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(rows.end() - static_cast<long>(tail.size()), rows.end()), tail);
  // ScreenRows drops blank rows at the end, so its last entry is the text on row 24 and the empty
  // bottom row has to be asked for by itself.
  EXPECT_EQ(Row(dos::kScreenRows), "");  // the last line end scrolled once more
}

TEST_F(WadutilScreenTest, EndsOnAClearedLightGreyScreen) {
  EXPECT_TRUE(Run({kKeyEnter, "P", kKeyEnter, "x"}));
  EXPECT_EQ(ScreenRows(), std::vector<std::string>{});
  ExpectColours(dos::Attribute(7, 0));
}

// A C:\Backups that leads out of the drive gets nothing, and the levels are hidden again.
TEST_F(WadutilScreenTest, BackupsLinkedOutsideGetsNothing) {
  MakeOutside({"old.txt = O"});
  // The link must be there before Run, whose own list names Backups/ as a plain folder; the tree
  // at the end shows that the link was kept.
  Make({"Backups -> ../outside"});
  const std::vector<std::string> outside = OutsideTree();
  EXPECT_TRUE(Run({kKeyEnter, "P", kKeyEnter, "x"}));
  EXPECT_EQ(OutsideTree(), outside);
  // The [H] marks in kGameFolder carry the second half of the check: the refused copy must not
  // keep the closing Attrib +h from running.
  EXPECT_EQ(Tree(), With(With(kGameFolder, kGameDirs), {"Backups -> ../outside"}));
}

// A pipe named like a level file, in the pack or in the game folder, is named by COPY and
// skipped; the utility goes on to its end, with the other levels copied.
TEST_F(WadutilScreenTest, PipeNamedLikeALevelIsSkipped) {
  // The name 000LEV.DAT sorts ahead of the real levels, so in the restore the pipe is met first
  // and the copy has to go on past it. Opening a pipe that nobody writes to would block, and the
  // utility would hang.
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restore" : "create");
    Make({"Backups/ZVMain/001LEV.DAT = M1"});
    const std::string pipe = restore ? "Backups/ZVMain/000LEV.DAT" : "Kelvane/Zorb/000LEV.DAT";
    // Without a real pipe the rest of the round would prove nothing, so a failed mkfifo ends the
    // test.
    ASSERT_EQ(::mkfifo((DrivePath() / pipe).c_str(), 0600), 0);
    if (restore) {
      EXPECT_FALSE(Run({kKeyDown, kKeyEnter, kKeyEnter}));
      std::vector<std::string> rows = ScreenRows();
      auto skipped = std::find(rows.begin(), rows.end(), "File cannot be copied - 000LEV.DAT");
      // The next line steps on from this row, which is not allowed from the end of the list.
      ASSERT_NE(skipped, rows.end());
      EXPECT_EQ(*(skipped + 1), "001LEV.DAT");
      EXPECT_EQ(rows.back(), " Press Any Key");
    } else {
      EXPECT_FALSE(Run({kKeyEnter, "P", kKeyEnter}));
      EXPECT_EQ(Row(1), std::string(31, ' ') + "WAD Creation Complete...");
      // The pair of checks shows that the level behind the pipe was copied and that no file took
      // the pipe's name in the pack.
      EXPECT_TRUE(std::filesystem::exists(DrivePath() / "Backups/P/001LEV.DAT"));
      EXPECT_FALSE(std::filesystem::exists(DrivePath() / "Backups/P/000LEV.DAT"));
    }
    // Cleared away so that the create round has a single pipe, the one in the game folder.
    std::filesystem::remove(DrivePath() / pipe);
  }
}

}  // namespace
}  // namespace zv::test

// remover as a player uses it: the answers and keys of a whole run, the command lines and the
// batch file it hands over, and what is left of the game afterwards.
#include <gtest/gtest.h>

#include "platform/keyboard/key_buffer.h"
#include "tests/dosutils/drive_fixture.h"
#include "tests/dosutils/utility_keys.h"
#include "tests/support/case_name.h"
#include "tools/remover/remover.h"

namespace zv::test {
namespace {

using dos::kKeyEnter;
using dos::kKeyEsc;

// Byte for byte: CR LF line ends, two blanks after "RD", "windows" in lower case at the end.
const std::string kBatch =
    "Echo off\r\n"
    "Del C:\\Backups\\*.*\r\n"
    "RD  C:\\Backups\r\n"
    "Del C:\\Kelvane\\Zorb\\*.*\r\n"
    "RD  C:\\Kelvane\\Zorb\r\n"
    "Attrib -H C:\\Progra~1\\Kelvane\\Zorb\\*.*\r\n"
    "Del C:\\Progra~1\\Kelvane\\Zorb\\*.*\r\n"
    "Del C:\\Progra~1\\Kelvane\\Zorb\\*.\r\n"
    "RD  C:\\Progra~1\\Kelvane\\Zorb\r\n"
    "Del C:\\Windows\\StartM~1\\Zorb\\*.*\r\n"
    "RD  C:\\windows\\StartM~1\\Zorb\r\n";

// The shell's record of a removal, in order. The entry in round brackets is no DOS line but a step
// the recording shell notes down. The MD lines come first because the batch file is written into
// C:\Windows\Temp, and the last entry starts that batch file, whose own lines do not appear here.
// The list is the same whichever folders exist.
const std::vector<std::string> kRemoval = {"MD C:\\Windows", "Md C:\\Windows\\Temp", "(write C:\\Windows\\Temp\\Remove.BAT)",
                                           "Attrib -H C:\\Kelvane\\Zorb\\*.*", "C:\\Windows\\Temp\\Remove"};

// Files are written as path = content, with [H] for hidden. The two files called 001LEV.DAT under
// Backups differ in content, E1 and P1, so the tree afterwards tells which one survived. Three of
// the folders the batch file empties exist here, C:\Backups, C:\Kelvane\Zorb and
// C:\Windows\StartM~1\Zorb, so a full run needs three answers to DEL.
const std::vector<std::string> kInstalled = {
    "Backups/001LEV.DAT = E1",
    "Backups/Pack/001LEV.DAT = P1",
    "Kelvane/Zorb/001LEV.DAT [H] = L1",
    "Kelvane/Zorb/README = R",
    "Kelvane/Zorb/zorb.exe = Z",
    "Windows/Start Menu/Zorb/Zorb.lnk = S",
};

// With neither C:\Backups nor C:\Kelvane here, DEL asks twice instead of three times: for the
// folder under Progra~1 and for the one under StartM~1.
const std::vector<std::string> kInProgramFiles = {
    "Program Files/Kelvane/Zorb/001LEV.DAT [H] = L1",
    "Program Files/Kelvane/Zorb/README = R",
    "Program Files/Kelvane/Zorb/zorb.exe = Z",
    "Windows/Start Menu/Zorb/Zorb.lnk = S",
};

std::vector<std::string> Sorted(std::vector<std::string> tree) {
  std::sort(tree.begin(), tree.end());
  return tree;
}

// What is left: DEL goes into no folder, so C:\Backups keeps its packs; the game folder's
// hidden level files are unhidden first, so it goes whole.
const std::vector<std::string> kLeftOfInstalled = {
    "Backups/", "Backups/Pack/", "Backups/Pack/001LEV.DAT = P1", "Kelvane/",
    "Windows/", "Windows/Start Menu/", "Windows/Temp/", "Windows/Temp/Remove.BAT = " + kBatch,
};
const std::vector<std::string> kLeftOfProgramFiles = {
    "Program Files/", "Program Files/Kelvane/", "Windows/", "Windows/Start Menu/", "Windows/Temp/", "Windows/Temp/Remove.BAT = " + kBatch,
};

// The deletes of whole folders that exist ask, and are answered "y".
const std::vector<std::string> kYes = {"y", kKeyEnter};

// Joins groups of keys into one script, so a case can list its answers to the prompts and then one
// kYes for each DEL question it expects. The count matters: with one too few the run stops waiting
// for a key, with one too many the key buffer is not empty at the end.
std::vector<std::string> Keys(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

struct RemoverCase {
  const char* name;
  std::vector<std::string> before;
  std::string start;
  std::vector<std::string> keys;
  std::vector<std::string> commands;
  // Because an empty list means an unchanged drive, a row cannot use it to expect an empty one.
  std::vector<std::string> after;  // empty: as before
};

// The first prompt accepts y, Y and n and asks again after maybe, yy or Enter alone. The second
// goes on whatever it gets: N, or the empty answer left when Esc has cleared abc, still leads to
// the removal. Esc ends the run at the first prompt and at the last key. In the last row the old
// batch file is hidden and holds other text; afterwards it is shown and holds exactly the new
// lines. That drive has just the Start Menu folder to empty, hence a single kYes.
const RemoverCase kCases[] = {
    {"n_ends_with_nothing_written", kInstalled, "Kelvane/Zorb", {"n", kKeyEnter}, {}, {}},
    {"esc_at_first_prompt_ends", kInstalled, "Kelvane/Zorb", {"ye", kKeyEsc}, {}, {}},
    {"esc_at_the_last_key_ends", kInstalled, "Kelvane/Zorb", {"Y", kKeyEnter, "y", kKeyEnter, kKeyEsc}, {}, {}},
    {"yes_removes", kInstalled, "Kelvane/Zorb", Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes, kYes, kYes}), kRemoval,
     kLeftOfInstalled},
    {"n_at_second_prompt_still_removes", kInstalled, "Kelvane/Zorb", Keys({{"Y", kKeyEnter, "N", kKeyEnter, " "}, kYes, kYes, kYes}),
     kRemoval, kLeftOfInstalled},
    {"other_answers_ask_again", kInstalled, "Kelvane/Zorb",
     Keys({{"maybe", kKeyEnter, kKeyEnter, "yy", kKeyEnter, "y", kKeyEnter, kKeyEnter, "x"}, kYes, kYes, kYes}), kRemoval, kLeftOfInstalled},
    {"esc_at_second_prompt_only_clears_it", kInstalled, "Kelvane/Zorb",
     Keys({{"y", kKeyEnter, "abc", kKeyEsc, kKeyEnter, "x"}, kYes, kYes, kYes}), kRemoval, kLeftOfInstalled},
    {"program_files_install_goes_whole", kInProgramFiles, "Program Files/Kelvane/Zorb",
     Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes, kYes}), kRemoval, kLeftOfProgramFiles},
    {"existing_batch_file_is_replaced",
     Sorted({"Windows/Temp/Remove.BAT [H] = Del C:\\*.*\r\nand a longer line than any of the new ones, to be cut off\r\n",
             "Windows/Start Menu/Zorb/Zorb.lnk = S"}),
     "", Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes}), kRemoval,
     {"Windows/", "Windows/Start Menu/", "Windows/Temp/", "Windows/Temp/Remove.BAT = " + kBatch}},
};

// GoogleTest finds this overload by its argument type and prints a failing case by name instead of
// dumping the struct's bytes.
void PrintTo(const RemoverCase& c, std::ostream* os) { *os << c.name; }

class RemoverRunTest : public DriveTest, public ::testing::WithParamInterface<RemoverCase> {};

TEST_P(RemoverRunTest, RemovesOnlyWhenConfirmed) {
  const RemoverCase& c = GetParam();
  Make(c.before);
  // Taken from the drive rather than from c.before, since Tree also lists folders, such as
  // Kelvane/, that the case's file list leaves out.
  const std::vector<std::string> before = Tree();
  RecordingShell shell(Shell(c.start));
  PushKeys(c.keys);
  ASSERT_TRUE(RunUntilKeysRunOut([&] { RunRemover(machine(), shell); }));
  EXPECT_EQ(shell.commands, c.commands);
  EXPECT_EQ(Tree(), c.after.empty() ? before : c.after);
  // Together with the ASSERT_TRUE above this pins the number of questions: the script was long
  // enough, and no key was left over.
  EXPECT_TRUE(machine().keys.Empty());
  // A run that hands nothing over must end on a blank screen in colour 7 on 0; two opposite
  // corners stand for the rest of the cells.
  if (c.commands.empty()) {
    EXPECT_EQ(ScreenRows(), std::vector<std::string>{});
    EXPECT_EQ(AttrAt(1, 1), dos::Attribute(7, 0));
    EXPECT_EQ(AttrAt(25, 80), dos::Attribute(7, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RemoverRunTest, ::testing::ValuesIn(kCases), ByName());

// Checks the text without a run, so a wrong line shows up here apart from trouble in writing the
// file.
TEST(RemoverBatchTest, ElevenLinesByteForByte) { EXPECT_EQ(RemoveBatchText(), kBatch); }

class RemoverScreenTest : public DriveTest {
 protected:
  // Returns whether the utility ended by itself. A test that leaves out the last key gets false
  // and can look at the screen in mid-run. The start folder is fixed, so a tree passed in must
  // contain Kelvane/Zorb.
  bool Run(const std::vector<std::string>& keys, const std::vector<std::string>& tree = kInstalled) {
    Make(tree);
    shell_ = std::make_unique<RecordingShell>(Shell("Kelvane/Zorb"));
    PushKeys(keys);
    return RunUntilKeysRunOut([&] { RunRemover(machine(), *shell_); });
  }
  // ASSERT_EQ returns from this helper at the first wrong cell, so a bad screen gives one message
  // rather than one per cell; the calling test still goes on.
  void ExpectAllCells(std::uint8_t attr) {
    for (int row = 1; row <= dos::kScreenRows; ++row) {
      for (int col = 1; col <= dos::kScreenCols; ++col) ASSERT_EQ(AttrAt(row, col), attr) << row << "," << col;
    }
  }
  std::unique_ptr<RecordingShell> shell_;
};

const std::string kFirstPrompt = std::string(16, ' ') + "Do you still wish to get rid of it [Y/N]? ";

TEST_F(RemoverScreenTest, TitleAndFarewell) {
  EXPECT_FALSE(Run({"y", kKeyEnter, "n", kKeyEnter}));  // waiting for the last key
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{
                              std::string(19, ' ') + "*** Zorbs Voyra Removal Utility ***",
                              "",
                              "",
                              std::string(5, ' ') + "ALERT: This will remove Zorbs Voyra from your hard drive <=(",
                              std::string(26, ' ') + "(Press ESC to exit)",
                              "",
                              kFirstPrompt + "y",
                              "",
                              "",
                              std::string(18, ' ') + "Are you REALLY, REALLY sure [Y/N]? n",
                              "",
                              std::string(15, ' ') + "Well 'hope you enjoyed it while it was there!",
                              std::string(13, ' ') + "(Press a key to say `Outta Here' to Zorbs Voyra)",
                          }));
  ExpectAllCells(dos::Attribute(14, 2));
  EXPECT_TRUE(shell_->commands.empty());
}

// The prompt is printed again on its own row without clearing the old answer: after maybe, a typed
// q covers the m and leaves qaybe.
TEST_F(RemoverScreenTest, OtherAnswerIsAskedAgainAtRowSeven) {
  EXPECT_FALSE(Run({"maybe", kKeyEnter, "q"}));
  EXPECT_EQ(Row(7), kFirstPrompt + "qaybe");  // printed over the old prompt and answer
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(screen().Row(), 7);
}

TEST_F(RemoverScreenTest, RemovalRunsOnWhiteOnBlue) {
  EXPECT_TRUE(Run(Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes, kYes, kYes})));
  std::vector<std::string> rows = ScreenRows();
  // The range below reaches five rows in, which would run past the end of a shorter list.
  ASSERT_GE(rows.size(), 5u);
  // Windows exists in this tree, so the first MD complains. Echo off still shows behind its
  // prompt, because echoing is on until that line has run; the DEL of C:\Backups then asks its
  // question.
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5),
            (std::vector<std::string>{"Unable to create directory", "", "C:\\KELVANE\\ZORB>Echo off",
                                      "All files in directory will be deleted!", "Are you sure (Y/N)? y"}));
  ExpectAllCells(dos::Attribute(15, 1));
}

// A C:\Backups that leads out of the drive: the batch file's deletes there are refused.
TEST_F(RemoverScreenTest, LinkOutOfTheDriveKeepsItsFiles) {
  MakeOutside({"precious.txt = P", "sub/more.txt = M"});
  const std::vector<std::string> outside = OutsideTree();
  // Skips the two Backups files at the head of kInstalled, so that the name is free for the link
  // added next.
  std::vector<std::string> tree(kInstalled.begin() + 2, kInstalled.end());
  tree.push_back("Backups -> ../outside");
  // Two answers and not three: the DEL refused for C:\Backups asks nothing, so they go to the game
  // folder and the Start Menu folder.
  EXPECT_TRUE(Run(Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes, kYes}), tree));
  EXPECT_EQ(OutsideTree(), outside);
  // is_symlink looks at the link itself and not at its target, so this shows that RD has left the
  // link in place.
  EXPECT_TRUE(std::filesystem::is_symlink(DrivePath() / "Backups"));
  EXPECT_TRUE(machine().keys.Empty());
}

// A drive C: as make play stages it, with a game played and a pack backed up: the game folder
// goes whole, the packs stay, and nothing beside the drive is touched.
TEST_F(RemoverScreenTest, AStagedDriveLosesTheGameAndKeepsThePacks) {
  MakeOutside({"elsewhere.txt = E"});
  const std::vector<std::string> outside = OutsideTree();
  // There is no Windows folder, so the MD lines have to make it, and the Start Menu DEL has
  // nothing to ask about. The two answers below go to C:\Backups and C:\Kelvane\Zorb.
  std::vector<std::string> staged = {
      "Backups/Mine/001LEV.DAT = M1", "Backups/Mine/002LEV.DAT = M2", "Backups/ZVMain/001LEV.DAT = L1",
      "Backups/ZVMain/002LEV.DAT = L2", "Kelvane/Zorb/001LEV.DAT [H] = L1", "Kelvane/Zorb/002LEV.DAT [H] = M2",
      "Kelvane/Zorb/File-A = Ann", "Kelvane/Zorb/MEADOW.MUS = T", "Kelvane/Zorb/Settings.CFG = S",
      "Kelvane/Zorb/TEMP.DAT = 3", "Kelvane/Zorb/world = W", "Kelvane/Zorb/zorb = Z", "Kelvane/Zorb/zorb.sfx = F"};
  EXPECT_TRUE(Run(Keys({{"y", kKeyEnter, "y", kKeyEnter, "x"}, kYes, kYes}), staged));
  // RD cannot remove Backups while folders remain in it, and Kelvane stays because the batch file
  // removes just the Zorb folder below it.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Backups/", "Backups/Mine/", "Backups/Mine/001LEV.DAT = M1", "Backups/Mine/002LEV.DAT = M2",
                                              "Backups/ZVMain/", "Backups/ZVMain/001LEV.DAT = L1", "Backups/ZVMain/002LEV.DAT = L2",
                                              "Kelvane/", "Windows/", "Windows/Temp/", "Windows/Temp/Remove.BAT = " + kBatch}));
  EXPECT_EQ(OutsideTree(), outside);
  EXPECT_TRUE(machine().keys.Empty());
}

}  // namespace
}  // namespace zv::test

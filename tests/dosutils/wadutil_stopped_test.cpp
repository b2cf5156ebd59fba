// A wadutil stopped between its "Attrib -h" and its "Attrib +h" leaves the level files shown:
// the next start hides them again (before its title, with nothing on the screen), and so does
// the launcher's call for its game folder. A wadutil still running keeps its levels as they are.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/dos/shown_files.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/dosutils/drive_fixture.h"
#include "tests/dosutils/utility_keys.h"
#include "tests/support/case_name.h"
#include "tools/wadutil/wadutil.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const std::string kGame = "Kelvane/Zorb";
const std::vector<std::string> kHidden = {"Backups/", "Kelvane/", "Kelvane/Zorb/", "Kelvane/Zorb/001LEV.DAT [H] = L1",
                                          "Kelvane/Zorb/002LEV.DAT [H] = L2", "Kelvane/Zorb/TEMP.DAT = T"};
const std::vector<std::string> kShown = {"Backups/", "Kelvane/", "Kelvane/Zorb/", "Kelvane/Zorb/001LEV.DAT = L1",
                                         "Kelvane/Zorb/002LEV.DAT = L2", "Kelvane/Zorb/TEMP.DAT = T"};

std::vector<std::string> Plus(std::vector<std::string> tree, const std::vector<std::string>& more) {
  tree.insert(tree.end(), more.begin(), more.end());
  std::sort(tree.begin(), tree.end());
  return tree;
}

// Runs the real commands, and dies of SIGKILL as soon as the levels are shown.
class KilledAfterShowing : public RecordingShell {
 public:
  using RecordingShell::RecordingShell;
  void Run(std::string_view line) override {
    RecordingShell::Run(line);
    if (line == "Attrib -h *lev.dat") ::raise(SIGKILL);
  }
};

// A process number that names no process now: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

std::vector<std::string> NotesIn(const fs::path& folder) {
  std::vector<std::string> notes;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(dos::kShownFilesNotePrefix)) notes.push_back(name);
  }
  return notes;
}

class WadutilKilledMidway : public DriveTest, public ::testing::WithParamInterface<StoreCase> {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    store = GetParam().store;
    Make(kHidden);
  }
};

TEST_P(WadutilKilledMidway, NextStartHidesTheLevelsAgain) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KilledAfterShowing shell(Shell(kGame));
    PushKeys({dos::kKeyEnter, "Pack1", dos::kKeyEnter, "x"});
    RunUntilKeysRunOut([&] { RunWadutil(machine(), shell); });
    ::_exit(0);  // not reached: the kill comes first
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ran past the kill";
  ASSERT_EQ(Tree(), Plus(kShown, {"Backups/Pack1/"})) << "the kill leaves the levels shown";
  ASSERT_EQ(NotesIn(DrivePath() / kGame).size(), 1u);

  RecordingShell shell(Shell(kGame));
  PushKeys({"q"});  // an ignored key: the menu waits for the next
  EXPECT_FALSE(RunUntilKeysRunOut([&] { RunWadutil(machine(), shell); }));
  EXPECT_EQ(Tree(), Plus(kHidden, {"Backups/Pack1/"}));
  EXPECT_TRUE(NotesIn(DrivePath() / kGame).empty());
  EXPECT_EQ(shell.commands, std::vector<std::string>{"(hide what was left shown)"}) << "no DOS line is run for it";
  EXPECT_EQ(Row(2), std::string(27, ' ') + "* Zorbs Voyra WAD Utility *") << "the title as ever";
}

INSTANTIATE_TEST_SUITE_P(Stores, WadutilKilledMidway, ::testing::ValuesIn(kHiddenStores), ByName());

// A note found at the start, as a stopped program or someone else left it.
enum class NoteOf { Nobody, EndedProcess, ThisProcess, RunningProcess };

struct LeftShownCase {
  const char* why;
  NoteOf note;
  std::string pattern;
  std::vector<std::string> after;
  bool noteStays;
};

void PrintTo(const LeftShownCase& c, std::ostream* os) { *os << c.why; }

const LeftShownCase kLeftShown[] = {
    {"a note of a process gone hides the levels again", NoteOf::EndedProcess, "*lev.dat", kHidden, false},
    {"a note of an earlier run in this process hides them too", NoteOf::ThisProcess, "*lev.dat", kHidden, false},
    {"a note of a wadutil still running is left to it", NoteOf::RunningProcess, "*lev.dat", kShown, true},
    {"levels shown with no note stay shown", NoteOf::Nobody, "", kShown, false},
    {"a note hides only what its pattern matches", NoteOf::EndedProcess, "001*.dat",
     {"Backups/", "Kelvane/", "Kelvane/Zorb/", "Kelvane/Zorb/001LEV.DAT [H] = L1", "Kelvane/Zorb/002LEV.DAT = L2",
      "Kelvane/Zorb/TEMP.DAT = T"},
     false},
    {"a note naming a path out of its folder hides nothing", NoteOf::EndedProcess, "..\\..\\Backups\\*.*", kShown, false},
};

class LevelsLeftShown : public DriveTest, public ::testing::WithParamInterface<LeftShownCase> {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    Make(kShown);
    Make({"Backups/old.txt = O"});
    const LeftShownCase& c = GetParam();
    pid_t pid = 0;
    switch (c.note) {
      case NoteOf::Nobody: return;
      case NoteOf::EndedProcess: pid = EndedProcess(); break;
      case NoteOf::ThisProcess: pid = ::getpid(); break;
      case NoteOf::RunningProcess: pid = ::getppid(); break;
    }
    std::ofstream(DrivePath() / kGame / (std::string(dos::kShownFilesNotePrefix) + std::to_string(pid))) << c.pattern;
  }
  std::vector<std::string> Expected() const {
    return Plus(GetParam().after, {"Backups/old.txt = O"});
  }
};

TEST_P(LevelsLeftShown, AtWadutilsStart) {
  RecordingShell shell(Shell(kGame));
  PushKeys({"q"});
  EXPECT_FALSE(RunUntilKeysRunOut([&] { RunWadutil(machine(), shell); }));
  EXPECT_EQ(Tree(), Expected());
  EXPECT_EQ(NotesIn(DrivePath() / kGame).size(), GetParam().noteStays ? 1u : 0u);
}

TEST_P(LevelsLeftShown, AtTheLaunchersCallForItsGameFolder) {
  dos::HideFilesLeftShown(DrivePath() / kGame);
  EXPECT_EQ(Tree(), Expected());
  EXPECT_EQ(NotesIn(DrivePath() / kGame).size(), GetParam().noteStays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelsLeftShown, ::testing::ValuesIn(kLeftShown), ByWhy());

}  // namespace
}  // namespace zv::test

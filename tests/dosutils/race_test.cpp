// What lies in the drive or changes under a command cannot lead it out of the drive or stop
// it: a folder swapped for a link while DEL asks, a pipe where a level file should be, a
// folder exchanged with a link over and over while COPY and ATTRIB run, a huge sparse file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/keyboard/key_buffer.h"
#include "tests/dosutils/drive_fixture.h"
#include "tests/dosutils/run_on_drive.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// A machine whose keyboard, the first time a command waits for a key, lets the test change
// the drive and then type the answer: a swap at exactly that moment, every run.
class AnswerHost : public dos::VirtualHost {
 public:
  std::function<void()> whileWaiting;
  void AfterPoll(bool gotKey) override {
    if (!gotKey && whileWaiting) {
      auto action = std::move(whileWaiting);
      whileWaiting = nullptr;
      action();
      return;
    }
    VirtualHost::AfterPoll(gotKey);
  }
};

class RaceTest : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    attached.emplace(machine(), answers_, sound->fm(), sound->speaker());
  }
  // When DEL asks, `swap` runs and "y" Enter is typed.
  void AnswerYesAfter(std::function<void()> swap) {
    answers_.whileWaiting = [this, swap = std::move(swap)] {
      swap();
      Type("y");
      Press(dos::kKeyEnter);
    };
  }

 private:
  AnswerHost answers_;
};

struct PromptSwapCase {
  const char* name;
  // Done while "Are you sure (Y/N)?" waits: C:\Backups is no longer the folder DEL listed.
  void (*swap)(const fs::path& drive, const fs::path& outside);
};

const PromptSwapCase kPromptSwaps[] = {
    {"folder_set_aside_for_a_link_out",
     [](const fs::path& drive, const fs::path&) {
       fs::rename(drive / "Backups", drive / "Backups.old");
       fs::create_symlink("../outside", drive / "Backups");
     }},
    // The folder DEL opened is now outside the drive: deleting in it would delete outside.
    {"folder_moved_out_for_a_link_out",
     [](const fs::path& drive, const fs::path& outside) {
       fs::rename(drive / "Backups", outside / "moved");
       fs::create_symlink("../outside", drive / "Backups");
     }},
};

void PrintTo(const PromptSwapCase& c, std::ostream* os) { *os << c.name; }

class PromptSwapTest : public RaceTest, public ::testing::WithParamInterface<PromptSwapCase> {};

TEST_P(PromptSwapTest, DelDeletesNothingOutside) {
  Make({"Backups/001LEV.DAT = P1", "Backups/002LEV.DAT = P2"});
  MakeOutside({"taxes-2025.pdf = T", "notes.txt = N"});
  AnswerYesAfter([this] { GetParam().swap(DrivePath(), OutsidePath()); });
  const std::vector<std::string> before = OutsideTree();
  Shell().Run("Del C:\\Backups\\*.*");
  std::vector<std::string> outside = OutsideTree();
  std::erase_if(outside, [](const std::string& entry) { return entry.rfind("moved", 0) == 0; });
  EXPECT_EQ(outside, before);
  if (fs::exists(OutsidePath() / "moved")) {
    EXPECT_TRUE(fs::exists(OutsidePath() / "moved/001LEV.DAT"));
    EXPECT_TRUE(fs::exists(OutsidePath() / "moved/002LEV.DAT"));
  }
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"All files in directory will be deleted!", "Are you sure (Y/N)? y", "Access denied"}));
}

INSTANTIATE_TEST_SUITE_P(Swaps, PromptSwapTest, ::testing::ValuesIn(kPromptSwaps), zv::test::ByName());

// The answer still deletes the files of the folder the path names when it is given.
TEST_F(RaceTest, DelAfterTheAnswerDeletesWhatThePathNamesThen) {
  Make({"Backups/001LEV.DAT = P1", "Other/003LEV.DAT = O3"});
  AnswerYesAfter([this] {
    fs::rename(DrivePath() / "Backups", DrivePath() / "Backups.old");
    fs::rename(DrivePath() / "Other", DrivePath() / "Backups");
  });
  Shell().Run("Del C:\\Backups\\*.*");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Backups.old/", "Backups.old/001LEV.DAT = P1", "Backups/"}));
}

// A pipe among the level files: it used to hold COPY, so that the destination could be
// swapped for a link out of the drive before the copies were written. Now COPY names it and
// goes on without opening it; the writer below swaps the moment anyone reads the pipe.
TEST_F(RaceTest, PipeAmongTheLevelsIsSkippedAndHoldsNothing) {
  Make({"Backups/ZVMain/001LEV.DAT = M1", "Kelvane/Zorb/001LEV.DAT = L1"});
  MakeOutside({"victims/"});
  const fs::path pipe = DrivePath() / "Backups/ZVMain/000LEV.DAT";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<std::string> before = OutsideTree();
  std::atomic<bool> copyOver{false};
  std::thread writer([&] {
    while (!copyOver) {
      int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // succeeds once the copy reads it
      if (fd >= 0) {
        fs::rename(DrivePath() / "Kelvane/Zorb", DrivePath() / "Kelvane/Zorb.real");
        fs::create_symlink("../../outside/victims", DrivePath() / "Kelvane/Zorb");
        static_cast<void>(::write(fd, "EVIL", 4));
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  dos::CommandInterpreter& shell = Shell("Backups/ZVMain");
  shell.Run("Copy *Lev.DAT C:\\Kelvane\\Zorb");
  copyOver = true;
  writer.join();
  EXPECT_EQ(OutsideTree(), before);
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"000LEV.DAT", "File cannot be copied - 000LEV.DAT", "001LEV.DAT",
                                                    "        1 file(s) copied"}));
  EXPECT_FALSE(fs::is_symlink(DrivePath() / "Kelvane/Zorb"));
}

// Other commands meet a pipe too: none of them waits on it.
struct PipeCase {
  const char* name;
  std::string pipe;  // made in the drive
  std::string start;
  std::vector<std::string> commands;
  std::vector<std::string> screen;
};

const PipeCase kPipeCases[] = {
    {"copy_one_pipe", "Kelvane/Zorb/001LEV.DAT", "Kelvane/Zorb", {"Copy 001LEV.DAT C:\\Backups"},
     {"File cannot be copied - 001LEV.DAT", "        0 file(s) copied"}},
    {"batch_file_pipe", "Windows/Temp/Remove.BAT", "", {"C:\\Windows\\Temp\\Remove"}, {"Bad command or file name"}},
    {"hide_and_show_pipe", "Kelvane/Zorb/001LEV.DAT", "Kelvane/Zorb", {"Attrib +h *lev.dat", "Attrib -h *lev.dat", "Attrib *lev.dat"},
     {"           C:\\KELVANE\\ZORB\\001LEV.DAT"}},
    {"hidden_record_pipe", "Kelvane/Zorb/.zorb-dos-hidden", "Kelvane/Zorb", {"Attrib *.*"}, {"File not found - *.*"}},
};

void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

class PipeTest : public RaceTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeTest, NeverWaitsOnAPipe) {
  const PipeCase& c = GetParam();
  Make({"Backups/", "Windows/Temp/", "Kelvane/Zorb/"});
  ASSERT_EQ(::mkfifo((DrivePath() / c.pipe).c_str(), 0600), 0);
  dos::CommandInterpreter& shell = Shell(c.start);
  for (const std::string& command : c.commands) shell.Run(command);
  EXPECT_EQ(ScreenRows(), c.screen);
  EXPECT_FALSE(fs::exists(DrivePath() / "Backups/001LEV.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Pipes, PipeTest, ::testing::ValuesIn(kPipeCases), zv::test::ByName());

// A 64 GB level file that is nearly all hole is copied a piece at a time, never read whole
// into memory, and the copy keeps its holes.
TEST_F(RaceTest, HugeSparseFileIsStreamedWithItsHoles) {
  constexpr off_t kHugeBytes = off_t{64} << 30;
  Make({"Backups/", "Kelvane/Zorb/TEMP.DAT = T"});
  const fs::path huge = DrivePath() / "Kelvane/Zorb/001LEV.DAT";
  {
    int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "L1", 2, 0), 2);
    ASSERT_EQ(::pwrite(fd, "END", 3, kHugeBytes - 3), 3);
    const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
    ::close(fd);
    // A file system that shows no holes would have the copy write 64 GB.
    if (hole <= 0 || hole >= kHugeBytes - 3) GTEST_SKIP() << "this file system shows no holes";
  }
  Shell("Kelvane/Zorb").Run("Copy *lev.dat C:\\Backups");
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"001LEV.DAT", "        1 file(s) copied"}));
  const fs::path copy = DrivePath() / "Backups/001LEV.DAT";
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, kHugeBytes);
  EXPECT_LT(info.st_blocks * 512, off_t{16} << 20);  // the holes were not written out
  int fd = ::open(copy.c_str(), O_RDONLY);
  char head[2] = {}, tail[3] = {};
  EXPECT_EQ(::pread(fd, head, 2, 0), 2);
  EXPECT_EQ(::pread(fd, tail, 3, kHugeBytes - 3), 3);
  ::close(fd);
  EXPECT_EQ(std::string(head, 2), "L1");
  EXPECT_EQ(std::string(tail, 3), "END");
}

// C:\Kelvane\Zorb exchanged with a link to a folder outside, back and forth, as fast as the
// machine allows, while COPY writes 40 files into it and ATTRIB hides them: a command finds the
// folder or refuses the link, and never writes or hides a file through it.
TEST_F(RaceTest, FolderExchangedWithALinkNeverLetsAnythingOut) {
  constexpr int kFiles = 40;
  constexpr int kRounds = 60;
  std::vector<std::string> pack, victims;
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03dLEV.DAT", i);
    pack.push_back(std::string("Backups/ZVMain/") + name + " = PACK");
    victims.push_back(std::string("victims/") + name + " = MINE");
  }
  pack.push_back("Kelvane/Zorb/");
  pack.push_back("Kelvane/Swap -> ../../outside/victims");
  Make(pack);
  MakeOutside(victims);
  const std::vector<std::string> before = OutsideTree();
  const fs::path a = DrivePath() / "Kelvane/Zorb", b = DrivePath() / "Kelvane/Swap";
  std::atomic<bool> over{false};
  std::atomic<long> exchanges{0};
  std::thread swapper([&] {
    while (!over) {
      if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++exchanges;
    }
  });
  dos::CommandInterpreter& shell = Shell("Backups/ZVMain");
  for (int round = 0; round < kRounds; ++round) {
    shell.Run("Copy *Lev.DAT C:\\Kelvane\\Zorb");
    shell.Run("Attrib +h C:\\Kelvane\\Zorb\\*.*");
    shell.Run("Attrib -h C:\\Kelvane\\Swap\\*.*");
  }
  over = true;
  swapper.join();
  EXPECT_GT(exchanges.load(), 0);
  EXPECT_EQ(OutsideTree(), before);
}

// ATTRIB +H on a file held open while it is marked: the mark is its extended attribute, as
// the game installs it, not a record beside it.
TEST(HiddenAttributeTest, MarkLandsOnTheFileItself) {
  GameFolderFixture folder;
  folder.Write("001LEV.DAT", "L1");
  RunOnDrive(folder.path(), "", {"Attrib +h 001LEV.DAT"}, "");
  char value[4] = {};
  EXPECT_EQ(::lgetxattr((folder.path() / "001LEV.DAT").c_str(), "user.dos.hidden", value, sizeof value), 1);
  EXPECT_EQ(value[0], '1');
  EXPECT_FALSE(folder.Exists(".zorb-dos-hidden"));
  RunOnDrive(folder.path(), "", {"Attrib -h 001LEV.DAT"}, "");
  EXPECT_LT(::lgetxattr((folder.path() / "001LEV.DAT").c_str(), "user.dos.hidden", value, sizeof value), 0);
}

// The entry the fuzz targets use: a DEL that asks ends when the keys run out, having deleted
// nothing; answered, it deletes.
TEST(RunOnDriveTest, AnswersComeFromTheTypedKeys) {
  GameFolderFixture folder;
  fs::create_directories(folder.path() / "Backups");
  folder.Write("Backups/001LEV.DAT", "P1");
  DriveRun unanswered = RunOnDrive(folder.path(), "Backups", {"Del *.*"}, "");
  EXPECT_TRUE(unanswered.ranOutOfKeys);
  EXPECT_TRUE(folder.Exists("Backups/001LEV.DAT"));
  DriveRun answered = RunOnDrive(folder.path(), "Backups", {"Del *.*", "Copy x.DAT C:\\"}, "y\r");
  EXPECT_FALSE(answered.ranOutOfKeys);
  EXPECT_EQ(answered.screen, (std::vector<std::string>{"All files in directory will be deleted!", "Are you sure (Y/N)? y",
                                                       "File not found - x.DAT", "        0 file(s) copied"}));
  EXPECT_FALSE(folder.Exists("Backups/001LEV.DAT"));
}

}  // namespace
}  // namespace zv::test

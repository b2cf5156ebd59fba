// The programs on a real terminal when something goes wrong: a fault nobody foresaw ends the
// program with its own status and one line, and a runner that dies holding the terminal raw
// leaves the launcher's terminal as the launcher found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "startup/fault_exit.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

void ExpectSameModes(const termios& after, const termios& before, const char* why) {
  EXPECT_EQ(after.c_lflag, before.c_lflag) << why;
  EXPECT_EQ(after.c_iflag, before.c_iflag) << why;
  EXPECT_EQ(after.c_oflag, before.c_oflag) << why;
}

TEST(ProgramExit, AFaultNobodyForesawEndsWithItsOwnStatusAndOneLine) {
  PtyTerminal pty;
  const termios before = pty.Modes();
  GameFolderFixture folder;
  const fs::path gone = folder.path() / "gone";
  fs::create_directory(gone);
  ProgramStart start;
  start.args = {"/ZVR"};
  start.removeDir = true;
  ProgramOnPty world(pty, "world", gone, start);  // its folder removed under it
  ASSERT_TRUE(world.Ended());
  EXPECT_EQ(world.Status(), kUnforeseenFaultStatus) << "not an abort";
  const std::string report = world.Stderr();
  EXPECT_EQ(report.rfind("world: ", 0), 0u) << report;
  EXPECT_NE(report.find("current path"), std::string::npos) << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;
  ExpectTerminalGivenBack(pty, before);
}

// Under a file size limit (ulimit -f) the runner plays on, and the write that would pass it is
// reported by the file's name and its fault, with the terminal given back and the old file kept.
TEST(ProgramExit, AWriteOverTheFileSizeLimitIsReportedByName) {
  PtyTerminal pty;
  const termios before = pty.Modes();
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  const std::string handOff = folder.Read("TEMP.DAT");
  ProgramStart start;
  start.args = {"/ZVR"};
  start.inChild = [] {
    const rlimit small = {16, 16};  // bytes: less than TEMP.DAT
    ::setrlimit(RLIMIT_FSIZE, &small);
  };
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Time:")) << world.Stderr();
  pty.Type("\x1b");  // the pause dialog: "Yes" ends the level, which writes TEMP.DAT
  ASSERT_TRUE(world.ShowsSoon("Paused")) << world.Stderr();
  pty.Type("\x1b[C\r");
  ASSERT_TRUE(world.Ended());
  EXPECT_EQ(world.Status(), 1) << "a data file's fault, not SIGXFSZ";
  EXPECT_EQ(world.Stderr(), "world: TEMP.DAT: write error: File too large\n");
  EXPECT_EQ(folder.Read("TEMP.DAT"), handOff);
  ExpectTerminalGivenBack(pty, before);
}

TEST(ProgramExit, TheLauncherGivesBackItsStartModeAfterARunnerDiedRaw) {
  PtyTerminal pty;
  const termios before = pty.Modes();
  GameFolderFixture folder;
  folder.Write("world", "#!/bin/sh\nstty raw -echo\nkill -9 $$\n");  // dies holding the terminal raw
  fs::permissions(folder.path() / "world", fs::perms::owner_all);
  ProgramOnPty zorb(pty, "zorb", folder.path());
  ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("New Game"); })) << zorb.Stderr();
  pty.Type("\r");  // New Game: the runner starts, and dies
  ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("Something went wrong"); })) << zorb.Stderr();
  pty.Type(" ");
  ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("Main Menu"); }));
  pty.Type("\x1b");  // Esc: quit
  ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("Quit the game? (Y/N)"); }));
  pty.Type("y");
  ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("World 1 is not saved"); }));
  pty.Type("\x1b[B\r");  // Leave it unsaved
  ASSERT_TRUE(zorb.Ended());
  EXPECT_EQ(zorb.Status(), 0) << zorb.Stderr();
  ExpectSameModes(pty.Modes(), before, "the mode of the launcher's start, not the dead runner's");
}

TEST(ProgramExit, ATerminalMadeSmallerIsWaitedForAndTheGameGoesOn) {
  struct Case {
    const char* why;
    bool byTheRunner;  // made smaller during the level, else at the launcher's menu
  };
  for (const Case& c : {Case{"made smaller during the level", true}, Case{"made smaller at the menu", false}}) {
    PtyTerminal pty;
    GameFolderFixture folder;
    // A level won, noting that it ran.
    folder.Write("world", std::string("#!/bin/sh\n") + (c.byTheRunner ? "stty cols 79 rows 24\n" : "") +
                              "echo ran > ran.txt\n"
                              "printf ' 3 \\r\\n 2 \\r\\n 0 \\r\\n 1 \\r\\n 1 \\r\\n 1 \\r\\n 1 \\r\\n' > TEMP.DAT\n");
    fs::permissions(folder.path() / "world", fs::perms::owner_all);
    ProgramOnPty zorb(pty, "zorb", folder.path());
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("New Game"); })) << zorb.Stderr();
    if (!c.byTheRunner) pty.Resize(79, 24);
    pty.Type("\r");
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("the terminal is 79x24; the game needs at least 80x25"); }))
        << c.why << ": status " << zorb.Status() << ": " << zorb.Stderr();
    EXPECT_EQ(zorb.Status(), -1) << c.why << ": still running, the game kept";
    EXPECT_EQ(folder.Exists("ran.txt"), c.byTheRunner) << c.why;
    pty.Resize(80, 25);
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("World 1 cleared!"); })) << c.why << ": " << zorb.Stderr();
    pty.Type("\x1b");
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("Main Menu"); })) << c.why;
    pty.Type("\x1b");
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("Quit the game? (Y/N)"); })) << c.why;
    pty.Type("y");
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("World 2 is not saved"); })) << c.why;
    pty.Type("\x1b[B\r");  // Leave it unsaved
    ASSERT_TRUE(zorb.Ended()) << c.why;
    EXPECT_EQ(zorb.Status(), 0) << c.why << ": " << zorb.Stderr();
  }
}

}  // namespace
}  // namespace zv::test

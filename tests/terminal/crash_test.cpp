// A crash while a program holds the terminal: the terminal comes back as it was before the
// program took it, one line on stderr says what happened, and the program still ends by the
// signal's own default action (so a core is made where cores are kept).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

struct CrashCase {
  const char* name;
  const char* how;  // crash_on_terminal's argument
  int signal;
  const char* said;
  bool drawing = false;  // as the level editor draws, the mouse reported
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }
const CrashCase kCrashes[] = {
    {"segmentation_fault", "segv", SIGSEGV, "SIGSEGV, an invalid memory access"},
    {"abort", "abort", SIGABRT, "SIGABRT, an abort"},
    {"bus_error", "bus", SIGBUS, "SIGBUS, a bus error"},
    {"arithmetic_fault", "fpe", SIGFPE, "SIGFPE, an arithmetic fault"},
    {"illegal_instruction", "ill", SIGILL, "SIGILL, an illegal instruction"},
    {"segmentation_fault_while_drawing", "segv", SIGSEGV, "SIGSEGV, an invalid memory access", true},
};

class CrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashTest, GivesTheTerminalBackAndStillDiesOfTheSignal) {
  const CrashCase& crash = GetParam();
  PtyTerminal pty;
  const termios before = pty.Modes();
  GameFolderFixture folder;
  ProgramStart start;
  start.args = {crash.how};
  if (crash.drawing) start.args.push_back("drawing");
  // The sanitizers' own reports would take these signals over in their builds.
  start.env = {"ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"};
  start.inChild = [] {
    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
  };
  ProgramOnPty program(pty, ZV_CRASH_ON_TERMINAL, folder.path(), start);
  ASSERT_TRUE(program.ShowsSoon("Playing until a key")) << program.Stderr();
  ASSERT_TRUE(pty.OnAlternateScreen());
  ASSERT_FALSE(pty.CursorVisible());
  ASSERT_EQ(pty.Modes().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw while it plays";
  if (crash.drawing) {
    // the mouse is asked for at the first read of keys
    ASSERT_TRUE(program.Until([&] { return pty.ReportsMouse(); }));
  }

  pty.Type(" ");
  ASSERT_TRUE(program.Ended());
  const int status = *program.WaitStatus();
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << program.Status();
  EXPECT_EQ(WTERMSIG(status), crash.signal);
  ExpectTerminalGivenBack(pty, before);
  EXPECT_EQ(program.Stderr(),
            std::string("crash_on_terminal: crashed (") + crash.said + "); the terminal was put back as it was\n");
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashTest, ::testing::ValuesIn(kCrashes), ByName());

}  // namespace
}  // namespace zv::test

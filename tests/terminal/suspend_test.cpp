// The runner under a shell's job control, as in a terminal window: Ctrl+Z gives the terminal
// back to the shell and stops the job; continued (fg), the game takes the terminal up again
// in its pause dialog. A job stopped from outside (SIGSTOP) takes the terminal up again too,
// whatever the shell did with it meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

// A shell's part, as small as it goes: it leads the terminal's session, starts `world` as a
// job of its own in the foreground, and when the job stops takes the terminal back and says
// so; told to, it gives the job the terminal again and continues it.
class JobShell {
 public:
  JobShell(PtyTerminal& pty, const std::filesystem::path& dir) : pty_(pty) {
    int report[2];
    int control[2];
    if (::pipe(report) != 0 || ::pipe(control) != 0) throw std::runtime_error("pipe");
    shell_ = ::fork();
    if (shell_ == 0) {
      ::close(report[0]);
      ::close(control[1]);
      RunShell(pty.ProgramFd(), dir, report[1], control[0]);
    }
    ::close(report[1]);
    ::close(control[0]);
    report_ = report[0];
    control_ = control[1];
    if (::read(report_, &job_, sizeof job_) != sizeof job_) throw std::runtime_error("the shell started no job");
  }
  ~JobShell() {
    ::kill(-shell_, SIGKILL);
    ::kill(shell_, SIGKILL);
    ::waitpid(shell_, nullptr, 0);
    ::close(report_);
    ::close(control_);
  }

  pid_t Job() const { return job_; }
  // Reads the terminal until the shell says `what` ('S': the job stopped; 'E': it ended);
  // false after 20 s.
  bool AwaitReport(char what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pty_.TakeArrived(10);
      pollfd ready{report_, POLLIN, 0};
      if (::poll(&ready, 1, 10) == 1) {
        char got = 0;
        if (::read(report_, &got, 1) != 1) return false;
        if (got == what) {
          // What the job wrote before the report is in the pty by now: the emulator takes it
          // all in before the test looks at the screen.
          pty_.TakeArrived(0);
          return true;
        }
      }
    }
    return false;
  }
  void ContinueJob() {
    const char go = 'C';
    if (::write(control_, &go, 1) != 1) throw std::runtime_error("cannot tell the shell");
  }
  bool ShowsSoon(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pty_.TakeArrived(20);
      for (int row = 1; row <= pty_.Rows(); ++row) {
        if (pty_.Row(row).find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

 private:
  [[noreturn]] static void RunShell(int tty, const std::filesystem::path& dir, int report, int control) {
    ::setsid();
    ::ioctl(tty, TIOCSCTTY, 0);
    ::signal(SIGTTOU, SIG_IGN);  // as shells do: it hands the terminal to and fro
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      ::tcsetpgrp(tty, ::getpid());
      ::signal(SIGTTOU, SIG_DFL);
      ::dup2(tty, 0);
      ::dup2(tty, 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      const std::string program = std::string(ZV_BUILD_DIR) + "/programs/world";
      std::vector<std::string> env = {"TERM=xterm-256color", "ZORB_DISPLAY=terminal", "LANG=C.UTF-8",
                                      "SDL_AUDIODRIVER=dummy", "PATH=/usr/bin:/bin"};
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      ::execle(program.c_str(), program.c_str(), "/ZVR", static_cast<char*>(nullptr), envp.data());
      ::_exit(127);
    }
    ::setpgid(job, job);
    if (::write(report, &job, sizeof job) != sizeof job) ::_exit(1);
    for (;;) {
      int status = 0;
      if (::waitpid(job, &status, WUNTRACED) != job) ::_exit(1);
      if (WIFSTOPPED(status)) {
        ::tcsetpgrp(tty, ::getpgrp());
        const char stopped = 'S';
        if (::write(report, &stopped, 1) != 1) ::_exit(1);
        char go = 0;
        if (::read(control, &go, 1) != 1) ::_exit(1);
        ::tcsetpgrp(tty, job);
        ::kill(-job, SIGCONT);
        continue;
      }
      const char ended = 'E';
      if (::write(report, &ended, 1) != 1) ::_exit(1);
      ::_exit(0);
    }
  }

  PtyTerminal& pty_;
  pid_t shell_ = -1;
  pid_t job_ = -1;
  int report_ = -1;
  int control_ = -1;
};

bool Raw(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

class Suspend : public ::testing::Test {
 protected:
  void SetUp() override {
    before = pty.Modes();
    folder.CopyFixture("basic");
    shell.emplace(pty, folder.path());
    ASSERT_TRUE(shell->ShowsSoon("Time:"));
    ASSERT_TRUE(Raw(pty.Modes()));
  }
  PtyTerminal pty;
  termios before{};
  GameFolderFixture folder;
  std::optional<JobShell> shell;
};

TEST_F(Suspend, CtrlZGivesTheTerminalBackAndFgComesBackPaused) {

  pty.Type("\x1a");  // Ctrl+Z
  ASSERT_TRUE(shell->AwaitReport('S')) << "the job stopped";
  ExpectTerminalGivenBack(pty, before, "while suspended");

  shell->ContinueJob();  // fg
  ASSERT_TRUE(shell->ShowsSoon("Paused"));
  EXPECT_TRUE(Raw(pty.Modes()));
  EXPECT_TRUE(pty.OnAlternateScreen());
  EXPECT_FALSE(pty.CursorVisible());
}

TEST_F(Suspend, AJobStoppedFromOutsideTakesTheTerminalUpAgainWhenContinued) {

  ::kill(shell->Job(), SIGSTOP);
  ASSERT_TRUE(shell->AwaitReport('S'));
  // The shell takes the terminal meanwhile: its own mode, its own screen, its own words.
  ASSERT_EQ(::tcsetattr(pty.ProgramFd(), TCSANOW, &before), 0);
  const std::string shellWords = "\x1b[?1049l\x1b[?25h[1]+  Stopped  world /ZVR\r\n$ fg\r\n";
  ASSERT_EQ(::write(pty.ProgramFd(), shellWords.data(), shellWords.size()), static_cast<ssize_t>(shellWords.size()));
  pty.TakeArrived(100);
  ASSERT_FALSE(pty.OnAlternateScreen());

  shell->ContinueJob();
  ASSERT_TRUE(shell->ShowsSoon("Time:"));
  EXPECT_TRUE(Raw(pty.Modes())) << "the game's mode again";
  EXPECT_TRUE(pty.OnAlternateScreen());
  EXPECT_FALSE(pty.CursorVisible());
}

}  // namespace
}  // namespace zv::test

// The programs on a real terminal when something goes wrong: a fault nobody foresaw ends the
// program with its own status and one line, and a runner that dies holding the terminal raw
// leaves the launcher's terminal as the launcher found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "programs/fault_exit.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// A program of the build started on the pty as its controlling terminal, in `dir` (removed
// once the program is in it when `removeDir`); stderr goes to a pipe of its own.
class ProgramOnPty {
 public:
  ProgramOnPty(PtyTerminal& pty, const std::string& program, const std::vector<std::string>& args,
               const fs::path& dir, bool removeDir)
      : pty_(pty) {
    std::vector<std::string> words = {std::string(ZV_BUILD_DIR "/programs/") + program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"TERM=xterm-256color", "ZORB_DISPLAY=terminal", "PATH=/usr/bin:/bin",
                                    "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(pty.ProgramFd(), TIOCSCTTY, 0);
      ::dup2(pty.ProgramFd(), 0);
      ::dup2(pty.ProgramFd(), 1);
      ::dup2(errPipe[1], 2);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      if (removeDir && ::rmdir(dir.c_str()) != 0) ::_exit(126);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(errPipe[1]);
    err_ = errPipe[0];
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(err_);
  }

  // Reads the terminal until `done` holds or the program ends; false after 20 s.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pty_.TakeArrived(20);
      if (done()) return true;
      int status = 0;
      if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
      if (status_) {
        pty_.TakeArrived(0);
        return done();
      }
    }
    return false;
  }
  bool Shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (pty_.Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The exit status, or 128 + the signal that ended it; -1 while it runs.
  int Status() const {
    if (!status_) return -1;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
  }
  bool Ended() {
    return Until([&] { return status_.has_value(); });
  }
  std::string Stderr() const {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(err_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

 private:
  PtyTerminal& pty_;
  pid_t pid_ = -1;
  int err_ = -1;
  std::optional<int> status_;
};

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
  ProgramOnPty world(pty, "world", {"/ZVR"}, gone, true);  // its folder removed under it
  ASSERT_TRUE(world.Ended());
  EXPECT_EQ(world.Status(), kUnforeseenFaultStatus) << "not an abort";
  const std::string report = world.Stderr();
  EXPECT_EQ(report.rfind("world: ", 0), 0u) << report;
  EXPECT_NE(report.find("current path"), std::string::npos) << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;
  ExpectSameModes(pty.Modes(), before, "the terminal given back");
  EXPECT_FALSE(pty.OnAlternateScreen());
  EXPECT_TRUE(pty.CursorVisible());
}

TEST(ProgramExit, TheLauncherGivesBackItsStartModeAfterARunnerDiedRaw) {
  PtyTerminal pty;
  const termios before = pty.Modes();
  GameFolderFixture folder;
  folder.Write("world", "#!/bin/sh\nstty raw -echo\nkill -9 $$\n");  // dies holding the terminal raw
  fs::permissions(folder.path() / "world", fs::perms::owner_all);
  ProgramOnPty zorb(pty, "zorb", {}, folder.path(), false);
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

void Resize(PtyTerminal& pty, int cols, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  ASSERT_EQ(::ioctl(pty.ProgramFd(), TIOCSWINSZ, &size), 0);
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
    ProgramOnPty zorb(pty, "zorb", {}, folder.path(), false);
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("New Game"); })) << zorb.Stderr();
    if (!c.byTheRunner) Resize(pty, 79, 24);
    pty.Type("\r");
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("the terminal is 79x24; the game needs at least 80x25"); }))
        << c.why << ": status " << zorb.Status() << ": " << zorb.Stderr();
    EXPECT_EQ(zorb.Status(), -1) << c.why << ": still running, the game kept";
    EXPECT_EQ(folder.Exists("ran.txt"), c.byTheRunner) << c.why;
    Resize(pty, 80, 25);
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

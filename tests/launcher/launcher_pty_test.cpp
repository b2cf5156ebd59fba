// The real launcher and runner on a pseudo-terminal, as a player starts them in a terminal:
// keys typed, the screen read back through a terminal emulator, the exit status seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "demo/demo_file.h"
#include "tests/support/case_name.h"
#include "tests/launcher/won_first_level.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

class LauncherOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = ZV_BUILD_DIR;
    for (const char* program : {"zorb", "world"}) fs::copy_file(build / "programs" / program, folder.path() / program);
    for (const auto& entry : fs::directory_iterator(build / "game")) fs::copy_file(entry.path(), folder.path() / entry.path().filename());
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // `env`: NAME=value settings on top of the test's own (a bare NAME removes it). With
  // `fromShell` the launcher is started by a shell that leads the terminal's session and stays,
  // as in a terminal window: it says "launcher ended: STATUS" (pid_ is then the shell's).
  void Start(const std::vector<std::string>& env = {}, bool fromShell = false) {
    before_ = pty.Modes();
    const fs::path dir = startDir_.empty() ? folder.path() : startDir_;
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(pty.ProgramFd(), TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(pty.ProgramFd(), fd);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("ZORB_DISPLAY", "terminal", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      for (const std::string& setting : env) {
        const std::size_t is = setting.find('=');
        if (is == std::string::npos) {
          ::unsetenv(setting.c_str());
        } else {
          ::setenv(setting.substr(0, is).c_str(), setting.substr(is + 1).c_str(), 1);
        }
      }
      if (fromShell) {
        ::execl("/bin/sh", "sh", "-c", "echo 'the shell before the game'; ./zorb; echo \"launcher ended: $?\"; exec sleep 60",
                static_cast<char*>(nullptr));
      }
      ::execl("./zorb", "zorb", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  void Resize(int cols, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(pty.ProgramFd(), TIOCSWINSZ, &size);
  }
  // Reads the terminal until some row shows `text`; false after `seconds`.
  bool WaitFor(const std::string& text, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      seen_ += pty.Take();
      if (seen_.find(text) != std::string::npos) return true;  // also a line wider than the terminal
      for (int row = 1; row <= 25; ++row) {
        if (pty.Row(row).find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Reads the terminal until the screen shows `text` now (not just at some time before).
  bool WaitForScreen(const std::string& text, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      seen_ += pty.Take();
      for (int row = 1; row <= pty.Rows(); ++row) {
        if (pty.Row(row).find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The launcher's exit status, -1 when it has not ended within ten seconds.
  int ExitStatus() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        seen_ += pty.Take();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      seen_ += pty.Take();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  // A process's state letter and parent, from /proc/PID/stat (after the name in brackets).
  struct ProcessState {
    char state = 0;
    pid_t parent = 0;
  };
  static std::optional<ProcessState> StateOf(const fs::path& procDir) {
    std::ifstream stat(procDir / "stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 1));
    ProcessState process;
    if (!(rest >> process.state >> process.parent)) return std::nullopt;
    return process;
  }
  // The one child process of `parent` (the runner the launcher started), or -1.
  static pid_t ChildOf(pid_t parent) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      if (const auto process = StateOf(entry.path()); process && process->parent == parent) {
        return static_cast<pid_t>(std::stol(name));
      }
    }
    return -1;
  }
  // True once the process `pid` has ended (within five seconds).
  static bool Gone(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      const auto process = StateOf("/proc/" + std::to_string(pid));
      if (!process || process->state == 'Z') return true;  // gone, or ended and not yet reaped
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The menu's item `item` chosen with the arrows, as a player does, wherever it stands.
  bool Choose(const std::string& item) {
    for (int tries = 0; tries < 12; ++tries) {
      if (WaitFor("\u25BA " + item, 1)) {
        pty.Type("\r");
        return true;
      }
      pty.Type("\x1b[B");
    }
    return false;
  }
  static bool Running(pid_t pid) {
    const auto process = StateOf("/proc/" + std::to_string(pid));
    return process && process->state != 'Z';
  }
  // The lines of `name` once it has `count` of them (within five seconds).
  std::string Lines(const std::string& name, long count) {
    for (int i = 0; i < 250; ++i) {
      const std::string text = folder.Exists(name) ? folder.Read(name) : "";
      if (std::count(text.begin(), text.end(), '\n') >= count) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return folder.Exists(name) ? folder.Read(name) : "";
  }
  // Demos/RECORDS.TXT once it holds `text` (within five seconds).
  std::string RecordsOnce(const std::string& text) {
    for (int i = 0; i < 250; ++i) {
      const std::string records = folder.Exists("Demos/RECORDS.TXT") ? folder.Read("Demos/RECORDS.TXT") : "";
      if (records.find(text) != std::string::npos) return records;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return folder.Exists("Demos/RECORDS.TXT") ? folder.Read("Demos/RECORDS.TXT") : "";
  }
  void ExpectTerminalGivenBack() { zv::test::ExpectTerminalGivenBack(pty, before_); }

  GameFolderFixture folder;
  PtyTerminal pty;
  fs::path startDir_;  // where the launcher starts, when not in `folder`
  pid_t pid_ = -1;
  termios before_{};
  std::string seen_;  // everything the terminal was sent
};

TEST_F(LauncherOnPty, CtrlCInPlayEndsTheWholeGameWithItsStatus) {
  folder.Write("File-A", "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  const auto files = folder.Snapshot();
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\r");  // New Game
  ASSERT_TRUE(WaitFor("Time:"));
  pty.Type("\x03");
  EXPECT_EQ(ExitStatus(), 130);
  ExpectTerminalGivenBack();
  auto now = folder.Snapshot();
  EXPECT_EQ(now.at("TEMP.DAT"), " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") << "the standing the level started from";
  now.erase("TEMP.DAT");
  EXPECT_EQ(now, files) << "nothing else written";
}

// A launcher ended by a signal while a level runs takes its runner with it: SIGTERM (`kill`, a
// system going down) it passes on; after SIGKILL (kill -9), which it cannot, the runner notices
// on its own that the launcher has gone. Either way no runner is left playing over the shell's
// terminal, the terminal is given back, and nothing more is written.
struct LauncherKill {
  const char* why;
  int signal;
  int status;  // the shell's word on the launcher
};
void PrintTo(const LauncherKill& c, std::ostream* os) { *os << c.why; }
class LauncherKilledOnPty : public LauncherOnPty, public ::testing::WithParamInterface<LauncherKill> {};

TEST_P(LauncherKilledOnPty, EndsItsRunnerToo) {
  const LauncherKill& kill = GetParam();
  const auto files = folder.Snapshot();
  Start({}, true);
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\r");  // New Game
  ASSERT_TRUE(WaitFor("Time:"));
  const pid_t launcher = ChildOf(pid_);
  ASSERT_GT(launcher, 0);
  const pid_t runner = ChildOf(launcher);
  ASSERT_GT(runner, 0);
  ::kill(launcher, kill.signal);
  EXPECT_TRUE(WaitFor("launcher ended: " + std::to_string(kill.status)));
  EXPECT_TRUE(Gone(runner)) << "the runner was left behind";
  ExpectTerminalGivenBack();
  ::kill(runner, SIGKILL);  // (if it was)
  auto now = folder.Snapshot();
  now.erase("TEMP.DAT");  // the standing the level started from, as after Ctrl+C
  auto was = files;
  was.erase("TEMP.DAT");
  EXPECT_EQ(now, was) << "nothing else written";
}

const LauncherKill kLauncherKills[] = {
    {"sigterm is passed on", SIGTERM, 143},
    {"kill 9 is noticed by the runner", SIGKILL, 137},
};
INSTANTIATE_TEST_SUITE_P(Signals, LauncherKilledOnPty, ::testing::ValuesIn(kLauncherKills), ByWhy());

// However the launcher ends, once a level was played, the shell's screen is as it was before
// the game: no menu or runner's screen left in it.
struct LauncherEnd {
  const char* why;
  const char* keys;  // at the main menu, after a level played and lost
  bool inPlay;       // the keys go to a second level
  int status;
};
void PrintTo(const LauncherEnd& c, std::ostream* os) { *os << c.why; }
class LauncherEndOnPty : public LauncherOnPty, public ::testing::WithParamInterface<LauncherEnd> {};

TEST_P(LauncherEndOnPty, LeavesTheShellsScreenAsItWas) {
  const LauncherEnd& end = GetParam();
  Start({}, true);
  ASSERT_TRUE(WaitForScreen("Main Menu"));
  pty.Type("\r");  // New Game
  ASSERT_TRUE(WaitForScreen("Time:"));
  pty.Type("\x1b");
  ASSERT_TRUE(WaitForScreen("Paused"));
  pty.Type("\x1b[C\r");  // Yes: the level and the run are lost
  ASSERT_TRUE(WaitForScreen("GAME OVER"));
  pty.Type(" ");
  ASSERT_TRUE(WaitForScreen("Main Menu"));
  if (end.inPlay) {
    pty.Type("\r");
    ASSERT_TRUE(WaitForScreen("Time:"));
  }
  pty.Type(end.keys);
  ASSERT_TRUE(WaitForScreen("launcher ended: " + std::to_string(end.status))) << end.why;
  EXPECT_EQ(pty.Row(1), "the shell before the game") << end.why;
  EXPECT_EQ(pty.Row(2), "launcher ended: " + std::to_string(end.status)) << end.why;
  for (int row = 3; row <= pty.Rows(); ++row) EXPECT_EQ(pty.Row(row), "") << end.why << ": row " << row;
  ExpectTerminalGivenBack();
}

const LauncherEnd kLauncherEnds[] = {
    {"quit from the menu", "\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B\r", false, 0},
    {"ctrl c at the menu", "\x03", false, 130},
    {"ctrl c in the next level", "\x03", true, 130},
};
INSTANTIATE_TEST_SUITE_P(Ends, LauncherEndOnPty, ::testing::ValuesIn(kLauncherEnds), ByWhy());

TEST_F(LauncherOnPty, CtrlCAtTheMenuEndsTheGameWithItsStatus) {
  const auto files = folder.Snapshot();
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\x03");
  EXPECT_EQ(ExitStatus(), 130);
  ExpectTerminalGivenBack();
  EXPECT_EQ(folder.Snapshot(), files);
}

constexpr char kDown[] = "\x1b[B";
constexpr char kUp[] = "\x1b[A";

TEST_F(LauncherOnPty, FastKeysAtAMenuAreAllTaken) {
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += kDown;
  pty.Type(keys + "\r");  // eight rows down: Quit
  EXPECT_EQ(ExitStatus(), 0);
}

// A demo claiming a record, and a zorbsim whose check of it never ends: the Records screen says
// it is checking, waiting for the check the list started (one check a demo), and Esc leaves it
// at once; the Demos list behind it stays in the player's hands while the check spins, the
// check goes on behind the menus once the list is left, and it is stopped as the launcher ends.
TEST_F(LauncherOnPty, RecordsLeftWithEscWhileACheckSpins) {
  folder.Write("zorbsim", "#!/bin/sh\necho $$ >> checks.txt\nwhile :; do :; done\n");
  fs::permissions(folder.path() / "zorbsim", fs::perms::owner_all);
  const Demo claim = WonFirstLevel(" 3 \r\n 2 \r\n 99999 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  fs::create_directory(folder.path() / "Demos");
  folder.Write("Demos/claim.zvdemo", DemoText(claim));
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  ASSERT_TRUE(Choose("Demos"));
  ASSERT_TRUE(WaitFor("Checking the demos: 1 to go")) << "the list is shown while its check runs";
  EXPECT_TRUE(WaitFor("checking...")) << "where the demo's outcome stands";
  const std::string pids = Lines("checks.txt", 1);
  ASSERT_FALSE(pids.empty()) << "the list's check has started";
  const pid_t check = std::stoi(pids);
  pty.Type("r");
  ASSERT_TRUE(WaitFor("Checking the records...")) << "the screen says what it waits for";
  pty.Type("\x1b");
  EXPECT_TRUE(WaitFor("World  Recorded")) << "back in the list, the check still spinning";
  EXPECT_TRUE(Running(check)) << "the check goes on behind it";
  EXPECT_FALSE(folder.Exists("Demos/RECORDS.TXT")) << "nothing taken unchecked";
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Main Menu"));
  EXPECT_TRUE(Running(check)) << "and behind the menus";
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Quit the game? (Y/N)"));
  pty.Type("y");
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_TRUE(Gone(check)) << "stopped as the launcher ends";
  EXPECT_EQ(Lines("checks.txt", 1), pids) << "the records waited for the list's check: one check of the demo";
}

// The menu after a level waits for no check of its demo: the check that may take a record runs
// behind the menus, and the record is taken once it says the demo replays the same.
TEST_F(LauncherOnPty, TheMenuAfterALevelWaitsForNoCheckOfItsDemo) {
  const Demo won = WonFirstLevel(" 3 \r\n 2 \r\n 100 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  folder.Write("won.zvdemo", DemoText(won));
  fs::remove(folder.path() / "world");
  folder.Write("world",
               "#!/bin/sh\n"
               "printf ' 3 \\r\\n 2 \\r\\n 100 \\r\\n 0 \\r\\n 0 \\r\\n 0 \\r\\n 0 \\r\\n' > TEMP.DAT\n"
               "cp won.zvdemo \"$ZORB_RECORD/world-20261218-223140.zvdemo\"\n");
  // A check that goes on until the test lets it end, the demo then found to replay the same.
  folder.Write("zorbsim", "#!/bin/sh\necho $$ >> checks.txt\nwhile [ ! -e go ]; do sleep 0.05; done\nexit 0\n");
  for (const char* program : {"world", "zorbsim"}) fs::permissions(folder.path() / program, fs::perms::owner_all);
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\r");  // New Game
  ASSERT_TRUE(WaitFor("World 1 cleared!", 5)) << "shown while the check runs";
  const std::string pids = Lines("checks.txt", 1);
  ASSERT_FALSE(pids.empty()) << "its check has started";
  EXPECT_TRUE(Running(std::stoi(pids)));
  EXPECT_FALSE(folder.Exists("Demos/RECORDS.TXT")) << "nothing taken before it replays the same";
  folder.Write("go", "");
  pty.Type(std::string(kDown) + kDown + kDown + "\r");  // Back to the menu
  ASSERT_TRUE(WaitFor("Main Menu"));
  const std::string records = RecordsOnce("world 1 score 100");
  EXPECT_NE(records.find("world 1 score 100 New Game - world 1 - "), std::string::npos) << records;
  EXPECT_NE(records.find("world 1 win 250 New Game - world 1 - "), std::string::npos) << records;
}

// A stand-in for world that wins world 1.
constexpr char kWinningWorld[] =
    "#!/bin/sh\n"
    "printf ' 3 \\r\\n 2 \\r\\n 100 \\r\\n 0 \\r\\n 0 \\r\\n 0 \\r\\n 0 \\r\\n' > TEMP.DAT\n";

TEST_F(LauncherOnPty, APastedNameIsTakenWholeUpToWhatTheSlotKeeps) {
  fs::remove(folder.path() / "world");
  folder.Write("world", kWinningWorld);
  fs::permissions(folder.path() / "world", fs::perms::owner_all);
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\r");
  ASSERT_TRUE(WaitFor("World 1 cleared!"));
  pty.Type(std::string(kDown) + "\r");  // Save the game
  ASSERT_TRUE(WaitFor("Save the game?"));
  pty.Type("\x1b[A\x1b[A\x1b[A\r");  // File-A
  ASSERT_TRUE(WaitFor("Your name?"));
  pty.Type("Zorbbbb the Great and the rest that no slot keeps");
  ASSERT_TRUE(WaitFor("Your name? Zorbbbb the Great an"));
  int row = 1;
  while (row < 25 && pty.Row(row).find("Your name?") == std::string::npos) ++row;
  const std::string text = pty.Row(row);
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), "║") << "the field stays inside its box: " << text;
  std::string field = text.substr(text.find("? ") + 2);
  field = field.substr(0, field.find("║"));
  EXPECT_EQ(field.substr(0, field.find_last_not_of(' ') + 1), "Zorbbbb the Great an") << "twenty characters, in order";
  pty.Type("\r");
  ASSERT_TRUE(WaitFor("waits in File-A"));
  EXPECT_EQ(folder.Read("File-A").substr(0, 22), "Zorbbbb the Great an\r\n");
}

// Most terminals open at 80x24: the player is told what to do, and offered the window when a
// desktop is there.
TEST_F(LauncherOnPty, ATerminalOneRowShortSaysWhatToDo) {
  Resize(80, 24);
  Start({"ZORB_DISPLAY"});
  EXPECT_EQ(ExitStatus(), 2);
  EXPECT_TRUE(WaitFor("80x24; the game needs at least 80x25: enlarge it by 1 row, or start the game with ZORB_DISPLAY=window"));
}

TEST_F(LauncherOnPty, ATerminalOneRowShortWithADesktopOffersTheWindow) {
  Resize(80, 24);
  Start({"ZORB_DISPLAY", "DISPLAY=:93"});
  ASSERT_TRUE(WaitFor("Open it in a window instead (Y/N)?"));
  pty.Type("n\r");
  EXPECT_EQ(ExitStatus(), 2);
  EXPECT_TRUE(WaitFor("enlarge it by 1 row"));
}

TEST_F(LauncherOnPty, ATerminalOneRowShortWithADesktopOpensTheWindowWhenAsked) {
  Resize(80, 24);
  Start({"ZORB_DISPLAY", "DISPLAY=:93", "SDL_VIDEODRIVER=dummy"});
  ASSERT_TRUE(WaitFor("Open it in a window instead (Y/N)?"));
  pty.Type("y\r");
  EXPECT_FALSE(WaitFor("Main Menu", 2)) << "the menu is in the window, not on the terminal";
  EXPECT_EQ(::waitpid(pid_, nullptr, WNOHANG), 0) << "the launcher runs on";
}

TEST_F(LauncherOnPty, LoadGameShowsEverySlotWhole) {
  folder.Write("File-B", "Maximilian the Great\r\n 10 \r\n 9999 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type(std::string(kDown) + "\r");
  ASSERT_TRUE(WaitFor("File-B  Maximilian the Great  world 10  9999 points"));
  int row = 1;
  while (row < 25 && pty.Row(row).find("File-B") == std::string::npos) ++row;
  const std::string text = pty.Row(row);
  EXPECT_EQ(text.substr(text.size() - 5), "s ║") << "inside the box, its side in place: " << text;
  seen_.clear();
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type(std::string(kUp) + kUp + "\r");  // from Load Game round to Quit
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(LauncherOnPty, EscAtTheMenuAsksBeforeQuitting) {
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Quit the game? (Y/N)"));
  seen_.clear();
  pty.Type("n");
  ASSERT_TRUE(WaitFor("Main Menu"));
  seen_.clear();
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Quit the game? (Y/N)"));
  pty.Type("y");
  EXPECT_EQ(ExitStatus(), 0);
  ExpectTerminalGivenBack();
}

// The real remover, as the player meets it: its questions, DEL's own, and the game folder gone
// whole, the demos kept beside the packs.
TEST_F(LauncherOnPty, UninstallTakesTheGameFolderWholeAndKeepsTheDemosBesideThePacks) {
  const fs::path drive = folder.path() / "C", game = drive / "Kelvane" / "Zorb", pack = drive / "Backups" / "ZVMain";
  fs::create_directories(game / "Demos");
  fs::create_directories(pack);
  std::ofstream(drive / ".zorb-dos-drive") << "This folder is drive C: of Zorbs Voyra.\n";
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.is_regular_file()) fs::rename(entry.path(), game / entry.path().filename());
  }
  fs::copy_file(fs::path(ZV_BUILD_DIR) / "programs" / "remover", game / "remover");
  fs::copy_file(game / "001LEV.DAT", pack / "001LEV.DAT");
  std::ofstream(game / "Demos" / "New Game - world 1.zvdemo") << "a demo";
  std::ofstream(game / "Demos" / "RECORDS.TXT") << "Zorbs Voyra records\r\n";
  startDir_ = game;
  Start({"ZORB_DRIVE_C"});
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type(std::string(kUp) + kUp + "\r");  // Uninstall
  ASSERT_TRUE(WaitFor("Keep it in C:\\Backups\\Demos"));
  pty.Type("\r");
  ASSERT_TRUE(WaitFor("Do you still wish to get rid of it [Y/N]?"));
  pty.Type("y\r");
  ASSERT_TRUE(WaitFor("Are you REALLY, REALLY sure [Y/N]?"));
  pty.Type("y\r");
  ASSERT_TRUE(WaitFor("Outta Here"));
  pty.Type("x");
  // DEL asks before it empties a folder: yes each time, until the launcher is back.
  std::size_t answered = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen_.find("Zorbs Voyra has been removed.") == std::string::npos && std::chrono::steady_clock::now() < end) {
    WaitFor("Zorbs Voyra has been removed.", 1);
    std::size_t asked = 0;
    for (std::size_t at = seen_.find("Are you sure (Y/N)?"); at != std::string::npos; at = seen_.find("Are you sure (Y/N)?", at + 1)) ++asked;
    for (; answered < asked; ++answered) pty.Type("y\r");
  }
  ASSERT_TRUE(WaitFor("Zorbs Voyra has been removed."));
  EXPECT_GE(answered, 2u) << "C:\\Backups and the game folder";
  pty.Type("x");
  EXPECT_EQ(ExitStatus(), 0);
  ExpectTerminalGivenBack();
  EXPECT_FALSE(fs::exists(game)) << "the game folder went whole";
  EXPECT_TRUE(fs::exists(drive / "Kelvane"));
  EXPECT_TRUE(fs::exists(pack / "001LEV.DAT")) << "the packs stay";
  std::ifstream demo(drive / "Backups" / "Demos" / "New Game - world 1.zvdemo");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(demo), {}), "a demo");
  EXPECT_TRUE(fs::exists(drive / "Backups" / "Demos" / "RECORDS.TXT"));
}

}  // namespace
}  // namespace zv::test

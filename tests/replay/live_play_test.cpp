// The real `world`, played in a terminal as a person plays it: keys typed at uneven moments of
// real time, recorded with ZORB_RECORD, and the recording replayed exactly by `zorbsim`. The
// first half minute has no keys at all, so the log shows the timer on the frame grid.
//
// This runs in real time (about 40 s), so there is only one such test; it is labelled `live`.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_file.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;

constexpr long kTimerFrames = 18;
constexpr long kQuietFrames = 600;    // at least this much play with no key at all
constexpr int kQuietTimeLeft = 65;    // 34 timer ticks: past frame 600
constexpr auto kPatience = 120s;      // the whole run, on a loaded machine

// The status line shows "Time:" at row 1, column 70, and timeLeft after it.
int TimeLeftShown(const PtyTerminal& pty) {
  std::string shown;
  for (int col = 70; col <= 80; ++col) shown += pty.At(1, col).text;
  std::istringstream words(shown);
  std::string label;
  int value = -1;
  if (!(words >> label >> value) || label != "Time:") return -1;
  return value;
}

struct Child {
  pid_t pid = -1;
  // The exit status once the program has ended, reading its terminal meanwhile.
  int Wait(PtyTerminal& pty) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) return -1;
      pty.TakeArrived();
      std::this_thread::sleep_for(20ms);
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// `world /ZVR` in `folder` on the pty, as its controlling terminal, recording into Demos/.
void StartWorld(Child& child, PtyTerminal& pty, const std::filesystem::path& folder, const std::string& errors) {
  child.pid = fork();
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    setsid();
    const int tty = pty.ProgramFd();
    ioctl(tty, TIOCSCTTY, 0);
    dup2(tty, 0);
    dup2(tty, 1);
    freopen(errors.c_str(), "w", stderr);
    if (chdir(folder.c_str()) != 0) _exit(120);
    setenv("TERM", "xterm-256color", 1);
    setenv("ZORB_DISPLAY", "terminal", 1);
    setenv("ZORB_RECORD", "Demos", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ZORB_REPLAY");
    execl(ZV_WORLD, ZV_WORLD, "/ZVR", static_cast<char*>(nullptr));
    _exit(127);
  }
}

// Lets real time pass while the terminal is read (the game must never block on its output).
void Spend(PtyTerminal& pty, std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  do {
    pty.TakeArrived();
    std::this_thread::sleep_for(10ms);
  } while (std::chrono::steady_clock::now() < until);
}

void AwaitScreen(PtyTerminal& pty, const std::function<bool()>& shown, const char* what) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!shown()) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "never shown: " << what;
    Spend(pty, 20ms);
  }
}

bool ScreenHolds(const PtyTerminal& pty, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (pty.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

int RunZorbsim(const std::vector<std::string>& args, const std::filesystem::path& errors) {
  std::string command = ZV_ZORBSIM;
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + errors.string() + "'";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<long> TickFrames(const std::string& log) {
  std::vector<long> frames;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    long frame = 0;
    std::string event;
    if (words >> frame >> event && event == "tick") frames.push_back(frame);
  }
  return frames;
}

TEST(LivePlayTest, APlayedGameIsRecordedAndReplaysExactly) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  PtyTerminal pty;
  Child world;
  const std::string errors = (folder.path() / "world-errors.txt").string();
  StartWorld(world, pty, folder.path(), errors);

  // Half a minute and more with no key.
  AwaitScreen(pty, [&] { int t = TimeLeftShown(pty); return t >= 0 && t <= kQuietTimeLeft; }, "the clock run down");
  // Keys at uneven moments: two steps, a bomb and a key during its flight, then the pause
  // dialog answered with arrows and Enter ("Yes": the level ends lost).
  struct Typed {
    std::string bytes;
    std::chrono::milliseconds before;
  };
  for (const Typed& key : {Typed{"\x1b[C", 0ms}, Typed{"\x1b[C", 130ms}, Typed{"d", 310ms}, Typed{"\x1b[D", 70ms}}) {
    Spend(pty, key.before);
    pty.Type(key.bytes);
  }
  Spend(pty, 5s);  // the flight is over
  pty.Type("\x1b");
  AwaitScreen(pty, [&] { return ScreenHolds(pty, "Paused"); }, "the pause dialog");
  for (const Typed& key : {Typed{"\x1b[D", 170ms}, Typed{"\x1b[C", 230ms}, Typed{"\x1b[D", 90ms}, Typed{"\r", 410ms}}) {
    Spend(pty, key.before);
    pty.Type(key.bytes);
  }
  const int status = world.Wait(pty);
  ASSERT_EQ(status, 0) << ReadText(errors);
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 0 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") << "quit with Yes";

  std::vector<std::filesystem::path> demos;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Demos")) demos.push_back(entry.path());
  ASSERT_EQ(demos.size(), 1u);
  const Demo demo = ReadDemo(demos[0]);
  ASSERT_FALSE(demo.keys.timed.empty());

  // The timer on the frame grid: every 18 frames while nothing stopped it, as in zorbsim.
  const std::vector<long> ticks = TickFrames(demo.log);
  if (!demo.keys.jumps.empty() && demo.keys.jumps.front().from < demo.keys.timed.front().at) {
    GTEST_SKIP() << "this machine held the game up for more than a frame (a jump at cycle "
                 << demo.keys.jumps.front().from << "); the tick grid cannot be judged";
  }
  ASSERT_GE(ticks.size(), kQuietFrames / kTimerFrames);
  for (std::size_t i = 1; i < kQuietFrames / kTimerFrames; ++i) {
    EXPECT_EQ(ticks[i] - ticks[i - 1], kTimerFrames) << "tick " << i << " in frame " << ticks[i];
  }

  // The recording replays exactly...
  const std::filesystem::path replayErrors = folder.path() / "replay-errors.txt";
  EXPECT_EQ(RunZorbsim({"--replay", demos[0].string()}, replayErrors), 0) << ReadText(replayErrors);
  // ...and a changed key is caught, with the first difference named.
  Demo changed = demo;
  changed.keys.timed.front().strokes.front().key = dos::kKeyLeft;
  const std::filesystem::path changedFile = WriteDemo(folder.path() / "Changed", changed);
  EXPECT_EQ(RunZorbsim({"--replay", changedFile.string()}, replayErrors), 4);
  EXPECT_NE(ReadText(replayErrors).find("the replay differs, first at "), std::string::npos) << ReadText(replayErrors);
}

}  // namespace
}  // namespace zv::test

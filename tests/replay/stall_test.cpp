// The real `world` stopped for a while in the middle of a level (SIGSTOP, as a suspended
// laptop or a starved machine stops it): it comes back in its pause dialog with its clock as it
// was, and the recording of that game replays exactly, the pause among its keys.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_file.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/logged_events.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;

constexpr long kTimerFrames = 18;
// Longer than the second after which a stall pauses the game.
constexpr auto kStall = 2500ms;

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

std::vector<long> TickFrames(const std::string& log) {
  std::vector<long> frames;
  for (const LoggedEvent& logged : LoggedEvents(log)) {
    if (logged.event.rfind("tick ", 0) == 0) frames.push_back(std::stol(logged.frame));
  }
  return frames;
}

TEST(StallTest, AStoppedGameComesBackPausedWithItsClockAndReplaysExactly) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  PtyTerminal pty;
  ProgramStart start;
  start.args = {"/ZVR"};
  start.env = {"ZORB_RECORD=Demos"};
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Time: 95")) << world.Stderr();  // a few ticks of the clock first

  ::kill(world.pid(), SIGSTOP);
  ASSERT_TRUE(world.Until([&] { return ProcessState(world.pid()) == 'T'; }));
  std::this_thread::sleep_for(kStall);
  ::kill(world.pid(), SIGCONT);
  ASSERT_TRUE(world.ShowsSoon("Paused")) << world.Stderr();
  pty.Type("\x1b[C\r");  // "Yes": the level ends lost, and the game is recorded
  ASSERT_TRUE(world.Ended());
  ASSERT_EQ(world.Status(), 0) << world.Stderr();

  std::vector<std::filesystem::path> demos;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Demos")) demos.push_back(entry.path());
  ASSERT_EQ(demos.size(), 1u);
  const Demo demo = ReadDemo(demos[0]);
  EXPECT_TRUE(demo.keys.jumps.empty()) << "the clock did not jump";
  ASSERT_FALSE(demo.keys.timed.empty());
  EXPECT_EQ(demo.keys.timed.front().strokes, std::vector<dos::KeyStroke>{{dos::kKeyEsc}}) << "the stall's pause, as a key";

  // Every tick 18 frames after the one before, none served at once for the time stopped
  // (the last may come early: the one held while the dialog was open, served as it closes).
  const std::vector<long> ticks = TickFrames(demo.log);
  ASSERT_GE(ticks.size(), 3u) << demo.log;
  for (std::size_t i = 1; i + 1 < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i] - ticks[i - 1], kTimerFrames) << "tick " << i << " in frame " << ticks[i];
  }

  const std::filesystem::path errors = folder.path() / "replay-errors.txt";
  const std::string command = std::string(ZV_ZORBSIM) + " --replay '" + demos[0].string() + "' 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream said(errors);
  std::stringstream text;
  text << said.rdbuf();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
}

}  // namespace
}  // namespace zv::test

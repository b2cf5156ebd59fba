// The demo viewer in a real terminal: the real `world` given a demo to watch (ZORB_REPLAY) on
// a pseudo-terminal read back through libvterm, steered with the viewer's keys as a player
// types them: its line below the picture (or over its last row while paused, where there is
// no room), a step that shows exactly the frame zorbsim snaps, keys that are not the viewer's
// doing nothing, Esc leaving, and T taking over into a demo of its own that verifies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "tests/support/child_run.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(ZV_DEMOS_DIR) / "terminal-game-world01-won.zvdemo";
constexpr char kSpace[] = " ";
constexpr char kRight[] = "\x1b[C";
constexpr char kLeft[] = "\x1b[D";
constexpr char kEsc[] = "\x1b";

// The game's rows as `zorbsim --replay DEMO --snap FRAME` writes them.
std::vector<std::string> SnapRows(long frame) {
  GameFolderFixture snaps;
  const ChildEnd run = RunChild(ZV_ZORBSIM, {"--replay", kDemo.string(), "--snap", std::to_string(frame), "--snap-dir", snaps.path().string()}, ".");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::istringstream dump(snaps.Read("frame-" + std::to_string(frame) + ".txt"));
  std::vector<std::string> rows;
  for (std::string line; rows.size() < 25 && std::getline(dump, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  return rows;
}

// The frame the viewer's line names, or -1 where no line shows it.
long FrameOnLine(const std::string& line) {
  static const std::regex kFrame("frame ([0-9]+)/152");
  std::smatch found;
  return std::regex_search(line, found, kFrame) ? std::stol(found[1]) : -1;
}

class Viewer : public testing::Test {
 protected:
  void Start(int rows, std::vector<std::string> env = {}) {
    pty_.emplace(80, rows);
    ProgramStart start;
    start.args = {"/ZVR"};
    start.env = {"ZORB_REPLAY=" + kDemo.string()};  // nothing else of the environment is passed on
    for (std::string& setting : env) start.env.push_back(std::move(setting));
    world_.emplace(*pty_, "world", folder_.path(), start);
  }
  bool LineShows(int row, const std::string& text) {
    return world_->Until([&] { return pty_->Row(row).find(text) != std::string::npos; });
  }
  // Pauses and steps on one frame: the frame the line then names.
  long PauseAndStep(int lineRow) {
    pty_->Type(kSpace);
    EXPECT_TRUE(LineShows(lineRow, "\u2551")) << "paused: " << pty_->Row(lineRow);
    const long paused = FrameOnLine(pty_->Row(lineRow));
    pty_->Type(kRight);
    EXPECT_TRUE(world_->Until([&] { return FrameOnLine(pty_->Row(lineRow)) == paused + 1; })) << pty_->Row(lineRow);
    return paused + 1;
  }

  GameFolderFixture folder_;
  std::optional<PtyTerminal> pty_;
  std::optional<ProgramOnPty> world_;
};

TEST_F(Viewer, InATallTerminalItsLineStandsBelowThePictureAndAStepShowsTheFrameExactly) {
  Start(30);  // the picture on rows 3 to 27, the line on row 28
  ASSERT_TRUE(LineShows(28, "\u25BA x1")) << world_->Stderr();
  const long frame = PauseAndStep(28);
  const std::vector<std::string> expected = SnapRows(frame);
  // The line goes out as it changes, the cells with the picture: wait for the picture too.
  world_->Until([&] {
    for (int row = 1; row <= 25; ++row) {
      if (pty_->Row(row + 2) != expected[static_cast<std::size_t>(row - 1)]) return false;
    }
    return true;
  });
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(pty_->Row(row + 2), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
  pty_->Type(kLeft);
  ASSERT_TRUE(world_->Until([&] { return FrameOnLine(pty_->Row(28)) == frame - 1; })) << pty_->Row(28);
  pty_->Type("x");  // no viewer key: nothing happens, the playback goes on
  pty_->Type(kEsc);
  ASSERT_TRUE(world_->Ended());
  EXPECT_EQ(world_->Status(), 5) << world_->Stderr();
}

TEST_F(Viewer, InA25RowTerminalItsLineCoversTheLastRowOnlyWhilePaused) {
  Start(25);
  ASSERT_TRUE(world_->ShowsSoon("Time:")) << world_->Stderr();
  EXPECT_EQ(FrameOnLine(pty_->Row(25)), -1) << "playing, the picture is whole: " << pty_->Row(25);
  const long frame = PauseAndStep(25);
  EXPECT_GT(frame, 0);
  pty_->Type(kSpace);  // playing again: the game's own last row
  ASSERT_TRUE(world_->Until([&] { return FrameOnLine(pty_->Row(25)) == -1; })) << pty_->Row(25);
  pty_->Type(kEsc);
  ASSERT_TRUE(world_->Ended());
  EXPECT_EQ(world_->Status(), 5);
}

TEST_F(Viewer, AtTheEndOfTheDemoThePlaybackEndsAsItAlwaysHas) {
  Start(30);
  ASSERT_TRUE(LineShows(28, "x1"));
  pty_->Type("0");  // as fast as the machine goes
  ASSERT_TRUE(world_->Ended());
  EXPECT_EQ(world_->Status(), 0) << world_->Stderr();
}

// Takes the demo over at its fifth frame and quits the level from the game's pause dialog: the
// demo so recorded into `record`, which `zorbsim --replay` must play the same.
fs::path TakeOverAndQuit(PtyTerminal& pty, ProgramOnPty& world, const fs::path& record) {
  EXPECT_TRUE(world.Until([&] { return FrameOnLine(pty.Row(28)) >= 5; })) << world.Stderr();
  pty.Type("T");
  EXPECT_TRUE(world.Until([&] { return pty.Row(28).empty(); })) << "live: no viewer's line";
  pty.Type(kEsc);  // the game's own pause dialog now: Yes ends the level lost
  EXPECT_TRUE(world.ShowsSoon("Wanna Quit?"));
  pty.Type(std::string(kLeft) + "\r");
  EXPECT_TRUE(world.Ended());
  EXPECT_EQ(world.Status(), 0) << world.Stderr();
  std::vector<fs::path> demos;
  for (const auto& entry : fs::directory_iterator(record)) demos.push_back(entry.path());
  EXPECT_EQ(demos.size(), 1u);
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", demos.at(0).string()}, ".");
  EXPECT_EQ(replay.status, 0) << replay.errors;
  return demos.at(0);
}

TEST_F(Viewer, TakenOverTheRunIsRecordedAsPracticeAndVerifies) {
  const fs::path record = folder_.path() / "taken";
  Start(30, {"ZORB_RECORD=" + record.string()});
  const Demo taken = ReadDemo(TakeOverAndQuit(*pty_, *world_, record));
  EXPECT_TRUE(taken.practice);
  ASSERT_TRUE(taken.takenOver);
  EXPECT_GE(taken.takenOver->frame, 5);
  EXPECT_FALSE(taken.assistedSpeed) << "played on at full speed";
}

// The player's game speed holds for the run taken over: its demo is practice and assisted both,
// in that order of its header, and still verifies.
TEST_F(Viewer, TakenOverAtAGameSpeedTheRunIsAssistedToo) {
  const fs::path record = folder_.path() / "taken";
  Start(30, {"ZORB_RECORD=" + record.string(), "ZORB_SPEED=70"});
  const fs::path file = TakeOverAndQuit(*pty_, *world_, record);
  const Demo taken = ReadDemo(file);
  EXPECT_TRUE(taken.practice);
  EXPECT_TRUE(taken.takenOver);
  EXPECT_EQ(taken.assistedSpeed, 70);
  const std::string text = DemoText(taken);
  EXPECT_TRUE(text.starts_with("zorbs-voyra-demo 2\n")) << text.substr(0, 120);
  EXPECT_NE(text.find("\nassisted 70\npractice\ntaken-over "), std::string::npos) << text.substr(0, 160);
}

}  // namespace
}  // namespace zv::test

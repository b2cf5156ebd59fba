// Practice and the ghost in a real terminal: the real `world` played on a pseudo-terminal
// read back through libvterm. F5, F8, F7 and Backspace take the run back without the game
// ever seeing them, and the level so played is recorded as practice that `zorbsim --replay`
// plays the same; a record's ghost is drawn by the display beside the live player, never into
// the game's screen, so the demo of that level holds only the game's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/support/child_run.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

constexpr char kRight[] = "\x1b[C";
constexpr char kLeft[] = "\x1b[D";
constexpr char kF5[] = "\x1b[15~";
constexpr char kF7[] = "\x1b[18~";
constexpr char kF8[] = "\x1b[19~";
constexpr char kBackspace[] = "\x7f";
constexpr char kPlayer[] = "\u2588";  // █

// The one demo recorded into `dir`.
Demo TheDemo(const fs::path& dir, fs::path* path = nullptr) {
  std::vector<fs::path> demos;
  for (const auto& entry : fs::directory_iterator(dir)) demos.push_back(entry.path());
  EXPECT_EQ(demos.size(), 1u);
  if (path != nullptr) *path = demos.at(0);
  return ReadDemo(demos.at(0));
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

std::string Screen(const PtyTerminal& pty) {
  std::string text;
  for (int row = 1; row <= pty.Rows(); ++row) text += pty.Row(row) + "\n";
  return text;
}

// A level quit from the pause dialog: "Yes" ends it lost.
void Quit(PtyTerminal& pty, ProgramOnPty& world) {
  pty.Type("\x1b");
  ASSERT_TRUE(world.ShowsSoon("Wanna Quit?"));
  pty.Type(std::string(kLeft) + "\r");
}

// The level quit, the one demo recorded into `dir`, which `zorbsim --replay` plays the same.
Demo QuitAndReplay(PtyTerminal& pty, ProgramOnPty& world, const fs::path& dir) {
  Quit(pty, world);
  EXPECT_TRUE(world.Ended());
  EXPECT_EQ(world.Status(), 0) << world.Stderr();
  fs::path file;
  Demo demo = TheDemo(dir, &file);
  const ChildEnd replay = RunChild(ZV_ZORBSIM, {"--replay", file.string()}, ".");
  EXPECT_EQ(replay.status, 0) << replay.errors;
  return demo;
}

TEST(PracticeOnATerminal, GoingBackIsRecordedAsPracticeAndReplaysTheSame) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  PtyTerminal pty;
  ProgramStart start;
  start.args = {"/ZVR"};
  start.env = {"ZORB_PRACTICE=1", "ZORB_RECORD=Demos"};
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Time:")) << world.Stderr();
  pty.Type(kRight);
  pty.Type(kF5);
  for (int step = 0; step < 4; ++step) pty.Type(kRight);
  ASSERT_TRUE(world.ShowsSoon("Time: 98")) << "a second of play";
  pty.Type(kF8);  // back to the moment kept
  pty.Type(kLeft);
  ASSERT_TRUE(world.ShowsSoon("Time: 97"));
  pty.Type(kBackspace);  // 3 s back: the level's first frames
  ASSERT_TRUE(world.ShowsSoon("Time: 99")) << "the clock went back with the run";
  pty.Type(kF7);  // the oldest kept moment: the only one
  // Keys typed with a going back go with the moment left: a second of play comes first.
  ASSERT_TRUE(world.ShowsSoon("Time: 98"));
  const Demo demo = QuitAndReplay(pty, world, folder.path() / "Demos");
  EXPECT_TRUE(demo.practice);
  EXPECT_EQ(demo.keys.backs.size(), 3u) << "F8, Backspace and F7 each went back";
  for (const dos::TimedKeys& timed : demo.keys.timed) {
    for (const dos::KeyStroke& stroke : timed.strokes) {
      EXPECT_TRUE(stroke.key != dos::kKeyF5 && stroke.key != dos::kKeyF7 && stroke.key != dos::kKeyF8 &&
                  stroke.key != dos::kKeyBackspace)
          << "a practice key reached the game's keys";
    }
  }
}

// Practice at a slower game speed: the level's demo carries both, the speed's line and
// practice's, and replays the same.
TEST(PracticeOnATerminal, PlayedSlowerIsRecordedAsAssistedPractice) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  PtyTerminal pty;
  ProgramStart start;
  start.args = {"/ZVR"};
  start.env = {"ZORB_PRACTICE=1", "ZORB_SPEED=60", "ZORB_RECORD=Demos"};
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Time:")) << world.Stderr();
  pty.Type(kF5);
  pty.Type(kRight);
  ASSERT_TRUE(world.ShowsSoon("Time: 98")) << "a second of play";
  pty.Type(kF8);  // back to the moment kept
  ASSERT_TRUE(world.ShowsSoon("Time: 99")) << "the clock went back with the run";
  ASSERT_TRUE(world.ShowsSoon("Time: 98")) << "and plays on from there";
  const Demo demo = QuitAndReplay(pty, world, folder.path() / "Demos");
  EXPECT_TRUE(demo.practice);
  EXPECT_EQ(demo.assistedSpeed, 60);
  EXPECT_EQ(FormatVersionOf(demo), kDemoFormatVersion);
}

TEST(GhostOnATerminal, IsDrawnBesideThePlayerAndNeverIntoTheGamesScreen) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  // The record: this level played to a few steps right, recorded.
  const fs::path record = folder.path() / "record.zvdemo";
  int players = 0;  // the glyph on the record's own end screen: its player and the level's
  {
    PtyTerminal pty;
    ProgramStart start;
    start.args = {"/ZVR"};
    start.env = {"ZORB_RECORD=Record"};
    ProgramOnPty world(pty, "world", folder.path(), start);
    ASSERT_TRUE(world.ShowsSoon("Time:")) << world.Stderr();
    for (int step = 0; step < 6; ++step) pty.Type(kRight);
    ASSERT_TRUE(world.ShowsSoon("Time: 98"));
    Quit(pty, world);
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.Status(), 0);
    fs::path recorded;
    players = Count(TheDemo(folder.path() / "Record", &recorded).endScreen, kPlayer);
    fs::rename(recorded, record);
  }
  PtyTerminal pty(80, 30);
  ProgramStart start;
  start.args = {"/ZVR"};
  start.env = {"ZORB_GHOST=" + record.string(), "ZORB_RECORD=Demos"};
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Race")) << world.Stderr();
  // Standing still, the live player is passed by the record's, a second player on the screen.
  ASSERT_TRUE(world.Until([&] { return Count(Screen(pty), kPlayer) >= 2; })) << Screen(pty);
  const Demo demo = QuitAndReplay(pty, world, folder.path() / "Demos");
  EXPECT_FALSE(demo.practice) << "a race is no practice";
  EXPECT_EQ(Count(demo.endScreen, kPlayer), players) << "the end screen holds the game's own player only:\n" << demo.endScreen;
}

}  // namespace
}  // namespace zv::test

// The room the terminal gives the game: the 80x25 screen stands in the middle of a larger
// terminal; one made too small shows what is wrong instead, pauses play, and gets the whole
// screen again once it has grown back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/given_back.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

std::vector<std::string> Cells(const PtyTerminal& pty, int top, int left) {
  std::vector<std::string> cells;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) cells.push_back(pty.At(top + row - 1, left + col - 1).text);
  }
  return cells;
}

// The level as world shows it at its start: the status line and the playfield's walls.
bool LevelShown(const PtyTerminal& pty, int top = 1) {
  return pty.Row(top).find("Time:") != std::string::npos && pty.Row(top + 21).find("▓▓▓▓") != std::string::npos;
}

class TerminalRoom : public ::testing::Test {
 protected:
  void Start() {
    folder.CopyFixture("basic");
    ProgramStart start;
    start.args = {"/ZVR"};
    world.emplace(pty, "world", folder.path(), start);
  }
  PtyTerminal pty;
  GameFolderFixture folder;
  std::optional<ProgramOnPty> world;
};

TEST_F(TerminalRoom, PlayMadeTooSmallPausesAndComesBackWhole) {
  Start();
  ASSERT_TRUE(world->Until([&] { return LevelShown(pty); })) << world->Stderr();
  const std::vector<std::string> before = Cells(pty, 1, 1);

  pty.Resize(79, 24);
  ASSERT_TRUE(world->ShowsSoon("the terminal is 79x24; the game needs at least 80x25:")) << world->Stderr();
  EXPECT_TRUE(world->Shows("make it larger to go on"));
  EXPECT_FALSE(world->Shows("Time:")) << "nothing of the game drawn meanwhile";

  pty.Resize(80, 25);
  ASSERT_TRUE(world->ShowsSoon("Paused")) << world->Stderr();
  EXPECT_FALSE(world->Shows("make it larger")) << "the whole screen drawn again";
  // The pause dialog shades every cell of rows 1 to 22 whose row and column add up odd; the
  // others show what they showed before, outside its box.
  const std::vector<std::string> after = Cells(pty, 1, 1);
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const bool shaded = row <= 22 && (row + col) % 2 == 1;
      const bool inTheBox = row >= 9 && row <= 15 && col >= 30 && col <= 45;
      if (shaded || inTheBox) continue;
      const std::size_t at = static_cast<std::size_t>((row - 1) * kCols + col - 1);
      EXPECT_EQ(after[at], before[at]) << "row " << row << ", column " << col;
    }
  }
  EXPECT_EQ(world->Status(), -1) << "still playing";
}

TEST_F(TerminalRoom, ALargerTerminalShowsTheGameInItsMiddle) {
  pty.Resize(100, 31);
  Start();
  ASSERT_TRUE(world->Until([&] { return LevelShown(pty, 4); })) << world->Stderr();
  EXPECT_EQ(pty.At(4, 10 + 70).text, "T") << "row 1, column 70 of the game: three rows down, ten columns right";
  EXPECT_EQ(pty.Row(3), "") << "nothing above it";
  for (int row = 4; row <= 28; ++row) {
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(pty.At(row, col).text, " ") << "nothing left of it, row " << row;
  }

  pty.Resize(120, 40);  // made larger still: moved to the new middle
  ASSERT_TRUE(world->Until([&] { return LevelShown(pty, 8); })) << world->Stderr() << [&] {
    std::string all;
    for (int row = 1; row <= pty.Rows(); ++row) all += pty.Row(row) + "\n";
    return all;
  }();
  EXPECT_EQ(pty.At(8, 20 + 70).text, "T");
  EXPECT_EQ(pty.Row(4), "") << "nothing left where it stood";
}

// The launcher's menus made too small go on as they were: no Esc is put among their keys.
TEST_F(TerminalRoom, AMenuMadeTooSmallStaysAsItWas) {
  ProgramOnPty zorb(pty, "zorb", folder.path());
  ASSERT_TRUE(zorb.ShowsSoon("Main Menu")) << zorb.Stderr();
  pty.Resize(79, 24);
  ASSERT_TRUE(zorb.ShowsSoon("make it larger to go on")) << zorb.Stderr();
  pty.Resize(80, 25);
  ASSERT_TRUE(zorb.ShowsSoon("Main Menu")) << zorb.Stderr();
  EXPECT_EQ(zorb.Status(), -1) << "still at its menu";
  EXPECT_TRUE(zorb.Shows("► New Game"));
}

// Where the launcher waits for room to start a level, Esc goes back to the menu instead, and
// Ctrl+C ends the game as everywhere.
struct WaitCase {
  const char* why;
  const char* typed;  // while it waits for room
  int status;         // -1: the launcher is back at its menu
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.why; }
class RoomWaitTest : public TerminalRoom, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoomWaitTest, WaitingForRoom) {
  const WaitCase& c = GetParam();
  const termios before = pty.Modes();
  folder.Write("world", "#!/bin/sh\necho ran > ran.txt\n");
  std::filesystem::permissions(folder.path() / "world", std::filesystem::perms::owner_all);
  ProgramOnPty zorb(pty, "zorb", folder.path());
  ASSERT_TRUE(zorb.ShowsSoon("Main Menu")) << zorb.Stderr();
  pty.Resize(79, 24);
  ASSERT_TRUE(zorb.ShowsSoon("make it larger to go on")) << zorb.Stderr();
  pty.Type("\r");  // New Game, on a menu the player cannot see
  ASSERT_TRUE(zorb.ShowsSoon("or press Esc to go back")) << zorb.Stderr();
  pty.Type(c.typed);
  if (c.status >= 0) {
    ASSERT_TRUE(zorb.Ended());
    EXPECT_EQ(zorb.Status(), c.status);
    ExpectTerminalGivenBack(pty, before);
  } else {
    // The launcher's own display, still too small.
    ASSERT_TRUE(zorb.Until([&] { return zorb.Shows("make it larger to go on") && !zorb.Shows("or press Esc"); }))
        << zorb.Stderr();
    pty.Resize(80, 25);
    ASSERT_TRUE(zorb.ShowsSoon("Main Menu")) << zorb.Stderr();
    EXPECT_EQ(zorb.Status(), -1);
  }
  EXPECT_FALSE(folder.Exists("ran.txt")) << "no level was started";
}

const WaitCase kWaits[] = {
    {"esc goes back to the menu", "\x1b", -1},
    {"ctrl c ends the game", "\x03", 130},
};
INSTANTIATE_TEST_SUITE_P(Keys, RoomWaitTest, ::testing::ValuesIn(kWaits), ByWhy());

}  // namespace
}  // namespace zv::test

// The asciinema cast: the cells a wait changed, each in the VGA palette's 24-bit colour, as the
// bytes a terminal needs, stamped with machine time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/virtual/virtual_host.h"
#include "simulator/cast_writer.h"
#include "simulator/simulator.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

using Shown = std::array<dos::ScreenCell, dos::kScreenRows * dos::kScreenCols>;
// The colours of text printed with no Color call: a reset, then 170 grey as the foreground and
// black as the background.
constexpr const char* kGreyOnBlack = "\x1b[0;38;2;170;170;170;48;2;0;0;0m";

struct CastCase {
  const char* why;
  void (*draw)(dos::TextScreen&);
  std::string bytes;  // what the frame must be, from a blank screen
};
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.why; }

class CastFrameTest : public testing::TestWithParam<CastCase> {};

TEST_P(CastFrameTest, OnlyTheChangedCells) {
  // An empty cell here must equal a cell of a new TextScreen, or the case that draws nothing would
  // send the whole screen.
  Shown blank{};
  dos::TextScreen screen;
  GetParam().draw(screen);
  EXPECT_EQ(CastFrame(blank, screen, false), GetParam().bytes) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CastFrameTest,
    testing::Values(
        CastCase{"nothing changed: nothing sent", [](dos::TextScreen&) {}, ""},
        CastCase{"two cells side by side: one move, one colour",
                 [](dos::TextScreen& s) {
                   s.Locate(3, 10);
                   s.Print("ab");
                 },
                 std::string("\x1b[3;10H") + kGreyOnBlack + "ab"},
        CastCase{"apart on one row: a move each, the colour once",
                 [](dos::TextScreen& s) {
                   s.Locate(1, 1);
                   s.Print("x");
                   s.Locate(1, 5);
                   s.Print("y");
                 },
                 std::string("\x1b[1;1H") + kGreyOnBlack + "x\x1b[1;5Hy"},
        CastCase{"CP437 as UTF-8, yellow on blue, blinking",
                 [](dos::TextScreen& s) {
                   s.Color(14 + 16, 1);
                   s.Locate(25, 80);
                   s.Print("\x03");
                 },
                 "\x1b[25;80H\x1b[0;38;2;255;255;85;48;2;0;0;170;5m\xE2\x99\xA5"}), zv::test::ByWhy());

TEST(CastWriterTest, AHeaderThenOneEventAWaitThatChangedSomething) {
  test::GameFolderFixture folder;
  const std::filesystem::path file = folder.path() / "run.cast";
  dos::VirtualHost clock;
  dos::TextScreen screen;
  {
    // The writer lives only in this inner block, so it is gone before the file is read back.
    CastWriter cast(file, clock);
    cast.Present(screen);                          // the first frame paints everything
    clock.WaitUntil(dos::kTimerClockHz / 2);
    cast.Present(screen);                          // no change: no event
    screen.Locate(2, 2);
    screen.Print("Z");
    clock.WaitUntil(dos::kTimerClockHz);
    cast.Present(screen);
  }
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Three frames are presented but only two give an event: the one at half a second changed
  // nothing.
  ASSERT_EQ(lines.size(), 3u);
  // rfind from position 0 tests only how the line starts, so more may follow in the header and in
  // the first full frame. The last line must match as a whole.
  EXPECT_EQ(lines[0].rfind("{\"version\": 2, \"width\": 80, \"height\": 25", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("[0.000000, \"o\", \"\\u001b[?25l\\u001b[2J\\u001b[1;1H", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "[1.000000, \"o\", \"\\u001b[2;2H\\u001b[0;38;2;170;170;170;48;2;0;0;0mZ\"]");
}

// A whole level lost on time through the simulator (its last screen comes at the very end of
// its last wait): the runner clears the screen as it ends, and the cast keeps the end screen
// two seconds before that last clear.
TEST(CastWriterTest, TheEndScreenStaysTwoSecondsBeforeTheLastClear) {
  test::GameFolderFixture folder;
  folder.CopyFixture("basic");
  SimOptions options;
  options.dir = folder.path();
  options.castFile = folder.path() / "run.cast";
  ASSERT_EQ(Simulate(options).exitStatus, 0);
  std::ifstream in(*options.castFile);
  std::vector<double> stamps;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[", 0) != 0) continue;
    stamps.push_back(std::stod(line.substr(1)));
  }
  ASSERT_GE(stamps.size(), 3u);
  EXPECT_NEAR(stamps.back() - stamps[stamps.size() - 2], 2.0, 1e-5) << "the end screen is held";
}

}  // namespace
}  // namespace zv

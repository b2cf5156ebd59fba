// Runs played at a slower game speed: their demos say so in a header line of their own, read
// back as written and refused when it makes no sense; the records rank them only among
// themselves; and a game played slowed in a real terminal is recorded so, replays exactly and
// is listed apart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "engine/runner/hand_off_file.h"
#include "launcher/demo_shelf.h"
#include "launcher/records.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

using namespace zv::launcher;
namespace fs = std::filesystem;

// A demo of one level: ended `outcome` after `frames` frames with `after` points, at `speed` per
// cent (100: not assisted).
Demo LevelDemo(int world, const std::string& outcome, long frames, int after, int speed, const std::string& when) {
  Demo demo;
  demo.program = "world";
  demo.seed = 7;
  demo.switchText = "/ZVR";
  demo.recorded = when;
  if (speed < 100) demo.assistedSpeed = speed;
  demo.files = {{"TEMP.DAT", HandOffText({3, world, 0, 1, 1, 1, 1})}};
  demo.log = "0 music 1\n" + std::to_string(frames) + " end " + outcome + "\n";
  demo.handOff = HandOffText({3, outcome == "won" ? world + 1 : world, after, 1, 1, 1, 1});
  demo.endScreen = "end\n--\n07\n";
  return demo;
}

TEST(AssistedDemo, SaysItsSpeedInAHeaderLineOfItsOwn) {
  const Demo slowed = LevelDemo(2, "won", 300, 900, 70, "2026-12-18 10:00:00");
  const std::string text = DemoText(slowed);
  EXPECT_NE(text.find("recorded 2026-12-18 10:00:00\nassisted 70\nswitch 4\n"), std::string::npos) << text;
  const Demo back = ParseDemo(text, "slowed.zvdemo");
  EXPECT_EQ(back, slowed);
  EXPECT_EQ(Summarize(back).assistedSpeed, 70);

  // At full speed nothing is added: the demo is as every demo before it.
  const Demo full = LevelDemo(2, "won", 300, 900, 100, "2026-12-18 10:00:00");
  EXPECT_EQ(DemoText(full).find("assisted"), std::string::npos);
  EXPECT_EQ(Summarize(ParseDemo(DemoText(full), "full.zvdemo")).assistedSpeed, std::nullopt);
}

struct HeaderCase {
  const char* why;
  const char* line;   // in place of the assisted line
  const char* fault;  // "" when read
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.why; }

class AssistedHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(AssistedHeader, IsReadOrRefusedNamingItsLine) {
  const HeaderCase& c = GetParam();
  std::string text = DemoText(LevelDemo(2, "won", 300, 900, 50, "2026-12-18 10:00:00"));
  text.replace(text.find("assisted 50\n"), 12, std::string(c.line) + "\n");
  if (*c.fault == '\0') {
    EXPECT_NO_THROW(ParseDemo(text, "d.zvdemo"));
    return;
  }
  try {
    ParseDemo(text, "d.zvdemo");
    FAIL() << "read with " << c.line;
  } catch (const DemoError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("d.zvdemo: ") + c.fault);
  }
}

const HeaderCase kHeaders[] = {
    {"the slowest speed offered", "assisted 50", ""},
    {"full speed is no assist", "assisted 100", "the game speed 100 % is not an assisted one (1 to 99) (line 5)"},
    {"no speed at all", "assisted 0", "the game speed 0 % is not an assisted one (1 to 99) (line 5)"},
    {"a word for a speed", "assisted slow", "the game speed 'slow' is not a number (line 5)"},
    // What a build made before the assisted line does with it: a header line it does not know
    // is damage, so the run is never taken for one at full speed.
    {"a header line this build does not know", "unheard-of 50", "'switch' expected, found 'unheard-of 50' (line 5)"},
};
INSTANTIATE_TEST_SUITE_P(Lines, AssistedHeader, ::testing::ValuesIn(kHeaders), ByWhy());

// The records, with every demo taken as replaying the same.
class AssistedRecords : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(folder.path() / "Demos"); }
  void File(const std::string& name, const Demo& demo) { folder.Write("Demos/" + name, DemoText(demo)); }

  GameFolderFixture folder;
  dos::GameFolder game{folder.path()};
  const DemoCheck accept = [](const fs::path&) { return true; };
};

TEST_F(AssistedRecords, AreRankedOnlyAmongThemselves) {
  File("full.zvdemo", LevelDemo(3, "won", 400, 1500, 100, "2026-12-18 10:00:00"));
  // Better on both counts than the full-speed run, and slower: a record of its own kind only.
  File("seventy.zvdemo", LevelDemo(3, "won", 300, 2500, 70, "2026-12-18 10:01:00"));
  File("half.zvdemo", LevelDemo(3, "won", 350, 3000, 50, "2026-12-18 10:02:00"));
  // An assisted run alone in its world holds no full-speed record there.
  File("lonely.zvdemo", LevelDemo(5, "lost", 90, 400, 80, "2026-12-18 10:03:00"));

  const RecordBook book = SettleRecords(game, accept);
  EXPECT_EQ(book.fault, "");
  const WorldRecords three{Record{1500, "full.zvdemo"}, Record{400, "full.zvdemo"}, Record{3000, "half.zvdemo"},
                           Record{300, "seventy.zvdemo"}};
  EXPECT_EQ(book.table.at(3), three);
  const WorldRecords five{std::nullopt, std::nullopt, Record{400, "lonely.zvdemo"}, std::nullopt};
  EXPECT_EQ(book.table.at(5), five);
  EXPECT_EQ(folder.Read("Demos/RECORDS.TXT"),
            "Zorbs Voyra records\r\n"
            "world 3 score 1500 full.zvdemo\r\n"
            "world 3 win 400 full.zvdemo\r\n"
            "world 3 assisted score 3000 half.zvdemo\r\n"
            "world 3 assisted win 300 seventy.zvdemo\r\n"
            "world 5 assisted score 400 lonely.zvdemo\r\n");
  EXPECT_EQ(ReadRecords(game).table, book.table) << "read back as written";

  // The full-speed record's demo goes: only a full-speed run may take its place, and there is none.
  fs::remove(folder.path() / "Demos" / "full.zvdemo");
  const RecordBook after = SettleRecords(game, accept);
  EXPECT_EQ(after.table.at(3).score, std::nullopt);
  EXPECT_EQ(after.table.at(3).win, std::nullopt);
  EXPECT_EQ(after.table.at(3).assistedScore, (Record{3000, "half.zvdemo"}));
}

TEST_F(AssistedRecords, ANewAssistedRunTakesOnlyAnAssistedRecord) {
  File("full.zvdemo", LevelDemo(4, "won", 400, 1500, 100, "2026-12-18 10:00:00"));
  SettleRecords(game, accept);
  File("slow.zvdemo", LevelDemo(4, "won", 200, 4000, 60, "2026-12-18 10:01:00"));
  const RecordsTaken taken = TakeRecords(game, ReadDemoEntry(folder.path() / "Demos" / "slow.zvdemo"), accept);
  EXPECT_TRUE(taken.score);
  EXPECT_TRUE(taken.win);
  const WorldRecords four = ReadRecords(game).table.at(4);
  EXPECT_EQ(four.score, (Record{1500, "full.zvdemo"}));
  EXPECT_EQ(four.win, (Record{400, "full.zvdemo"}));
  EXPECT_EQ(four.assistedScore, (Record{4000, "slow.zvdemo"}));
  EXPECT_EQ(four.assistedWin, (Record{200, "slow.zvdemo"}));
}

// The real `world` at half speed in a terminal, quit through its pause dialog: the demo says
// it was assisted, replays exactly in zorbsim, and stands among the assisted records only.
TEST(AssistedGame, PlayedAtHalfSpeedIsRecordedSoAndReplaysExactly) {
  GameFolderFixture folder;
  folder.CopyFixture("basic");
  PtyTerminal pty;
  ProgramStart start;
  start.args = {"/ZVR"};
  start.env = {"ZORB_RECORD=Demos", "ZORB_SPEED=50"};
  ProgramOnPty world(pty, "world", folder.path(), start);
  ASSERT_TRUE(world.ShowsSoon("Time: 98")) << world.Stderr();
  pty.Type("\x1b");
  ASSERT_TRUE(world.ShowsSoon("Paused")) << world.Stderr();
  pty.Type("\x1b[D");
  pty.Type("\r");
  ASSERT_TRUE(world.Until([&] { return world.Ended(); }));
  ASSERT_EQ(world.Status(), 0) << world.Stderr();

  std::vector<fs::path> demos;
  for (const auto& entry : fs::directory_iterator(folder.path() / "Demos")) demos.push_back(entry.path());
  ASSERT_EQ(demos.size(), 1u);
  const Demo demo = ReadDemo(demos[0]);
  EXPECT_EQ(demo.assistedSpeed, 50);
  EXPECT_NE(ReadAll(demos[0]).find("\nassisted 50\n"), std::string::npos);

  const fs::path errors = folder.path() / "replay-errors.txt";
  const DemoCheck replays = [&](const fs::path& path) {
    const std::string command = std::string(ZV_ZORBSIM) + " --replay '" + path.string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  EXPECT_TRUE(replays(demos[0])) << ReadAll(errors);

  const dos::GameFolder game(folder.path());
  const RecordBook book = SettleRecords(game, replays);
  ASSERT_TRUE(book.table.contains(1)) << book.fault;
  EXPECT_EQ(book.table.at(1).score, std::nullopt) << "never ranked with the full-speed runs";
  ASSERT_TRUE(book.table.at(1).assistedScore.has_value());
  EXPECT_EQ(book.table.at(1).assistedScore->demo, demos[0].filename().string());
}

}  // namespace
}  // namespace zv::test

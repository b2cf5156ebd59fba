// The launcher's demos: the names it files them under, and records taken only on a demo that
// replays the same (checked through the program `zorbsim --replay`, here a stand-in).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "demo/demo_file.h"
#include "launcher/demo_shelf.h"
#include "launcher/recording.h"
#include "launcher/records.h"
#include "launcher/standing.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using namespace zv::launcher;
namespace fs = std::filesystem;

// The player's clock one hour east of UTC, so that local time is seen to be used.
class InTimeZone {
 public:
  explicit InTimeZone(const char* zone) {
    // The value is copied before setenv, which may make the pointer from getenv stale. When TZ was
    // not set, old_ stays empty and the destructor removes the variable again.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~InTimeZone() {
    old_.empty() ? ::unsetenv("TZ") : ::setenv("TZ", old_.c_str(), 1);
    ::tzset();
  }

 private:
  std::string old_;
};

// The seven lines of TEMP.DAT: lives, world, score, then four numbers left at 1. Each has a blank
// on both sides and ends in CR LF, so HandOff(3, 2, 500) begins with 3, 2 and 500 on lines of
// their own.
std::string HandOff(int lives, int world, int score) {
  return " " + std::to_string(lives) + " \r\n " + std::to_string(world) + " \r\n " + std::to_string(score) +
         " \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
}

// A demo of one level of `world`: begun with `before` points, ended `outcome` after `frames`
// frames with `after` points ("" outcome: play never ended).
Demo LevelDemo(int world, int before, const std::string& outcome, long frames, int after, const std::string& when) {
  Demo demo;
  // From kFinaleWorld on a level is played by another program, and the demo has to name the one
  // that played it.
  demo.program = world >= kFinaleWorld ? "finale" : "world";
  demo.seed = 7;
  demo.switchText = "/ZVR";
  demo.recorded = when;
  demo.files = {{"TEMP.DAT", HandOff(3, world, before)}};
  demo.log = "0 music 1\n";
  // With no outcome the demo gets neither an end line in its log nor a hand-off, which is how a
  // level that was never finished looks.
  if (!outcome.empty()) {
    demo.log += std::to_string(frames) + " end " + outcome + "\n";
    // A win keeps the three lives and moves on a world; a loss takes one life and stays. For world
    // 3 the hand-off begins 3, 4 after a win and 2, 3 after a loss.
    demo.handOff = HandOff(outcome == "won" ? 3 : 2, outcome == "won" ? world + 1 : world, after);
  }
  demo.endScreen = "end\n--\n07\n";
  return demo;
}

TEST(DemoNames, TellTheGameTheWorldTheLocalTimeAndTheOutcome) {
  // In a POSIX TZ value the sign counts westward, so CET-1 is one hour ahead of UTC: 22:31:40
  // becomes 23.31.40, and the last second of 2026 falls in 2027.
  InTimeZone cet("CET-1");
  struct Case {
    const char* game;
    int world;
    const char* recorded;  // UTC
    const char* outcome;
    const char* name;
  } cases[] = {
      {"New Game", 1, "2026-12-18 22:31:40", "won", "New Game - world 1 - 2026-12-18 23.31.40 - won.zvdemo"},
      {"File-B", 4, "2026-12-31 23:59:59", "lost", "File-B - world 4 - 2027-01-01 00.59.59 - lost.zvdemo"},  // a new year
      {"File-C", 10, "2026-12-18 08:00:00", "won", "File-C - world 10 - 2026-12-18 09.00.00 - won.zvdemo"},  // the finale
      {"New Game", 2, "2026-12-18 08:00:00", "", "New Game - world 2 - 2026-12-18 09.00.00 - unfinished.zvdemo"},
      {"A/B:C", 3, "garbled", "won", "A-B-C - world 3 - undated - won.zvdemo"},  // never a path
  };
  for (const Case& c : cases) {
    const std::string name = DemoName(c.game, c.world, c.recorded, c.outcome);
    EXPECT_EQ(name, c.name);
    // The name is used as a file name in Demos, so the slash and colon of A/B:C become dashes, and
    // the colons of the time become dots. The game read back from the name is therefore the dashed
    // one.
    EXPECT_TRUE(dos::IsPlainFileName(name)) << name;
    EXPECT_EQ(GameOfDemoName(name), std::string(c.game) == "A/B:C" ? "A-B-C" : c.game);
  }
}

TEST(DemoNames, ATakenNameGetsANumberAndNothingIsWrittenOver) {
  GameFolderFixture folder;
  folder.Write("a", "first");
  folder.Write("b", "second");
  folder.Write("New Game - world 1 - x - won.zvdemo", "older");
  // The wanted name is taken, so the number goes in before the extension, starting at 2. The
  // second demo finds that one taken as well and gets 3. Both are moved rather than copied: the
  // source file is gone afterwards.
  const fs::path first = FileDemoAs(folder.path() / "a", folder.path(), "New Game - world 1 - x - won.zvdemo");
  const fs::path second = FileDemoAs(folder.path() / "b", folder.path(), "New Game - world 1 - x - won.zvdemo");
  EXPECT_EQ(first.filename(), "New Game - world 1 - x - won (2).zvdemo");
  EXPECT_EQ(second.filename(), "New Game - world 1 - x - won (3).zvdemo");
  EXPECT_EQ(folder.Read("New Game - world 1 - x - won.zvdemo"), "older");
  EXPECT_EQ(folder.Read("New Game - world 1 - x - won (3).zvdemo"), "second");
  EXPECT_FALSE(folder.Exists("a"));
}

TEST(DemoTake, ARecordingLeftByAKilledLauncherIsFiledNotLost) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  // No process has a number this high (pid_max is at most 2^22).
  fs::create_directories(folder.path() / "Demos" / ".recording-99999999-abc123");
  folder.Write("Demos/.recording-99999999-abc123/world-20261218-223140.zvdemo", "demo");
  // The number in a recording folder's name is that of the launcher it belongs to. This one
  // carries the test's own, a process that is certainly running, so its folder must be left alone.
  fs::create_directories(folder.path() / "Demos" / (".recording-" + std::to_string(::getpid()) + "-live"));
  {
    DemoTake take(game, kNewGameLabel, [](const fs::path&) { return true; });
    // An entry with an equals sign sets a variable for the runner; a bare name takes it away. A
    // ZORB_REPLAY in the launcher's own environment would otherwise turn a game to be played into
    // a playback.
    ASSERT_EQ(take.Setup().environment.size(), 2u);
    EXPECT_TRUE(take.Setup().environment[0].starts_with("ZORB_RECORD=" + (folder.path() / "Demos").string() + "/.recording-"));
    EXPECT_EQ(take.Setup().environment[1], "ZORB_REPLAY") << "removed from what the runner inherits";
    EXPECT_FALSE(take.Finish()) << "the runner wrote nothing";
  }
  // The demo of the dead launcher keeps the name its runner gave it and moves up into Demos; its
  // emptied folder goes.
  EXPECT_EQ(folder.Read("Demos/world-20261218-223140.zvdemo"), "demo");
  EXPECT_FALSE(fs::exists(folder.path() / "Demos" / ".recording-99999999-abc123"));
  EXPECT_TRUE(fs::exists(folder.path() / "Demos" / (".recording-" + std::to_string(::getpid()) + "-live")))
      << "a running launcher's folder is its own";
}

TEST(DemoList, NewestFirstWithDamagedOnesShownForWhatTheyAre) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  // Recorded later than the damaged file was written, so they come first.
  WriteDemo(folder.path() / "Demos", LevelDemo(1, 0, "won", 300, 1200, "2099-12-18 10:00:00"));
  WriteDemo(folder.path() / "Demos", LevelDemo(2, 1200, "lost", 90, 1300, "2099-12-18 11:00:00"));
  // The heading is right but the text stops after the program, so the demo is listed with a fault
  // saying it is cut short. The notes.txt below has another ending and is passed over, which
  // leaves three entries.
  folder.Write("Demos/broken.zvdemo", "zorbs-voyra-demo 1\nprogram world\n");
  folder.Write("Demos/notes.txt", "not a demo");
  const std::vector<DemoEntry> demos = ListDemos(game);
  ASSERT_EQ(demos.size(), 3u);
  EXPECT_EQ(demos[0].summary.world, 2) << "the newest first";
  EXPECT_EQ(demos[0].summary.outcome, "lost");
  EXPECT_EQ(demos[0].summary.score, 1300);
  EXPECT_EQ(demos[1].summary.world, 1);
  EXPECT_EQ(demos[1].summary.frames, 300);
  EXPECT_EQ(demos[2].name(), "broken.zvdemo") << "a damaged demo is placed by its file's time";
  EXPECT_NE(demos[2].fault.find("broken.zvdemo: cut short"), std::string::npos) << demos[2].fault;
}

// The frames are multiplied by the length of a tick first and rounded to hundredths last. Eighteen
// frames give 0.99; adding up eighteen rounded ticks of 0.05 would give 0.90. For 1821 frames the
// product is 100.019, shown as 100.02.
TEST(WinSeconds, AFrameIsOnePcTick) {
  EXPECT_EQ(WinSeconds(0), "0.00");
  EXPECT_EQ(WinSeconds(1), "0.05");      // 65,536 / 1,193,182 s = 0.0549
  EXPECT_EQ(WinSeconds(18), "0.99");     // 0.98865
  EXPECT_EQ(WinSeconds(410), "22.52");   // 22.5193
  EXPECT_EQ(WinSeconds(1821), "100.02");
}

// A game folder whose stand-in `zorbsim --replay` says what the real one would: 0 for a demo
// that replays the same, 4 for one that does not (here: one with TAMPERED in it), 2 for one
// it cannot use (UNREADABLE); each check noted in checks.txt.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("zorbsim",
                 "#!/bin/sh\n"
                 "[ \"$1\" = --replay ] || exit 2\n"
                 "echo \"$(basename \"$2\")\" >> checks.txt\n"
                 "grep -q '^zorbs-voyra-demo 1$' \"$2\" || { echo \"$2: not a demo\" >&2; exit 2; }\n"
                 "grep -q TAMPERED \"$2\" && { echo 'frame 12: the log differs' >&2; exit 4; }\n"
                 "grep -q UNREADABLE \"$2\" && { echo '005LEV.DAT: cut short' >&2; exit 2; }\n"
                 "exit 0\n");
    fs::permissions(folder.path() / "zorbsim", fs::perms::owner_all);
    fs::create_directory(folder.path() / "Demos");
  }
  // Files a demo as the launcher does after a level, and weighs it for the records.
  RecordsTaken Level(const std::string& name, Demo demo, bool tampered = false) {
    // The extra log line leaves the demo whole for the launcher's own reader, which finds no fault
    // in it. It takes the replay to turn it down.
    if (tampered) demo.log += "12 tune TAMPERED\n";
    folder.Write("Demos/" + name, DemoText(demo));
    // The entry is read back from the file just written, so what is weighed is what a later
    // listing would see, not the Demo in memory.
    return TakeRecords(game, ReadDemoEntry(folder.path() / "Demos" / name), ReplayCheck(folder.path()));
  }
  std::string Checks() { return folder.Exists("checks.txt") ? folder.Read("checks.txt") : ""; }

  GameFolderFixture folder;
  dos::GameFolder game{folder.path()};
};

TEST_F(Records, TakenOnlyWhenTheirDemoReplaysTheSame) {
  // The steps build on one another, so their order matters. Step c only equals the 1900 points of
  // b and is not even replayed. Step d has fewer points but wins in 300 frames against 400, so it
  // takes the win alone. Step e claims both with 5000 points and 100 frames, fails its replay and
  // leaves both records where they were.
  struct Step {
    const char* why;
    const char* name;
    Demo demo;
    bool tampered;
    bool score, win, refused;   // what was taken
    const char* checked;        // the checks it cost
  } steps[] = {
      {"a first loss holds the score", "a.zvdemo", LevelDemo(3, 500, "lost", 120, 800, "2026-12-18 10:00:00"), false,
       true, false, false, "a.zvdemo\n"},
      {"a win beats it on both", "b.zvdemo", LevelDemo(3, 500, "won", 400, 1900, "2026-12-18 10:05:00"), false,
       true, true, false, "b.zvdemo\n"},
      {"an equal score stays with the older demo", "c.zvdemo", LevelDemo(3, 500, "lost", 50, 1900, "2026-12-18 10:06:00"), false,
       false, false, false, ""},
      {"a faster win with fewer points", "d.zvdemo", LevelDemo(3, 0, "won", 300, 1000, "2026-12-18 10:07:00"), false,
       false, true, false, "d.zvdemo\n"},
      {"a better demo that does not replay the same", "e.zvdemo", LevelDemo(3, 900, "won", 100, 5000, "2026-12-18 10:08:00"),
       true, false, false, true, "e.zvdemo\n"},
      {"a game never ended claims nothing", "f.zvdemo", LevelDemo(3, 900, "", 0, 0, "2026-12-18 10:09:00"), false,
       false, false, false, ""},
  };
  for (Step& step : steps) {
    // checks.txt only grows, so what lies beyond its earlier length is what this step cost.
    const std::string before = Checks();
    const RecordsTaken taken = Level(step.name, step.demo, step.tampered);
    EXPECT_EQ(taken.score, step.score) << step.why;
    EXPECT_EQ(taken.win, step.win) << step.why;
    EXPECT_EQ(taken.refused, step.refused) << step.why;
    EXPECT_EQ(Checks().substr(before.size()), step.checked) << step.why;
  }
  EXPECT_EQ(folder.Read("Demos/RECORDS.TXT"), "Zorbs Voyra records\r\nworld 3 score 1900 b.zvdemo\r\nworld 3 win 300 d.zvdemo\r\n");
}

TEST_F(Records, ADamagedDemoIsRefused) {
  // Cut in half: the launcher's own reader finds the fault, and no check is wasted on it.
  const std::string text = DemoText(LevelDemo(5, 0, "won", 200, 700, "2026-12-18 10:00:00"));
  folder.Write("Demos/cut.zvdemo", text.substr(0, text.size() / 2));
  // Whole, but its level file is one that the replay cannot use.
  Demo unusable = LevelDemo(5, 0, "won", 200, 800, "2026-12-18 10:00:00");
  // The launcher's reader takes the file's bytes as they are and finds nothing wrong; the replay
  // is what ends with status 2. That counts as refused, just as a replay that differs does.
  unusable.files.push_back({"005LEV.DAT", "UNREADABLE"});
  folder.Write("Demos/unusable.zvdemo", DemoText(unusable));
  const RecordsTaken taken = TakeRecords(game, ReadDemoEntry(folder.path() / "Demos" / "unusable.zvdemo"), ReplayCheck(folder.path()));
  EXPECT_TRUE(taken.refused);
  EXPECT_FALSE(taken.score);
  // Settling looks at both demos in the folder. The cut one is dropped for its fault without a
  // check, and the other's refusal is already known, so checks.txt still holds one line.
  EXPECT_TRUE(SettleRecords(game, ReplayCheck(folder.path())).table.empty());
  EXPECT_EQ(Checks(), "unusable.zvdemo\n") << "its refusal is kept: it is not replayed again";
  EXPECT_FALSE(folder.Exists("Demos/RECORDS.TXT")) << "nothing to write";
}

TEST_F(Records, DemosCopiedInCountAndWhenARecordsDemoGoesTheBestOfTheRestTakesItsPlace) {
  Level("best.zvdemo", LevelDemo(2, 0, "won", 200, 3000, "2026-12-18 10:00:00"));
  folder.Write("Demos/second.zvdemo", DemoText(LevelDemo(2, 0, "won", 250, 2500, "2026-12-18 10:01:00")));
  // A demo the launcher never filed (copied in) counts as much as its own, and a tampered one
  // not at all, however good it says it is.
  Demo tampered = LevelDemo(2, 0, "won", 100, 2900, "2026-12-18 10:02:00");
  tampered.log += "12 tune TAMPERED\n";
  folder.Write("Demos/tampered.zvdemo", DemoText(tampered));
  folder.Write("Demos/third.zvdemo", DemoText(LevelDemo(2, 0, "lost", 80, 2000, "2026-12-18 10:03:00")));
  folder.Write("Demos/copied.zvdemo", DemoText(LevelDemo(7, 0, "lost", 80, 600, "2026-12-18 10:04:00")));
  // RECORDS.TXT still names this demo for both of world 2's records, so settling has to find
  // others for them.
  fs::remove(folder.path() / "Demos" / "best.zvdemo");

  // For the score, tampered claims 2900 and fails its replay, so second gets it with 2500. For the
  // win, tampered claims 100 frames, but its failure is already known and it is not replayed
  // again; second takes that too with 250. The demo called third, with 2000 points and no win, is
  // never needed and never replayed.
  const RecordBook book = SettleRecords(game, ReplayCheck(folder.path()));
  EXPECT_EQ(book.fault, "");
  const WorldRecords expected{Record{2500, "second.zvdemo"}, Record{250, "second.zvdemo"}};
  EXPECT_EQ(book.table.at(2), expected);
  EXPECT_EQ(book.table.at(7).score, (Record{600, "copied.zvdemo"}));
  EXPECT_EQ(ReadRecords(game).table, book.table) << "written back";
  EXPECT_EQ(Checks(), "best.zvdemo\ntampered.zvdemo\nsecond.zvdemo\ncopied.zvdemo\n") << "each demo replayed once at most";
  // Settling twice in a row must change nothing and replay nothing.
  EXPECT_EQ(SettleRecords(game, ReplayCheck(folder.path())).table, book.table);
  EXPECT_EQ(Checks(), "best.zvdemo\ntampered.zvdemo\nsecond.zvdemo\ncopied.zvdemo\n")
      << "settled records cost no checks again, not even for a better demo that did not replay the same";
}

TEST_F(Records, ADamagedRecordsFileIsTakenAgainFromTheDemos) {
  Level("a.zvdemo", LevelDemo(4, 0, "won", 300, 900, "2026-12-18 10:00:00"));
  Level("b.zvdemo", LevelDemo(6, 0, "lost", 300, 400, "2026-12-18 10:00:00"));
  std::string text = folder.Read("Demos/RECORDS.TXT");
  text.replace(text.find("world 6 score 400"), 17, "world six score ");
  folder.Write("Demos/RECORDS.TXT", text);
  // The fault is reported and the records come back right all the same, since the demos themselves
  // are still there to take them from.
  const RecordBook book = SettleRecords(game, ReplayCheck(folder.path()));
  EXPECT_EQ(book.fault, "Demos/RECORDS.TXT: line 4 is not a record");
  EXPECT_EQ(book.table.at(6).score, (Record{400, "b.zvdemo"}));
  EXPECT_EQ(book.table.at(4).win, (Record{300, "a.zvdemo"}));
  EXPECT_EQ(ReadRecords(game).fault, "") << "written afresh";
}

}  // namespace
}  // namespace zv::test

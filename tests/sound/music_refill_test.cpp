// The level's music through whole runs: the order of the lines, the music setting, the
// music key's restart, and music files that cannot be played.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/sound/music.h"
#include "engine/state.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

// The music lines the log shows queued, in order.
std::vector<int> MusicOrder(const std::string& log) {
  std::vector<int> order;
  std::istringstream lines(log);
  std::string frame, event;
  int line = 0;
  while (lines >> frame >> event) {
    if (event == "music" && lines >> line) {
      order.push_back(line);
    } else {
      std::getline(lines, event);
    }
  }
  return order;
}

SimResult RunLevel(const test::GameFolderFixture& folder, long frames) {
  SimOptions options;
  options.dir = folder.path();
  options.maxFrames = frames;
  return Simulate(options);
}

std::string Settings(const std::string& music) { return test::Lines({"Zorb", "1", music, "1", "ON"}); }

TEST(MusicRefill, AThreeLineFilePlaysOneTwoThreeOneAndSoOn) {
  test::GameFolderFixture folder;
  folder.CopyFixture("basic");  // TUNE1.MUS: seven eighths, one eighth, a quarter's pause
  SimResult result = RunLevel(folder, 120);
  EXPECT_EQ(result.exitStatus, 3);
  // 120 frames are 6.55 s; the lines take 1.75, 0.25 and 0.5 s, and each refill comes as the
  // last note of the line before starts: at 1.5, 1.75, 2.0, 4.0, 4.25, 4.5 and 6.5 s.
  EXPECT_EQ(MusicOrder(result.log), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
  // 1.5 s is in the pacing wait that begins frame 28.
  EXPECT_NE(result.log.find("\n28 music 2\n"), std::string::npos) << result.log;
}

TEST(MusicRefill, AOneLineFileWrapsToLineOne) {
  test::GameFolderFixture folder;
  folder.CopyFixture("basic");
  folder.Write("TUNE1.MUS", test::Lines({"MB L8 CDE"}));
  // 60 frames are 3.3 s: line 1 at 0, then again as each E starts, at 0.5, 1.25, 2.0 and 2.75 s.
  EXPECT_EQ(MusicOrder(RunLevel(folder, 60).log), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(MusicRefill, AnEmptyLastLineStopsTheMusicThere) {
  test::GameFolderFixture folder;
  folder.CopyFixture("basic");
  folder.Write("TUNE1.MUS", test::Lines({"MB L8 CDE", "MB L8 FGA", ""}));
  SimResult result = RunLevel(folder, 200);
  EXPECT_EQ(MusicOrder(result.log), (std::vector<int>{1, 2, 3})) << "line 3 queues no note, so no refill follows";
  EXPECT_EQ(game.musicLineCount, 3);
}

struct SettingCase {
  std::string settingsFile;
  bool musicOff;
  const char* why;
};

TEST(MusicRefill, TheMusicSettingLetsLineOneSoundAndStopsTheRefills) {
  const SettingCase kCases[] = {
      {Settings("OFF"), true, "OFF"},
      {Settings("off"), true, "the word in lower case"},
      {Settings("oFf"), true, "in mixed case"},
      {Settings("OFF "), false, "with a trailing blank"},
      {Settings("ON"), false, "any other word"},
      {test::Lines({"Zorb,1", "OFF", "1", "ON", "x"}), true, "a comma in line 1 makes line 2 field 3"},
  };
  for (const SettingCase& c : kCases) {
    test::GameFolderFixture folder;
    folder.CopyFixture("basic");
    folder.Write("Settings.CFG", c.settingsFile);
    SimResult result = RunLevel(folder, 120);
    EXPECT_EQ(result.exitStatus, 3) << c.why << ": " << result.error;
    if (c.musicOff) {
      EXPECT_EQ(MusicOrder(result.log), std::vector<int>{1}) << c.why;
      // The one refill, when line 1 has played out, queues nothing and moves on to line 3.
      EXPECT_EQ(game.nextMusicLine, 3) << c.why;
    } else {
      EXPECT_EQ(MusicOrder(result.log), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2})) << c.why;
    }
  }
}

TEST(MusicRefill, AMusicFileThatBreaksTheRulesStopsTheRunnerBeforeTheLevel) {
  struct BadFile {
    std::vector<std::string> lines;
    const char* error;
  };
  const BadFile kFiles[] = {
      {{"MB L8 CDE", "MB E+"}, "TUNE1.MUS: line 2: character 4 (\"E+\"): E cannot be raised a semitone"},
      {{"MB T300 C"}, "TUNE1.MUS: line 1: character 4 (\"T300\"): tempo 300 is not in 32 to 255"},
      // A comma splits a line: the third music line is the second half of file line 2.
      {{"MB C", "MB D, X"}, "TUNE1.MUS: line 2 (music line 3): character 1 (\"X\"): unknown command"},
  };
  for (const BadFile& bad : kFiles) {
    test::GameFolderFixture folder;
    folder.CopyFixture("basic");
    folder.Write("TUNE1.MUS", test::Lines(bad.lines));
    const auto before = folder.Snapshot();
    SimResult result = RunLevel(folder, 50);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.error, bad.error);
    EXPECT_EQ(MusicOrder(result.log), std::vector<int>{}) << "no level started";
    EXPECT_EQ(folder.Snapshot(), before) << "nothing written";
  }
}

class MusicKeyTest : public test::VirtualMachineTest {
 protected:
  void SetUp() override {
    VirtualMachineTest::SetUp();
    game.musicLines = {"MB L8 C", "MB L8 D", "MB L8 E"};
    game.musicLineCount = 3;
    game.nextMusicLine = 2;
    machine().InstallMusicHandler(RefillMusic);
    machine().SetMusicEvents(dos::Trap::On);
  }
  static constexpr dos::Cycles kEighth = 298295;
  static constexpr dos::Cycles kQuarter = 596591;
};

TEST_F(MusicKeyTest, SwitchingTheMusicOffAndOnStartsAgainAtLineOne) {
  PlayMusicLine(1);
  machine().WaitUntil(kEighth / 2);  // line 1's only note was taken up at once: line 2 is queued
  game.musicOff = 1;                 // the music key: what is queued plays on, nothing follows
  machine().WaitUntil(6 * kEighth);
  EXPECT_EQ(MusicOrder(log()), (std::vector<int>{1, 2}));
  EXPECT_EQ(game.nextMusicLine, 1) << "the refill after line 2 still moved on to line 3, and wrapped after it";

  RestartMusic();  // the key again
  machine().WaitUntil(8 * kEighth - 1);  // lines 1, 2 and 3 start at 6, 7 and 8 eighths
  EXPECT_EQ(MusicOrder(log()), (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST_F(MusicKeyTest, AForegroundTuneHoldsTheGameWhileTheMusicGoesOn) {
  PlayMusicLine(1);  // one eighth, taken up at once: line 2 follows it
  PlayTune("MF L4 E");
  EXPECT_EQ(host.Now(), 2 * kEighth + kQuarter) << "the tune's quarter comes after the two queued eighths";
  const std::vector<dos::TimedNote>& notes = dos::SoundedNotes(*sound);
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[2], (dos::TimedNote{2 * kEighth, 522017, 903})) << "E of octave 4, 7/8 of a quarter";
  // Line 2's note was taken up while the tune waited: line 3 went in behind the tune, and its
  // note starts as the tune ends, which brings line 1 round again.
  EXPECT_EQ(MusicOrder(log()), (std::vector<int>{1, 2, 3, 1})) << log();
}

}  // namespace
}  // namespace zv

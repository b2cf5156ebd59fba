// The launcher played as a player plays it: keys at its menus, and stand-in runners that do
// to TEMP.DAT what a won or lost level does.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>

#include "engine/state.h"
#include "launcher/demo_shelf.h"
#include "launcher/launcher.h"
#include "programs/demo_file.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// Gives the next key of the script each time a waiting loop finds the buffer empty, and ends
// the run when the script is used up; keeps what the screen showed at each key.
class ScriptedHost : public dos::VirtualHost {
 public:
  void AfterPoll(bool gotKey) override {
    if (gotKey) return;
    if (script.empty()) throw dos::RunStopped{3};
    screens.push_back(ScreenText());
    dos::M().keys.Push(script.front());
    script.pop_front();
  }
  static std::string ScreenText() {
    std::string text;
    for (int r = 1; r <= dos::kScreenRows; ++r) {
      for (int c = 1; c <= dos::kScreenCols; ++c) text += static_cast<char>(dos::M().screen.At(r, c).ch);
      text += '\n';
    }
    return text;
  }
  std::deque<std::string> script;
  std::vector<std::string> screens;
};

struct NoHandover : launcher::ScreenHandover {
  void PutAway() override { ++putAway; }
  void TakeUp() override { ++takenUp; }
  int putAway = 0, takenUp = 0;
};

// A runner stand-in: notes its name and world in runs.txt, then writes TEMP.DAT back with
// `change` applied (an awk program over the seven numbers).
std::string FakeRunner(const std::string& name, const std::string& change) {
  return "#!/bin/sh\n"
         "tr -d '\\r' < TEMP.DAT > t.txt\n"
         "echo \"" + name + " $(sed -n 2p t.txt | tr -d ' ')\" >> runs.txt\n"
         "awk '{v[NR]=$1} END {" + change + " for (i = 1; i <= 7; i++) printf \" %d \\r\\n\", v[i]}' t.txt > TEMP.DAT\n"
         "rm t.txt\n";
}
constexpr char kWin[] = "v[2] = v[2] + 1;";
constexpr char kLose[] = "v[1] = v[1] - 1;";

class LauncherFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sound = dos::OpenVirtualSound(host, std::nullopt);
    dos::M().screen = dos::TextScreen{};
    attached.emplace(dos::M(), host, sound->fm(), sound->speaker());
    dos::M().folder = dos::GameFolder(folder.path());
  }
  void TearDown() override { attached.reset(); }

  void Runner(const std::string& name, const std::string& script) {
    folder.Write(name, script);
    std::filesystem::permissions(folder.path() / name, std::filesystem::perms::owner_all);
  }
  void Play(std::initializer_list<std::string> keys) {
    host.script.assign(keys.begin(), keys.end());
    try {
      launcher::RunLauncher(handover);
    } catch (const dos::RunStopped&) {
    }
  }
  std::string Runs() { return folder.Exists("runs.txt") ? folder.Read("runs.txt") : ""; }
  bool Shown(const std::string& text) {
    for (const auto& screen : host.screens) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }

  GameFolderFixture folder;
  ScriptedHost host;
  std::unique_ptr<dos::SoundParts> sound;
  std::optional<dos::AttachedMachine> attached;
  NoHandover handover;
};

const std::string kEnter = dos::kKeyEnter, kUp = dos::kKeyUp, kDown = dos::kKeyDown;

TEST_F(LauncherFlow, ANewGameGoesThroughTheWorldsToTheFinaleAndTheVictory) {
  Runner("world", FakeRunner("world", kWin));
  Runner("finale", FakeRunner("finale", kWin));
  Play({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter});
  EXPECT_EQ(Runs(), "world 1\nworld 2\nworld 3\nworld 4\nworld 5\nworld 6\nworld 7\nworld 8\nworld 9\nfinale 10\n");
  EXPECT_TRUE(Shown("VICTORY!"));
  EXPECT_EQ(handover.putAway, 10);
  EXPECT_EQ(handover.takenUp, 10);
  EXPECT_EQ(folder.Read("TEMP.DAT"), " 3 \r\n 11 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

TEST_F(LauncherFlow, AGameSavedAfterAWorldLoadsThere) {
  Runner("world", FakeRunner("world", kWin));
  Play({kEnter,                                  // New Game: world 1 is won
        kDown, kEnter,                           // Save the game
        kUp, kUp, kUp, kEnter,                   // into File-A
        "A", "n", "n", kEnter, kEnter,           // named Ann; world 2 is won
        kDown, kDown, kEnter,                    // back to the menu
        kDown, kEnter, kEnter,                   // Load Game, File-A: world 2 again
        kDown, kDown, kEnter});
  EXPECT_EQ(folder.Read("File-A"), "Ann\r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_EQ(Runs(), "world 1\nworld 2\nworld 2\n");
}

TEST_F(LauncherFlow, TheLastLifeLostIsGameOver) {
  Runner("world", FakeRunner("world", kLose));
  Play({kEnter, kEnter, kEnter, kEnter});
  EXPECT_EQ(Runs(), "world 1\nworld 1\nworld 1\n");
  EXPECT_TRUE(Shown("GAME OVER"));
}

TEST_F(LauncherFlow, ARunnerThatFailsShowsItsReportAndTheMenuComesBack) {
  Runner("world", "#!/bin/sh\necho '001LEV.DAT: file not found' >&2\nexit 1\n");
  Play({kEnter, kEnter});
  EXPECT_TRUE(Shown("001LEV.DAT: file not found"));
  EXPECT_TRUE(Shown("Main Menu"));
  EXPECT_EQ(host.screens.size(), 2u) << "the report waits for a key, then the menu";
}

TEST_F(LauncherFlow, OptionsAreWrittenToTheSettings) {
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kEnter,                      // music off
        kDown, kEnter,               // effects off
        kDown, kDown, kDown, kEnter});  // done
  EXPECT_EQ(folder.Read("Settings.CFG"), "Zorbs Voyra settings\r\nMusic\r\nOFF\r\nEffects\r\nOFF\r\n");
}

TEST_F(LauncherFlow, TheDisplayChosenInOptionsIsWhatTheProgramsStartedFromThereGet) {
  ::unsetenv("ZORB_DISPLAY");
  Runner("world", "#!/bin/sh\necho \"$ZORB_DISPLAY\" > display.txt\nexit 1\n");
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kDown, kDown, kEnter,        // Display: terminal
        kEnter,                      // Display: window
        kDown, kDown, kEnter,        // done
        kUp, kUp, kEnter,            // New Game: world starts with the choice
        kEnter});                    // its failure shown: back to the menu
  EXPECT_EQ(folder.Read("display.txt"), "window\n");
  EXPECT_STREQ(std::getenv("ZORB_DISPLAY"), "window");
  ::unsetenv("ZORB_DISPLAY");
}

// A runner that records as the real one does: with ZORB_RECORD it leaves `level.zvdemo` in
// that folder; with ZORB_REPLAY it notes the demo (and any ZORB_RECORD) and ends as a playback
// stopped by a key does.
std::string RecordingRunner(const std::string& name) {
  return "#!/bin/sh\n"
         "echo \"started record=${ZORB_RECORD:+set} replay=$ZORB_REPLAY\" >> env.txt\n"
         "if [ -n \"$ZORB_REPLAY\" ]; then echo \"$ZORB_REPLAY\" >> replays.txt; exit 5; fi\n"
         "[ -n \"$ZORB_RECORD\" ] && cp level.zvdemo \"$ZORB_RECORD/world-20261218-223140.zvdemo\"\n" +
         FakeRunner(name, kWin).substr(10);
}

// What a won first level records: 250 frames, 1500 points at its end.
Demo WonFirstLevel() {
  Demo demo;
  demo.recorded = "2026-12-18 22:31:40";
  demo.switchText = "/ZVR";
  demo.files = {{"TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"}};
  demo.log = "0 music 1\n250 end won\n";
  demo.endScreen = "end\n--\n07\n";
  demo.handOff = " 3 \r\n 2 \r\n 1500 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
  return demo;
}

const std::string kDelete{"\0S", 2}, kEsc = dos::kKeyEsc;

using namespace zv::launcher;

TEST_F(LauncherFlow, ALevelPlayedIsRecordedListedWatchedAndDeleted) {
  Runner("world", RecordingRunner("world"));
  Runner("zorbsim", "#!/bin/sh\necho \"$@\" >> checks.txt\nexit 0\n");  // every demo replays the same
  folder.Write("level.zvdemo", DemoText(WonFirstLevel()));
  ::setenv("ZORB_REPLAY", "/nowhere.zvdemo", 1);  // the launcher's own environment is not the game's
  Play({kEnter,                        // New Game: world 1 won and recorded
        kDown, kDown, kEnter,          // back to the menu
        kDown, kDown, kDown, kEnter,   // Demos
        kEnter,                        // watch it
        "r", kEnter,                   // the records, and back
        kDelete, kUp, kEnter,          // delete this demo
        kEsc});
  ::unsetenv("ZORB_REPLAY");
  const std::string name = DemoName(kNewGameLabel, 1, "2026-12-18 22:31:40", "won");
  EXPECT_EQ(folder.Read("replays.txt"), (folder.path() / "Demos" / name).string() + "\n");
  EXPECT_EQ(folder.Read("env.txt"), "started record=set replay=\nstarted record= replay=" + (folder.path() / "Demos" / name).string() + "\n");
  EXPECT_EQ(folder.Read("checks.txt"), "--replay " + (folder.path() / "Demos" / name).string() + "\n")
      << "the new record's demo was replayed once";
  const std::string when = LocalTime("2026-12-18 22:31:40");
  EXPECT_TRUE(Shown("    1  " + when + "  won           1500  New Game")) << "listed";
  std::string shownWhen = when;
  std::replace(shownWhen.begin(), shownWhen.end(), ':', '.');
  EXPECT_TRUE(Shown("highest score 1500       New Game - " + shownWhen + " - won")) << "its record, with its demo";
  EXPECT_TRUE(Shown("fastest win   13.73 s    New Game - " + shownWhen + " - won"));
  EXPECT_TRUE(Shown("1 demo deleted."));
  EXPECT_FALSE(Shown("The demo cannot be played")) << "a playback a key stopped is no failure";
  EXPECT_TRUE(ListDemos(dos::GameFolder(folder.path())).empty());
  EXPECT_EQ(folder.Read("Demos/RECORDS.TXT"), "Zorbs Voyra records\r\n") << "the record went with its demo";
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Demos")) {
    EXPECT_EQ(entry.path().filename(), "RECORDS.TXT") << "no recording folder is left behind";
  }
}

TEST_F(LauncherFlow, EveryDemoOfAWorldDeletedAtOnce) {
  Demo first = WonFirstLevel(), again = WonFirstLevel(), other = WonFirstLevel();
  again.recorded = "2026-12-18 22:40:00";
  other.recorded = "2026-12-18 22:35:00";
  other.files = {{"TEMP.DAT", " 3 \r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"}};
  std::filesystem::create_directory(folder.path() / "Demos");
  folder.Write("Demos/first.zvdemo", DemoText(first));
  folder.Write("Demos/again.zvdemo", DemoText(again));
  folder.Write("Demos/other.zvdemo", DemoText(other));
  Play({kDown, kDown, kDown, kEnter,   // Demos: world 1's newest is chosen
        kDelete, kUp, kEnter,          // delete both of world 1
        kEsc});
  EXPECT_TRUE(Shown("Delete all 2 demos of world 1"));
  EXPECT_TRUE(Shown("2 demos deleted."));
  const auto left = ListDemos(dos::GameFolder(folder.path()));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name(), "other.zvdemo");
}

TEST_F(LauncherFlow, RecordingSwitchedOffInOptionsRecordsNothing) {
  Runner("world", RecordingRunner("world"));
  folder.Write("level.zvdemo", DemoText(WonFirstLevel()));
  Play({kDown, kDown, kEnter,          // Options
        kDown, kDown, kDown, kEnter,   // Record demos: OFF
        kDown, kEnter,                 // done
        kUp, kUp, kEnter,              // New Game
        kDown, kDown, kEnter});        // back to the menu
  EXPECT_TRUE(Shown("Record demos: OFF"));
  EXPECT_EQ(folder.Read("env.txt"), "started record= replay=\n");
  EXPECT_EQ(folder.Read("Demos.CFG"), "Record demos\r\nOFF\r\n");
  EXPECT_TRUE(ListDemos(dos::GameFolder(folder.path())).empty());
}

}  // namespace
}  // namespace zv::test

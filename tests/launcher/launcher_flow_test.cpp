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
#include "platform/display.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/support/case_name.h"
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
  void TakeUp() override {
    const char* asked = std::getenv("ZORB_DISPLAY");
    if (asked && windowFails && std::string(asked) == "window") throw dos::DisplayError("SDL: no video device\n", 2);
    ++takenUp;
  }
  launcher::DisplayPlaces Places() const override { return places; }
  int putAway = 0, takenUp = 0;
  launcher::DisplayPlaces places{true, true};
  bool windowFails = false;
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
  // The launcher's exit status, or the status it was stopped with (3: the keys ran out).
  int Play(std::initializer_list<std::string> keys) {
    host.script.assign(keys.begin(), keys.end());
    try {
      return launcher::RunLauncher(handover);
    } catch (const dos::RunStopped& stop) {
      return stop.exitStatus;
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
        "A", "n", "n", kEnter, kEnter,           // named Ann
        kEnter,                                  // on to world 2, which is won
        kDown, kDown, kDown, kEnter,             // back to the menu
        kDown, kDown, kEnter, kEnter,            // Load Game, File-A
        kDown, kEnter,                           // world 3 left unsaved: world 2 again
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

TEST_F(LauncherFlow, AReportIsShownInWholeWordsAndLines) {
  Runner("world", "#!/bin/sh\necho 'world: 001LEV.DAT: the level file ends before its last row' >&2\n"
                  "echo 'second line' >&2\nexit 1\n");
  Play({kEnter, kEnter});
  EXPECT_TRUE(Shown("world: 001LEV.DAT: the level file"));
  EXPECT_TRUE(Shown("ends before its last row"));
  EXPECT_TRUE(Shown("second line"));
  for (const auto& screen : host.screens) {
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), dos::kScreenRows) << "no line end printed as a glyph";
  }
}

TEST_F(LauncherFlow, ControlsShowTheKeysOfPlay) {
  Play({kDown, kDown, kDown, kDown, kEnter, kEnter});
  EXPECT_TRUE(Shown("Walk left                     Left"));
  EXPECT_TRUE(Shown("Throw left                  A or Z"));
  EXPECT_TRUE(Shown("Pause                          Esc"));
}

TEST_F(LauncherFlow, KeysBoundInOptionsGoToTheRunnersAndTheControls) {
  ::unsetenv("ZORB_KEYS");
  Runner("world", "#!/bin/sh\necho \"$ZORB_KEYS\" > keys.txt\nexit 1\n");
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // Options, Keys
        kEnter, "a", "x",                                  // walk left on A: refused
        kDown, kDown, kDown, kDown, kEnter, "w", kEnter,   // jump on W alone
        kDown, kEnter, "j", "k",                           // throw left on J or K
        kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // done
        kDown, kEnter,                                     // done with the options
        kUp, kUp, kEnter, kEnter});                        // New Game
  const std::string bound =
      "walk-left=Left walk-right=Right climb-up=Up climb-down=Down jump=W throw-left=J,K throw-up=S,X throw-right=D,C "
      "music=M pause=Esc";
  EXPECT_TRUE(Shown("A is Throw left's key."));
  EXPECT_EQ(folder.Read("keys.txt"), bound + "\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "keys=" + bound + "\r\n");
  ::unsetenv("ZORB_KEYS");
  host.screens.clear();
  Play({kDown, kDown, kDown, kDown, kEnter, kEnter});  // Controls, in the next launch
  EXPECT_TRUE(Shown("Jump" + std::string(29, ' ') + "W"));
  EXPECT_TRUE(Shown("Throw left" + std::string(18, ' ') + "J or K"));
  EXPECT_NE(std::getenv("ZORB_KEYS"), nullptr) << "handed on from the launcher's settings";
  ::unsetenv("ZORB_KEYS");
}

TEST_F(LauncherFlow, VolumesGoToTheRunnersAndAreKept) {
  ::unsetenv("ZORB_VOLUME");
  Runner("world", "#!/bin/sh\necho \"$ZORB_VOLUME\" > volume.txt\nexit 1\n");
  Play({kDown, kDown, kEnter,                 // Options
        kDown, kEnter, kEnter,                // music volume 90, 80
        kDown, kDown, kEnter,                 // effects volume 90
        kDown, kDown, kDown, kDown, kEnter,   // done
        kUp, kUp, kEnter, kEnter});           // New Game
  EXPECT_TRUE(Shown("Music volume:   80 %"));
  EXPECT_EQ(folder.Read("volume.txt"), "music=80 effects=90\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "effects-volume=90\r\nmusic-volume=80\r\n");
  EXPECT_FALSE(folder.Exists("Settings.CFG") && folder.Read("Settings.CFG").find("80") != std::string::npos)
      << "the game's own settings keep only their on and off";
  ::unsetenv("ZORB_VOLUME");
  Play({});
  EXPECT_STREQ(std::getenv("ZORB_VOLUME"), "music=80 effects=90") << "handed on at the next start";
  ::unsetenv("ZORB_VOLUME");
}

TEST_F(LauncherFlow, TheWindowAsARunnerLeftItIsKeptForTheNextProgramAndLaunch) {
  ::unsetenv("ZORB_WINDOW");
  Runner("world", "#!/bin/sh\necho \"$ZORB_WINDOW\" > window.txt\necho '1440x1080 full' >&$ZORB_WINDOW_REPORT_FD\nexit 1\n");
  Play({kEnter, kEnter, kEnter, kEnter});  // New Game twice: the second run gets what the first left
  EXPECT_EQ(folder.Read("window.txt"), "1440x1080 full\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "window=1440x1080 full\r\n");
  ::unsetenv("ZORB_WINDOW");
}

TEST_F(LauncherFlow, OptionsAreWrittenToTheSettings) {
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kEnter,                      // music off
        kDown, kDown, kEnter,        // effects off
        kDown, kDown, kDown, kDown, kDown, kEnter});  // done
  EXPECT_EQ(folder.Read("Settings.CFG"), "Zorbs Voyra settings\r\nMusic\r\nOFF\r\nEffects\r\nOFF\r\n");
}

TEST_F(LauncherFlow, TheDisplayChosenInOptionsIsWhatTheProgramsStartedFromThereGet) {
  ::unsetenv("ZORB_DISPLAY");
  Runner("world", "#!/bin/sh\necho \"$ZORB_DISPLAY\" > display.txt\nexit 1\n");
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kDown, kDown, kDown, kDown, kEnter,  // Display: terminal
        kEnter,                      // Display: window
        kDown, kDown, kDown, kEnter,  // done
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
        kDown, kDown, kDown, kEnter,   // back to the menu
        kDown, kDown, kDown, kDown, kEnter,  // Demos, below Continue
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

// The list checks every demo behind it and marks those that do not replay as recorded, where
// the outcome would stand; the chosen one's note says what the check found.
TEST_F(LauncherFlow, DemosThatDoNotReplayAsRecordedAreMarkedInTheList) {
  Runner("zorbsim",
         "#!/bin/sh\n"
         "echo \"$(basename \"$2\")\" >> checks.txt\n"
         "grep -q TAMPERED \"$2\" && { echo \"zorbsim: $2: the replay differs, first at event log line 3\" >&2; exit 4; }\n"
         "grep -q UNREADABLE \"$2\" && { echo \"zorbsim: $2: 001LEV.DAT: cut short\" >&2; exit 2; }\n"
         "exit 0\n");
  Demo good = WonFirstLevel(), tampered = WonFirstLevel(), unusable = WonFirstLevel();
  tampered.recorded = "2026-12-18 22:40:00";  // the newest: chosen first
  tampered.log += "12 tune TAMPERED\n";
  unusable.recorded = "2026-12-18 22:35:00";
  unusable.files.push_back({"001LEV.DAT", "UNREADABLE"});
  std::filesystem::create_directory(folder.path() / "Demos");
  folder.Write("Demos/good.zvdemo", DemoText(good));
  folder.Write("Demos/tampered.zvdemo", DemoText(tampered));
  folder.Write("Demos/unusable.zvdemo", DemoText(unusable));
  Play({kDown, kDown, kDown, kEnter,  // Demos
        kEsc, kDown, kDown, kDown, kEnter,  // and again: nothing checked twice
        kEsc});
  const std::string tamperedRow = "    1  " + LocalTime(tampered.recorded) + "  differs       1500  tampered";
  const std::string unusableRow = "    1  " + LocalTime(unusable.recorded) + "  refused       1500  unusable";
  const std::string goodRow = "    1  " + LocalTime(good.recorded) + "  won           1500  good";
  EXPECT_TRUE(Shown(tamperedRow)) << host.screens.back();
  EXPECT_TRUE(Shown(unusableRow));
  EXPECT_TRUE(Shown(goodRow));
  EXPECT_TRUE(Shown("Recorded as won, but the replay differs, first at event log line 3"));
  std::string checks = folder.Read("checks.txt");
  std::vector<std::string> each;
  for (std::size_t at = 0; at < checks.size(); at = checks.find('\n', at) + 1) each.push_back(checks.substr(at, checks.find('\n', at) - at));
  std::sort(each.begin(), each.end());
  EXPECT_EQ(each, (std::vector<std::string>{"good.zvdemo", "tampered.zvdemo", "unusable.zvdemo"}));
}

// A link where Demos should be: the level is played unrecorded, the player told once why, and
// nothing is written where the link leads.
TEST_F(LauncherFlow, ALinkInPlaceOfDemosIsToldAndNothingIsRecordedThrough) {
  Runner("world", RecordingRunner("world"));
  GameFolderFixture outside;
  std::filesystem::create_directory_symlink(outside.path(), folder.path() / "Demos");
  Play({kEnter, kEnter,                // New Game, and the message closed
        kEnter,                        // on to world 2: no second message
        kEsc});
  EXPECT_TRUE(Shown("The game is not recorded"));
  EXPECT_EQ(std::count_if(host.screens.begin(), host.screens.end(),
                          [](const std::string& screen) { return screen.find("The game is not recorded") != std::string::npos; }),
            1);
  EXPECT_TRUE(outside.Snapshot().empty()) << "no demo, no recording folder, no records there";
  EXPECT_EQ(folder.Read("env.txt"), "started record= replay=\nstarted record= replay=\n") << "both levels played unrecorded";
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
        kDown, kDown, kDown, kDown, kDown, kEnter,  // Record demos: OFF
        kDown, kDown, kEnter,          // done
        kUp, kUp, kEnter,              // New Game
        kDown, kDown, kDown, kEnter});  // back to the menu
  EXPECT_TRUE(Shown("Record demos: OFF"));
  EXPECT_EQ(folder.Read("env.txt"), "started record= replay=\n");
  EXPECT_EQ(folder.Read("Demos.CFG"), "Record demos\r\nOFF\r\n");
  EXPECT_TRUE(ListDemos(dos::GameFolder(folder.path())).empty());
}

TEST(DisplayChoices, OnlyWhatCanOpenIsOffered) {
  struct Row {
    launcher::DisplayPlaces places;
    std::vector<std::string> offered;
  };
  const Row rows[] = {
      {{true, true}, {"as started", "terminal", "window"}},
      {{true, false}, {"as started", "terminal"}},   // no desktop: no window
      {{false, true}, {"as started", "window"}},     // started from a desktop, without a terminal
      {{false, false}, {"as started"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(launcher::WorkableDisplayChoices(row.places), row.offered) << row.places.terminal << row.places.desktop;
  }
}

TEST_F(LauncherFlow, TheDisplayChosenIsTakenUpAtOnceAndRememberedForTheNextLaunch) {
  ::unsetenv("ZORB_DISPLAY");
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kEnter});  // Display: window, Done
  EXPECT_EQ(handover.putAway, 1);
  EXPECT_EQ(handover.takenUp, 1) << "the launcher's own display changed at once";
  EXPECT_EQ(folder.Read("Launcher.CFG"), "display=window\r\n");
  ::unsetenv("ZORB_DISPLAY");
  handover = NoHandover{};
  Play({});
  EXPECT_STREQ(std::getenv("ZORB_DISPLAY"), "window") << "taken up again at the next start";
  EXPECT_EQ(handover.takenUp, 1);
  ::unsetenv("ZORB_DISPLAY");
}

TEST_F(LauncherFlow, WithNoDesktopTheWindowIsNotOfferedAndTheBoxSaysWhy) {
  ::unsetenv("ZORB_DISPLAY");
  handover.places = {false, false};
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kEnter});
  EXPECT_TRUE(Shown("There is no desktop for a window."));
  EXPECT_TRUE(Shown("No terminal to show the game in."));
  EXPECT_FALSE(Shown("Display: window"));
  EXPECT_EQ(handover.putAway, 0);
  EXPECT_EQ(std::getenv("ZORB_DISPLAY"), nullptr);
}

TEST_F(LauncherFlow, AWindowThatCannotOpenLeavesTheDisplayAsItWasInOneLine) {
  ::unsetenv("ZORB_DISPLAY");
  handover.windowFails = true;
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kEnter, kEnter});
  EXPECT_TRUE(Shown("The window could not be opened here."));
  EXPECT_FALSE(Shown("SDL"));
  EXPECT_EQ(std::getenv("ZORB_DISPLAY"), nullptr);
  EXPECT_EQ(folder.Exists("Launcher.CFG") ? folder.Read("Launcher.CFG") : "", "");
}

// Leaving a run: kept for Continue while the launcher runs, asked about before it is lost.
struct LeaveCase {
  const char* name;
  std::vector<std::string> keys;  // world 1 is won by the first Enter
  const char* runs;
  int status;  // 0: the launcher quit; 3: it was still waiting for a key
  std::vector<const char*> shown;
  bool saved;  // File-A written
  const char* change = kWin;  // what each level does
};

const LeaveCase kLeaves[] = {
    {"save_and_stop_goes_to_the_menu", {kEnter, kDown, kDown, kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter, kDown},
     "world 1\n", 3, {"Continue: world 2", "Main Menu"}, true},
    {"saved_then_quit_asks_nothing", {kEnter, kDown, kDown, kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter, kEsc},
     "world 1\n", 0, {}, true},
    {"back_to_the_menu_then_continue", {kEnter, kDown, kDown, kDown, kEnter, kEnter}, "world 1\nworld 2\n", 3,
     {"Continue: world 2"}, false},
    {"esc_at_cleared_keeps_the_run", {kEnter, kEsc, kEnter}, "world 1\nworld 2\n", 3, {"Continue: world 2"}, false},
    {"a_lost_life_keeps_the_run", {kEnter, kEsc, kEnter}, "world 1\nworld 1\n", 3, {"Continue: world 1"}, false, kLose},
    {"quit_unsaved_asks_and_go_back_stays", {kEnter, kEsc, kEsc, kDown, kDown, kEnter}, "world 1\n", 3,
     {"World 2 is not saved", "Continue: world 2"}, false},
    {"quit_unsaved_asks_and_leave_quits", {kEnter, kEsc, kEsc, kDown, kEnter}, "world 1\n", 0, {"World 2 is not saved"}, false},
    {"quit_unsaved_can_save_first", {kEnter, kEsc, kEsc, kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter}, "world 1\n", 0,
     {"World 2 is not saved"}, true},
    {"new_game_over_an_unsaved_run_asks", {kEnter, kEsc, kDown, kEnter, kDown, kEnter}, "world 1\nworld 1\n", 3,
     {"World 2 is not saved"}, false},
    {"quit_with_no_run_asks_nothing", {kEsc}, "", 0, {}, false},
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LauncherLeave : public LauncherFlow, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LauncherLeave, KeepsOrAsks) {
  const LeaveCase& c = GetParam();
  Runner("world", FakeRunner("world", c.change));
  host.script.assign(c.keys.begin(), c.keys.end());
  int status = -1;
  try {
    status = launcher::RunLauncher(handover);
  } catch (const dos::RunStopped& stop) {
    status = stop.exitStatus;
  }
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(Runs(), c.runs);
  for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
  EXPECT_EQ(folder.Exists("File-A"), c.saved);
  if (c.saved) {
    EXPECT_EQ(folder.Read("File-A"), "A\r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Leaves, LauncherLeave, ::testing::ValuesIn(kLeaves), zv::test::ByName());

// A program of the game stopped by the player stops the launcher with its status, at once:
// no report, no menu, the display not taken up again, nothing written after the start.
struct StopCase {
  const char* name;
  const char* program;
  const char* stop;  // how the stand-in ends
  std::vector<std::string> keys;
  int status;
};

const StopCase kStops[] = {
    {"ctrl_c_in_play", "world", "kill -INT $$", {kEnter}, 130},
    {"window_closed_in_play", "world", "exit 130", {kEnter}, 130},
    {"sigterm_in_play", "world", "kill -TERM $$", {kEnter}, 143},
    {"hangup_in_play", "world", "kill -HUP $$", {kEnter}, 129},
    {"ctrl_c_in_the_level_packs", "wadutil", "exit 130", {kDown, kDown, kDown, kDown, kDown, kEnter}, 130},
    {"ctrl_c_in_the_remover", "remover", "kill -INT $$", {kUp, kUp, kEnter}, 130},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class LauncherStop : public LauncherFlow, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LauncherStop, EndsTheLauncherWithTheSameStatus) {
  const StopCase& c = GetParam();
  Runner(c.program, std::string("#!/bin/sh\n") + c.stop + "\n");
  folder.Write("File-A", "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  folder.Write("zorb.sfx", "");
  host.script.assign(c.keys.begin(), c.keys.end());
  host.script.push_back(kEnter);  // taken only if the launcher went on
  int status = -1;
  try {
    status = launcher::RunLauncher(handover);
  } catch (const dos::RunStopped& stop) {
    status = stop.exitStatus;
  }
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(host.script.size(), 1u) << "no key is read after the stop";
  EXPECT_EQ(handover.putAway, 1);
  EXPECT_EQ(handover.takenUp, 0) << "the terminal stays as the program gave it back";
  EXPECT_EQ(folder.Read("File-A"), "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  if (std::string(c.program) == "world") {
    EXPECT_EQ(folder.Read("TEMP.DAT"), " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") << "what the level started from";
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, LauncherStop, ::testing::ValuesIn(kStops), zv::test::ByName());

}  // namespace
}  // namespace zv::test

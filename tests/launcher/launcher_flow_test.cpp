// The launcher played as a player plays it: keys at its menus, and stand-in runners that do
// to TEMP.DAT what a won or lost level does.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

#include "demo/demo_file.h"
#include "engine/state.h"
#include "launcher/demo_shelf.h"
#include "launcher/launcher.h"
#include "launcher/screens.h"
#include "launcher/settings_file.h"
#include "platform/display.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/vga/palettes.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/support/case_name.h"
#include "tests/launcher/won_first_level.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// Gives the next key of the script each time a waiting loop finds the buffer empty, and ends
// the run when the script is used up; keeps what the screen showed at each key.
class ScriptedHost : public dos::VirtualHost {
 public:
  // A key taken from the buffer needs no action; an empty buffer means the launcher is waiting, so
  // the screen is saved before the next key goes in. The screens therefore pair with the keys: the
  // screen at index n is what the player saw when pressing key n. When the script is used up, the
  // stop comes before the screen is saved, so a test that wants to see a screen must give one more
  // key at it.
  void AfterPoll(bool gotKey) override {
    if (gotKey) return;
    if (script.empty()) throw dos::RunStopped{3};
    screens.push_back(ScreenText());
    dos::M().keys.Push(script.front());
    script.pop_front();
  }
  // Rows and columns count from 1. Each row ends with a line end, so a text can be found only
  // within one row, and a screen holds exactly kScreenRows line ends unless one was printed into a
  // cell.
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
  std::function<void(int)> Lend() override { return lend; }
  std::string WindowState() const override { return window; }
  int putAway = 0, takenUp = 0;
  launcher::DisplayPlaces places{true, true};
  bool windowFails = false;
  std::function<void(int)> lend;  // a window to lend the runners, when set
  std::string window;             // how the player has it
};

// A runner stand-in: notes its name and world in runs.txt, then writes TEMP.DAT back with
// `change` applied (an awk program over the seven numbers).
std::string FakeRunner(const std::string& name, const std::string& change) {
  // The numbers are read from the copy t.txt because the shell empties TEMP.DAT before awk starts.
  // The second number is the world, noted before the change: with kWin, a standing of 3, 1, 0 logs
  // "world 1" and leaves 3, 2, 0. The carriage returns are stripped for the tools and put back by
  // the printf. The status is that of rm, so 0 when all goes well.
  return "#!/bin/sh\n"
         "tr -d '\\r' < TEMP.DAT > t.txt\n"
         "echo \"" + name + " $(sed -n 2p t.txt | tr -d ' ')\" >> runs.txt\n"
         "awk '{v[NR]=$1} END {" + change + " for (i = 1; i <= 7; i++) printf \" %d \\r\\n\", v[i]}' t.txt > TEMP.DAT\n"
         "rm t.txt\n";
}
// The changes work on the standing's first two numbers: a win moves the world on by one, a loss
// takes one of the lives.
constexpr char kWin[] = "v[2] = v[2] + 1;";
constexpr char kLose[] = "v[1] = v[1] - 1;";

// The page's runner as the launcher sees it: a game kept in the page's store, with nothing to
// uninstall and no display to choose. The programs are the stand-ins all the same.
class PageRunner : public launcher::ChildProcessRunner {
 public:
  bool Uninstallable() const override { return false; }
  void ClearSavedData() override {}
  bool ChoosesDisplay() const override { return false; }
};

class LauncherFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sound = dos::OpenVirtualSound(host, std::nullopt);
    dos::M().screen = dos::TextScreen{};
    attached.emplace(dos::M(), host, sound->fm(), sound->speaker());
    dos::M().folder = dos::GameFolder(folder.path());
  }
  void TearDown() override {
    attached.reset();
    for (const char* assist : {"ZORB_SPEED", "ZORB_PALETTE", "ZORB_SPEECH"}) ::unsetenv(assist);  // as a player set them
  }

  void Runner(const std::string& name, const std::string& script) {
    folder.Write(name, script);
    std::filesystem::permissions(folder.path() / name, std::filesystem::perms::owner_all);
  }
  int Launch(const std::vector<std::string>& keys, launcher::ProgramRunner* runner) {
    host.script.assign(keys.begin(), keys.end());
    try {
      return runner != nullptr ? launcher::RunLauncher(handover, *runner) : launcher::RunLauncher(handover);
    } catch (const dos::RunStopped& stop) {
      return stop.exitStatus;
    }
  }
  // The launcher's exit status, or the status it was stopped with (3: the keys ran out).
  int Play(const std::vector<std::string>& keys) { return Launch(keys, nullptr); }
  int Play(std::initializer_list<std::string> keys) { return Play(std::vector<std::string>(keys)); }
  // The same in the page, where the game cannot be uninstalled or left.
  int PlayInPage(std::initializer_list<std::string> keys) {
    PageRunner page;
    return Launch(keys, &page);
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

// Strings rather than characters, because a script entry may hold a key of more than one byte.
const std::string kEnter = dos::kKeyEnter, kUp = dos::kKeyUp, kDown = dos::kKeyDown;

TEST_F(LauncherFlow, ANewGameGoesThroughTheWorldsToTheFinaleAndTheVictory) {
  Runner("world", FakeRunner("world", kWin));
  Runner("finale", FakeRunner("finale", kWin));
  // The first Enter starts world 1, the next nine accept going on after each cleared world, and
  // the eleventh is there so that the victory screen is saved.
  Play({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter});
  EXPECT_EQ(Runs(), "world 1\nworld 2\nworld 3\nworld 4\nworld 5\nworld 6\nworld 7\nworld 8\nworld 9\nfinale 10\n");
  EXPECT_TRUE(Shown("VICTORY!"));
  // One handover for each of the ten programs: nine worlds and the finale.
  EXPECT_EQ(handover.putAway, 10);
  EXPECT_EQ(handover.takenUp, 10);
  // The finale ran as world 10, and its win adds one like any other.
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
  // A slot holds the name and then the standing from its second number on: world 2, score 0 and
  // the four last numbers. The lives are left out, so there are six numbers here against seven in
  // TEMP.DAT.
  EXPECT_EQ(folder.Read("File-A"), "Ann\r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_EQ(Runs(), "world 1\nworld 2\nworld 2\n");
}

TEST_F(LauncherFlow, TheLastLifeLostIsGameOver) {
  Runner("world", FakeRunner("world", kLose));
  // The lives go 3, 2, 1, 0 over three runs: one Enter for New Game and two to try again. The
  // fourth finds the GAME OVER screen.
  Play({kEnter, kEnter, kEnter, kEnter});
  EXPECT_EQ(Runs(), "world 1\nworld 1\nworld 1\n");
  EXPECT_TRUE(Shown("GAME OVER"));
}

TEST_F(LauncherFlow, ARunnerThatFailsShowsItsReportAndTheMenuComesBack) {
  Runner("world", "#!/bin/sh\necho '001LEV.DAT: file not found' >&2\nexit 1\n");
  Play({kEnter, kEnter});
  EXPECT_TRUE(Shown("001LEV.DAT: file not found"));
  EXPECT_TRUE(Shown("Main Menu"));
  // The two screens are the menu at the first Enter and the report at the second.
  EXPECT_EQ(host.screens.size(), 2u) << "the report waits for a key, then the menu";
}

TEST_F(LauncherFlow, AReportIsShownInWholeWordsAndLines) {
  Runner("world", "#!/bin/sh\necho 'world: 001LEV.DAT: the level file ends before its last row' >&2\n"
                  "echo 'second line' >&2\nexit 1\n");
  Play({kEnter, kEnter});
  // The first line of the report is too long for the box, so it is broken between "file" and
  // "ends"; each piece must stand on a row of its own.
  EXPECT_TRUE(Shown("world: 001LEV.DAT: the level file"));
  EXPECT_TRUE(Shown("ends before its last row"));
  EXPECT_TRUE(Shown("second line"));
  for (const auto& screen : host.screens) {
    // A line end put into a cell would make the count higher than the number of rows.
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
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // past Practice, Ghost, the assists and the saved data: done
        kUp, kUp, kEnter, kEnter});                        // New Game
  const std::string bound =
      "walk-left=Left walk-right=Right climb-up=Up climb-down=Down jump=W throw-left=J,K throw-up=S,X throw-right=D,C "
      "music=M pause=Esc";
  EXPECT_TRUE(Shown("A is Throw left's key."));
  EXPECT_EQ(folder.Read("keys.txt"), bound + "\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "keys=" + bound + "\r\n");
  EXPECT_EQ(std::getenv("ZORB_KEYS"), nullptr) << "only the runner's environment holds them";
  host.screens.clear();
  std::filesystem::remove(folder.path() / "keys.txt");
  Play({kDown, kDown, kDown, kDown, kEnter, kEnter,  // Controls, in the next launch
        kUp, kUp, kUp, kUp, kEnter, kEnter});        // New Game
  EXPECT_TRUE(Shown("Jump" + std::string(29, ' ') + "W"));
  EXPECT_TRUE(Shown("Throw left" + std::string(18, ' ') + "J or K"));
  EXPECT_EQ(folder.Read("keys.txt"), bound + "\n") << "handed on from the launcher's settings";
}

TEST_F(LauncherFlow, VolumesGoToTheRunnersAndAreKept) {
  ::unsetenv("ZORB_VOLUME");
  Runner("world", "#!/bin/sh\necho \"$ZORB_VOLUME\" > volume.txt\nexit 1\n");
  Play({kDown, kDown, kEnter,                 // Options
        kDown, kEnter, kEnter,                // music volume 90, 80
        kDown, kDown, kEnter,                 // effects volume 90
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // past the play aids, the assists and the saved data: done
        kUp, kUp, kEnter, kEnter});           // New Game
  EXPECT_TRUE(Shown("Music volume:   80 %"));
  EXPECT_EQ(folder.Read("volume.txt"), "music=80 effects=90\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "effects-volume=90\r\nmusic-volume=80\r\n");
  EXPECT_FALSE(folder.Exists("Settings.CFG") && folder.Read("Settings.CFG").find("80") != std::string::npos)
      << "the game's own settings keep only their on and off";
  EXPECT_EQ(std::getenv("ZORB_VOLUME"), nullptr) << "only the runner's environment holds them";
  std::filesystem::remove(folder.path() / "volume.txt");
  Play({kEnter, kEnter});  // New Game, in the next launch
  EXPECT_EQ(folder.Read("volume.txt"), "music=80 effects=90\n") << "handed on at the next start";
}

// The player's environment gave a speed and a palette; Options changed both: the runner gets
// what Options chose, the launcher's own environment stays as the player gave it.
TEST_F(LauncherFlow, AssistsChosenInOptionsGoToTheRunnersAndTheLaunchersOwnScreen) {
  ::setenv("ZORB_SPEED", "80", 1);
  ::setenv("ZORB_PALETTE", "tritanopia", 1);
  ::unsetenv("ZORB_SPEECH");
  Runner("world", "#!/bin/sh\necho \"${ZORB_SPEED-none} ${ZORB_PALETTE-none} ${ZORB_SPEECH-none}\" > assists.txt\nexit 1\n");
  const std::string kRight = dos::kKeyRight;
  Play({kDown, kDown, kEnter,          // Options
        kUp, kUp, kUp, kUp, kUp, kUp,  // round to Done, up past the saved data, Speech and Colours to Speed
        kRight, kRight,                // 90 %, full speed
        kDown, kEnter,                 // Colours: after Tritanopia, High contrast
        kDown, kDown, kDown, kDown, kEnter,  // done
        kUp, kUp, kEnter, kEnter});    // New Game
  EXPECT_TRUE(Shown("Speed:   100 %"));
  EXPECT_EQ(folder.Read("assists.txt"), "none contrast none\n") << "full speed and no speech are no variable at all";
  EXPECT_EQ(folder.Read("Launcher.CFG"), "palette=contrast\r\n");
  EXPECT_STREQ(dos::ShownPalette().name, "contrast") << "the launcher's own screen";
  EXPECT_STREQ(std::getenv("ZORB_SPEED"), "80") << "only the runner's environment holds them";
  EXPECT_STREQ(std::getenv("ZORB_PALETTE"), "tritanopia");
}

TEST_F(LauncherFlow, TheWindowAsARunnerLeftItIsKeptForTheNextProgramAndLaunch) {
  ::unsetenv("ZORB_WINDOW");
  Runner("world", "#!/bin/sh\necho \"$ZORB_WINDOW\" > window.txt\necho '1440x1080 full' >&$ZORB_WINDOW_REPORT_FD\nexit 1\n");
  Play({kEnter, kEnter, kEnter, kEnter});  // New Game twice: the second run gets what the first left
  // Each run overwrites window.txt, so this is what the second run was given: the size and state
  // reported by the first.
  EXPECT_EQ(folder.Read("window.txt"), "1440x1080 full\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "window=1440x1080 full\r\n");
  ::unsetenv("ZORB_WINDOW");
}

TEST_F(LauncherFlow, AWindowIsLentToTheRunnerAndStaysTheLaunchersWithItsSizeKept) {
  ::unsetenv("ZORB_WINDOW");
  Runner("world", "#!/bin/sh\necho \"$ZORB_WINDOW_FD\" > lent.txt\nexit 1\n");
  int served = 0;
  handover.lend = [&](int channel) {
    ++served;
    char byte;
    while (::recv(channel, &byte, 1, 0) > 0) {  // until the runner has closed its end
    }
  };
  handover.window = "900x700";
  Play({kEnter, kEnter});
  EXPECT_EQ(served, 1);
  EXPECT_NE(folder.Read("lent.txt"), "\n") << "the runner was given its end";
  EXPECT_EQ(handover.putAway, 0) << "the window stayed open";
  EXPECT_EQ(handover.takenUp, 0);
  EXPECT_EQ(folder.Read("Launcher.CFG"), "window=900x700\r\n");
  ::unsetenv("ZORB_WINDOW");
}

TEST_F(LauncherFlow, QuittingFromTheMenusKeepsTheWindowForTheNextLaunch) {
  ::unsetenv("ZORB_WINDOW");
  handover.window = "900x700 full";
  EXPECT_EQ(Play({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter}), 0);  // Quit, nothing played
  EXPECT_EQ(folder.Read("Launcher.CFG"), "window=900x700 full\r\n");
  ::unsetenv("ZORB_WINDOW");
}

TEST_F(LauncherFlow, OptionsAreWrittenToTheSettings) {
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kEnter,                      // music off
        kDown, kDown, kEnter,        // effects off
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter});  // past the play aids, the assists and the saved data: done
  EXPECT_EQ(folder.Read("Settings.CFG"), "Zorbs Voyra settings\r\nMusic\r\nOFF\r\nEffects\r\nOFF\r\n");
}

TEST_F(LauncherFlow, TheDisplayChosenInOptionsIsWhatTheProgramsStartedFromThereGet) {
  ::unsetenv("ZORB_DISPLAY");
  Runner("world", "#!/bin/sh\necho \"$ZORB_DISPLAY\" > display.txt\nexit 1\n");
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,        // Options
        kDown, kDown, kDown, kDown, kEnter,  // Display: terminal
        kEnter,                      // Display: window
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // past the play aids, the assists and the saved data: done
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
  // The order matters: a playback exits with 5 before the part that logs a run and changes
  // TEMP.DAT, so it leaves the standing alone. The appended FakeRunner script loses its first ten
  // characters, which are its own "#!/bin/sh" and line end.
  return "#!/bin/sh\n"
         "echo \"started record=${ZORB_RECORD:+set} replay=$ZORB_REPLAY\" >> env.txt\n"
         "if [ -n \"$ZORB_REPLAY\" ]; then echo \"$ZORB_REPLAY\" >> replays.txt; exit 5; fi\n"
         "[ -n \"$ZORB_RECORD\" ] && cp level.zvdemo \"$ZORB_RECORD/world-20261218-223140.zvdemo\"\n" +
         FakeRunner(name, kWin).substr(10);
}

// The length is given because the key begins with a zero byte, as DOS extended keys do; without it
// the string would end there and be empty.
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
  // Watched, a run the player takes over is recorded into Demos: a recording folder is given.
  EXPECT_EQ(folder.Read("env.txt"), "started record=set replay=\nstarted record=set replay=" + (folder.path() / "Demos" / name).string() + "\n");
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
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "RECORDS.TXT" || name == "DEMOS.IDX") << name << ": no recording folder is left behind";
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
  // By time the world 2 demo lies between the two of world 1: 22:31, 22:35, 22:40. Deleting must
  // go by the world, which is the second number of the recorded TEMP.DAT.
  again.recorded = "2026-12-18 22:40:00";
  other.recorded = "2026-12-18 22:35:00";
  other.files = {{"TEMP.DAT", " 3 \r\n 2 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"}};
  std::filesystem::create_directory(folder.path() / "Demos");
  folder.Write("Demos/first.zvdemo", DemoText(first));
  folder.Write("Demos/again.zvdemo", DemoText(again));
  folder.Write("Demos/other.zvdemo", DemoText(other));
  // The keys are the ones that delete a single demo in the test above. With two demos in this
  // world they land on the choice that deletes them all.
  Play({kDown, kDown, kDown, kEnter,   // Demos: world 1's newest is chosen
        kDelete, kUp, kEnter,          // delete both of world 1
        kEsc});
  EXPECT_TRUE(Shown("Delete all 2 demos of world 1"));
  EXPECT_TRUE(Shown("2 demos deleted."));
  const auto left = ListDemos(dos::GameFolder(folder.path()));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name(), "other.zvdemo");
}

TEST_F(LauncherFlow, PracticeAndTheGhostChosenInOptionsGoToTheLevelsWithTheRecordToRace) {
  Runner("world", "#!/bin/sh\necho \"practice=$ZORB_PRACTICE ghost=$ZORB_GHOST\" >> aids.txt\nexit 1\n");
  std::filesystem::create_directory(folder.path() / "Demos");
  folder.Write("Demos/record.zvdemo", DemoText(WonFirstLevel()));
  folder.Write("Demos/RECORDS.TXT", "Zorbs Voyra records\r\nworld 1 win 250 record.zvdemo\r\n");
  Play({kDown, kDown, kEnter,                             // Options
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // Practice: ON
        kDown, kEnter,                                    // Ghost: ON
        kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // past the assists and the saved data: done
        kUp, kUp, kEnter, kEnter});                       // New Game
  EXPECT_TRUE(Shown("Practice: ON"));
  EXPECT_TRUE(Shown("Ghost: ON"));
  EXPECT_EQ(folder.Read("aids.txt"),
            "practice=1 ghost=" + (folder.path() / "Demos" / "record.zvdemo").string() + "\n");
  EXPECT_EQ(folder.Read("Launcher.CFG"), "ghost=on\r\npractice=on\r\n");
}

TEST_F(LauncherFlow, ARaceShowsItsSplitsAfterTheLevelAndKeepsTheBestOfEachDiamond) {
  Runner("world", RecordingRunner("world"));
  Runner("zorbsim", "#!/bin/sh\nexit 0\n");
  Demo record = WonFirstLevel(), raced = WonFirstLevel();
  record.log = "0 music 1\n14 sfx 10\n79 sfx 10\n130 sfx 10\n152 sfx 10\n153 end won\n";
  raced.log = "0 music 1\n10 sfx 10\n90 sfx 10\n120 sfx 10\n140 sfx 10\n141 end won\n";
  std::filesystem::create_directory(folder.path() / "Demos");
  folder.Write("Demos/record.zvdemo", DemoText(record));
  folder.Write("Demos/RECORDS.TXT", "Zorbs Voyra records\r\nworld 1 win 153 record.zvdemo\r\n");
  folder.Write("level.zvdemo", DemoText(raced));
  folder.Write("Launcher.CFG", "ghost=on\r\n");
  Play({kEnter, kEnter});  // New Game: world 1 won against the record, its splits shown
  EXPECT_TRUE(Shown("Splits, world 1"));
  EXPECT_TRUE(Shown("\x04" "1 0.55 -0.22   record 0.77"));
  EXPECT_TRUE(Shown("\x04" "2 4.94 +0.60   record 4.34"));
  EXPECT_TRUE(Shown("Sum of best: 7.69 s")) << "10, 65, 30 and 20 frames: the best stretch of each";
  EXPECT_EQ(folder.Read("Demos/SPLITS.TXT"),
            "Zorbs Voyra best splits\r\nworld 1 diamond 1 10\r\nworld 1 diamond 2 80\r\nworld 1 diamond 3 30\r\n"
            "world 1 diamond 4 20\r\n");
}

TEST_F(LauncherFlow, AskedForAWorldTheLauncherStartsANewGameThere) {
  Runner("world", FakeRunner("world", kLose));
  host.script = {kEnter};  // "Try world 4 again": keys run out there
  launcher::LaunchRequest request;
  request.world = 4;
  try {
    launcher::RunLauncher(handover, request);
  } catch (const dos::RunStopped&) {
  }
  EXPECT_EQ(Runs().substr(0, 8), "world 4\n");
}

TEST_F(LauncherFlow, RecordingSwitchedOffInOptionsRecordsNothing) {
  Runner("world", RecordingRunner("world"));
  folder.Write("level.zvdemo", DemoText(WonFirstLevel()));
  Play({kDown, kDown, kEnter,          // Options
        kDown, kDown, kDown, kDown, kDown, kEnter,  // Record demos: OFF
        kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // past the play aids, the assists and the saved data: done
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
      // A terminal too small for the game is not offered, nor "as started" when that is it.
      {{true, true, "79x24", true}, {"window"}},
      {{true, true, "79x24", false}, {"as started", "window"}},
      {{true, false, "80x24", true}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(launcher::WorkableDisplayChoices(row.places), row.offered)
        << row.places.terminal << row.places.desktop << row.places.terminalTooSmall;
  }
  const launcher::DisplayPlaces small{true, true, "79x24", true};
  EXPECT_EQ(launcher::WhyNotDisplay("terminal", small), "The terminal is too small (79x24).");
  EXPECT_EQ(launcher::WhyNotDisplay(launcher::kDisplayAsStarted, small), "The terminal is too small (79x24).");
}

TEST_F(LauncherFlow, WithNothingElseThatCanShowTheGameTheDisplayStaysAndTheBoxSaysWhyOnce) {
  ::unsetenv("ZORB_DISPLAY");
  handover.places = {true, false, "80x24", true};
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kEnter});
  ASSERT_FALSE(host.screens.empty());
  EXPECT_TRUE(Shown("The terminal is too small (80x24)."));
  EXPECT_TRUE(Shown("There is no desktop for a window."));
  for (const std::string& screen : host.screens) {
    const std::size_t first = screen.find("too small");
    EXPECT_TRUE(first == std::string::npos || screen.find("too small", first + 1) == std::string::npos) << "said once";
  }
  EXPECT_EQ(handover.putAway, 0);
}

TEST_F(LauncherFlow, TheDisplayChosenIsTakenUpAtOnceAndRememberedForTheNextLaunch) {
  ::unsetenv("ZORB_DISPLAY");
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
        kDown, kDown, kDown, kEnter});  // Display: window, past the play aids, the assists and the saved data, Done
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
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
        kEnter});  // past the assists and the saved data: Done
  EXPECT_TRUE(Shown("There is no desktop for a window."));
  EXPECT_TRUE(Shown("No terminal to show the game in."));
  EXPECT_FALSE(Shown("Display: window"));
  EXPECT_EQ(handover.putAway, 0);
  EXPECT_EQ(std::getenv("ZORB_DISPLAY"), nullptr);
}

TEST_F(LauncherFlow, AWindowThatCannotOpenLeavesTheDisplayAsItWasInOneLine) {
  ::unsetenv("ZORB_DISPLAY");
  handover.windowFails = true;
  Play({kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
        kDown, kDown, kDown, kEnter, kEnter});  // Display: window, past the play aids, the assists and the saved data, Done
  EXPECT_TRUE(Shown("The window could not be opened here."));
  EXPECT_FALSE(Shown("SDL"));
  EXPECT_EQ(std::getenv("ZORB_DISPLAY"), nullptr);
  EXPECT_EQ(folder.Exists("Launcher.CFG") ? folder.Read("Launcher.CFG") : "", "");
}

// Leaving a run: kept for Continue while the launcher runs, asked about before it is lost.
struct LeaveCase {
  // Also names the test case in the results.
  const char* name;
  std::vector<std::string> keys;  // world 1 is won by the first Enter
  // The whole of runs.txt, so a level started once too often fails the case too.
  const char* runs;
  int status;  // 0: the launcher quit; 3: it was still waiting for a key
  std::vector<const char*> shown;
  bool saved;  // File-A written
  const char* change = kWin;  // what each level does
};

const LeaveCase kLeaves[] = {
    {"save_and_stop_goes_to_the_menu", {kEnter, kDown, kDown, kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter, kDown},
     "world 1\n", 3, {"Continue: world 2", "Main Menu"}, true},
    {"saved_then_quit_asks_only_to_quit", {kEnter, kDown, kDown, kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter, kEsc, "y"},
     "world 1\n", 0, {"Quit the game? (Y/N)"}, true},
    {"back_to_the_menu_then_continue", {kEnter, kDown, kDown, kDown, kEnter, kEnter}, "world 1\nworld 2\n", 3,
     {"Continue: world 2"}, false},
    {"esc_at_cleared_keeps_the_run", {kEnter, kEsc, kEnter}, "world 1\nworld 2\n", 3, {"Continue: world 2"}, false},
    {"a_lost_life_keeps_the_run", {kEnter, kEsc, kEnter}, "world 1\nworld 1\n", 3, {"Continue: world 1"}, false, kLose},
    {"quit_unsaved_asks_and_go_back_stays", {kEnter, kEsc, kEsc, "y", kDown, kDown, kEnter}, "world 1\n", 3,
     {"World 2 is not saved", "Continue: world 2"}, false},
    {"quit_unsaved_asks_and_leave_quits", {kEnter, kEsc, kEsc, "y", kDown, kEnter}, "world 1\n", 0, {"World 2 is not saved"}, false},
    {"quit_unsaved_can_save_first", {kEnter, kEsc, kEsc, "y", kEnter, kUp, kUp, kUp, kEnter, "A", kEnter, kEnter}, "world 1\n", 0,
     {"World 2 is not saved"}, true},
    {"new_game_over_an_unsaved_run_asks", {kEnter, kEsc, kDown, kEnter, kDown, kEnter}, "world 1\nworld 1\n", 3,
     {"World 2 is not saved"}, false},
    {"quit_with_no_run_asks_only_to_quit", {kEsc, "Y"}, "", 0, {"Quit the game? (Y/N)"}, false},
    {"esc_at_the_menu_and_no_stays", {kEsc, "n"}, "", 3, {"Quit the game? (Y/N)", "Main Menu"}, false},
    {"esc_at_the_menu_and_esc_stays", {kEsc, kEsc, kEnter}, "world 1\n", 3, {"Quit the game? (Y/N)"}, false},
    {"quit_chosen_asks_nothing", {kUp, kEnter}, "", 0, {}, false},
};

// GoogleTest finds this by the parameter's type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LauncherLeave : public LauncherFlow, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LauncherLeave, KeepsOrAsks) {
  const LeaveCase& c = GetParam();
  Runner("world", FakeRunner("world", c.change));
  const int status = Play(c.keys);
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
    {"ctrl_c_in_the_level_packs", "wadutil", "exit 130", {kDown, kDown, kDown, kDown, kDown, kEnter, kEnter}, 130},
    {"ctrl_c_in_the_remover", "remover", "kill -INT $$", {kUp, kUp, kEnter}, 130},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class LauncherStop : public LauncherFlow, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LauncherStop, EndsTheLauncherWithTheSameStatus) {
  const StopCase& c = GetParam();
  Runner(c.program, std::string("#!/bin/sh\n") + c.stop + "\n");
  folder.Write("File-A", "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  folder.Write("zorb.sfx", "");
  std::vector<std::string> keys = c.keys;
  keys.push_back(kEnter);  // taken only if the launcher went on
  const int status = Play(keys);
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

const std::string kLeft = dos::kKeyLeft, kRight = dos::kKeyRight;

// The rows of a screen's box, what lies between its sides, blanks at the ends dropped.
std::vector<std::string> BoxRows(const std::string& screen) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = screen.substr(start, end - start);
    const std::size_t left = row.find('\xBA'), right = row.rfind('\xBA');
    if (left == std::string::npos || right == left) continue;
    std::string inside = row.substr(left + 1, right - left - 1);
    const std::size_t a = inside.find_first_not_of(' '), b = inside.find_last_not_of(' ');
    rows.push_back(a == std::string::npos ? "" : inside.substr(a, b - a + 1));
  }
  return rows;
}

// The box's rows joined by `between`.
std::string BoxText(const std::string& screen, const std::string& between = " ") {
  std::string text;
  for (const std::string& row : BoxRows(screen)) {
    if (!row.empty()) text += (text.empty() ? "" : between) + row;
  }
  return text;
}

TEST_F(LauncherFlow, EverySlotShowsItsNameWorldAndScoreWholeToLoadAndToSave) {
  Runner("world", FakeRunner("world", kWin));
  folder.Write("File-A", "Ann\r\n 4 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  folder.Write("File-B", "Maximilian the Great\r\n 10 \r\n 9999 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  Play({kDown, kEnter,           // Load Game
        kEsc, kUp, kEnter,       // back; New Game: world 1 won
        kDown, kEnter,           // Save the game
        kEsc});
  const std::vector<std::string> slots = {"File-A  Ann                   world 4      1 point",
                                          "File-B  Maximilian the Great  world 10  9999 points",
                                          "File-C  Empty Slot"};
  for (const std::string heading : {"Load Game", "Save the game?"}) {
    const auto screen = std::find_if(host.screens.begin(), host.screens.end(),
                                     [&](const std::string& s) { return s.find("\xCD " + heading + " \xCD") != std::string::npos; });
    ASSERT_NE(screen, host.screens.end()) << heading;
    const std::vector<std::string> rows = BoxRows(*screen);
    ASSERT_GE(rows.size(), 3u) << heading;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      std::string row = rows[i];
      if (row.starts_with("\x10 ")) row.erase(0, 2);  // the chosen one's marker
      EXPECT_EQ(row, slots[i]) << heading << ": the whole line, inside the box's sides";
    }
  }
}

TEST_F(LauncherFlow, InThePageEscAndQuitGoBackToTheTitleAndTheRunStays) {
  Runner("world", FakeRunner("world", kWin));
  const int status = PlayInPage({kEnter, kDown, kDown, kDown, kEnter,  // world 1 won, back to the menu
                                 kEsc, "x",                             // the title, and back
                                 kUp, kEnter, "x",                      // Quit: the title again
                                 kDown});
  EXPECT_EQ(status, 3) << "the launcher never ends in a page";
  EXPECT_FALSE(Shown("Quit the game?"));
  EXPECT_FALSE(Shown("is not saved")) << "nothing is left behind";
  ASSERT_GE(host.screens.size(), 3u);
  int titles = 0;
  for (const std::string& screen : host.screens) {
    if (screen.find("press a key") != std::string::npos && screen.find("Main Menu") == std::string::npos &&
        screen.find("\xC9") == std::string::npos) {
      ++titles;
    }
  }
  EXPECT_EQ(titles, 2) << "the title alone, after Esc and after Quit";
  EXPECT_NE(host.screens.back().find("Continue: world 2"), std::string::npos) << "the run is still there";
}

// Options' volumes: Enter steps down and from silence back to full; Left and Right step down and
// up, and stop at silence and at full.
struct VolumeCase {
  const char* name;
  const char* kept;  // Launcher.CFG before
  std::vector<std::string> keys;  // on the Music volume line
  int music;
};

const VolumeCase kVolumes[] = {
    {"right_at_full_stays_full", "", {kRight}, 100},
    {"left_steps_down_a_tenth", "", {kLeft}, 90},
    {"left_stops_at_silence", "", std::vector<std::string>(12, kLeft), 0},
    {"right_steps_back_up", "", {kLeft, kLeft, kLeft, kRight}, 80},
    {"right_stops_at_full", "music-volume=70\r\n", {kRight, kRight, kRight, kRight}, 100},
    {"enter_steps_down_as_before", "", {kEnter, kEnter}, 80},
    {"enter_at_silence_goes_to_full", "music-volume=0\r\n", {kEnter}, 100},
    {"left_at_silence_stays_silent", "music-volume=0\r\n", {kLeft}, 0},
    {"right_from_between_tenths_goes_to_the_next", "music-volume=85\r\n", {kRight}, 90},
    {"left_from_between_tenths_goes_to_the_one_below", "music-volume=85\r\n", {kLeft}, 80},
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class OptionsVolume : public LauncherFlow, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OptionsVolume, StepsWithTheKeys) {
  const VolumeCase& c = GetParam();
  if (*c.kept) folder.Write("Launcher.CFG", c.kept);
  std::vector<std::string> keys = {kDown, kDown, kEnter, kDown};  // Options, Music volume
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  keys.push_back(kEsc);  // done
  Play(keys);
  EXPECT_TRUE(Shown("Music volume:   " + std::to_string(c.music) + " %"));
  EXPECT_TRUE(Shown("\x1B\x1A change")) << "the box says so";
  const std::string kept = folder.Exists("Launcher.CFG") ? folder.Read("Launcher.CFG") : "";
  EXPECT_EQ(kept, c.music == 100 ? "" : "music-volume=" + std::to_string(c.music) + "\r\n");
  ::unsetenv("ZORB_VOLUME");
}

INSTANTIATE_TEST_SUITE_P(Keys, OptionsVolume, ::testing::ValuesIn(kVolumes), zv::test::ByName());

TEST_F(LauncherFlow, LeftAndRightSwitchTheOnOffLinesAndLeaveTheChoiceWhereItIs) {
  folder.Write("Settings.CFG", "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nON\r\n");
  Play({kDown, kDown, kEnter,  // Options
        kRight,                // music off
        kDown, kDown, kLeft,   // effects off
        kEsc});
  EXPECT_EQ(folder.Read("Settings.CFG"), "Zorbs Voyra settings\r\nMusic\r\nOFF\r\nEffects\r\nOFF\r\n");
}

// A key binding waits for its key: Esc there leaves the action's keys as they were.
struct BindingCase {
  const char* name;
  std::vector<std::string> keys;  // at Walk left's prompts
  const char* kept;               // Launcher.CFG after
};

const BindingCase kBindings[] = {
    {"esc_at_the_first_key_cancels", {kEsc}, ""},
    {"esc_at_the_second_key_cancels_both", {"j", kEsc}, ""},
    {"enter_at_the_second_key_binds_one", {"j", kEnter},
     "keys=walk-left=J walk-right=Right climb-up=Up climb-down=Down jump=Space throw-left=A,Z throw-up=S,X "
     "throw-right=D,C music=M pause=Esc\r\n"},
};

void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class KeyBinding : public LauncherFlow, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(KeyBinding, TakesOrCancels) {
  const BindingCase& c = GetParam();
  std::vector<std::string> keys = {kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kEnter,  // Options, Keys
                                   kEnter};  // Walk left
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  keys.insert(keys.end(), {kEsc, kEsc});  // done with the keys and the options
  Play(keys);
  EXPECT_TRUE(Shown("Esc cancels"));
  EXPECT_EQ(folder.Exists("Launcher.CFG") ? folder.Read("Launcher.CFG") : "", c.kept);
  EXPECT_TRUE(Shown("Walk left" + std::string(std::string(c.kept).empty() ? 21 : 24, ' ') + (std::string(c.kept).empty() ? "Left" : "J")))
      << "the list after the prompt";
  ::unsetenv("ZORB_KEYS");
}

INSTANTIATE_TEST_SUITE_P(Prompts, KeyBinding, ::testing::ValuesIn(kBindings), zv::test::ByName());

// What the Controls box says of the display's own keys, where it is read.
TEST_F(LauncherFlow, ControlsSayOnlyWhatHoldsWhereTheyAreRead) {
  Play({kDown, kDown, kDown, kDown, kEnter, kEnter});
  EXPECT_EQ(BoxText(host.screens.back()).find("Window: Alt+Enter full screen, F12 a picture. Ctrl+C ends the game."),
            BoxText(host.screens.back()).find("Window:"));
  EXPECT_NE(BoxText(host.screens.back()).find("Window:"), std::string::npos);
  host.screens.clear();
  PlayInPage({kDown, kDown, kDown, kDown, kEnter, kEnter});
  const std::string controls = BoxText(host.screens.back());
  EXPECT_NE(controls.find("Alt+Enter or the Full screen button switches full screen."), std::string::npos) << controls;
  EXPECT_EQ(controls.find("F12"), std::string::npos) << "no picture is taken in the page";
  EXPECT_EQ(controls.find("Ctrl+C"), std::string::npos) << "nothing ends the game in the page";
}

// A drive C: of its own for the utilities (ZORB_DRIVE_C), its packs under Backups.
class LauncherOnADrive : public LauncherFlow {
 protected:
  void SetUp() override {
    LauncherFlow::SetUp();
    ::setenv("ZORB_DRIVE_C", drive.path().c_str(), 1);
    std::filesystem::create_directories(drive.path() / "Backups" / "ZVMain");
    drive.Write("Backups/ZVMain/001LEV.DAT", "level");
  }
  void TearDown() override {
    ::unsetenv("ZORB_DRIVE_C");
    LauncherFlow::TearDown();
  }
  GameFolderFixture drive;
};

TEST_F(LauncherOnADrive, LevelPacksListsThePacksAndSaysWhereTheyAreBeforeTheUtilityAsks) {
  for (const char* pack : {"Xmas", "Demos", "Empty"}) std::filesystem::create_directory(drive.path() / "Backups" / pack);
  drive.Write("Backups/Xmas/002lev.dat", "level");
  drive.Write("Backups/Demos/a.zvdemo", "not a level");
  Runner("wadutil", "#!/bin/sh\necho ran >> wadutil.txt\n");
  Play({kDown, kDown, kDown, kDown, kDown, kEnter,  // Level Packs
        kEsc,                                        // back, the utility not run
        kEnter, kEnter,                              // again, and on to the utility
        kEsc});
  EXPECT_EQ(folder.Read("wadutil.txt"), "ran\n");
  const auto packs = std::find_if(host.screens.begin(), host.screens.end(),
                                  [](const std::string& s) { return s.find("\xCD Level Packs \xCD") != std::string::npos; });
  ASSERT_NE(packs, host.screens.end());
  const std::string text = BoxText(*packs, "\n");
  EXPECT_NE(text.find("Your packs in C:\\Backups:\nXmas, ZVMain\n"), std::string::npos) << text << "\nonly folders of level files";
  EXPECT_NE(BoxText(*packs, "").find((drive.path() / "Backups").string()), std::string::npos) << text;
  EXPECT_EQ(text.find("My Computer"), std::string::npos);
}

TEST_F(LauncherOnADrive, InThePageLevelPacksSayTheBrowserKeepsThem) {
  PlayInPage({kDown, kDown, kDown, kDown, kDown, kEnter, kEsc});
  const std::string text = BoxText(host.screens.back());
  EXPECT_NE(text.find("Your packs in C:\\Backups: ZVMain"), std::string::npos) << text;
  EXPECT_NE(text.find("This page keeps them in the browser"), std::string::npos) << text;
  EXPECT_EQ(text.find(drive.path().string()), std::string::npos) << "no path of the page's own files";
}

// Uninstall: the demos put aside before the remover, then kept, removed or put back.
struct UninstallCase {
  const char* name;
  const char* remover;            // what the stand-in does
  std::vector<std::string> keys;  // after Uninstall is chosen
  bool earlierAside = false;      // C:\Backups\Demos holds an a.zvdemo of an earlier uninstall
  bool gameGone = false;          // the game folder is no more
  std::map<std::string, std::string> aside;  // C:\Backups\Demos afterwards (none: not there)
  int status = 3;
  std::vector<const char*> shown;
};

// Removes the game's files and its folder, as the batch file does, having left a window.
constexpr char kRemoves[] =
    "echo '1440x1080 full' >&$ZORB_WINDOW_REPORT_FD\necho ran > ../remover-ran.txt\nrm -f ./* ./.??*\nrmdir \"$PWD\"\n";
// The same, but a folder of the player's own keeps the game folder.
constexpr char kLeavesAFolder[] =
    "echo '1440x1080 full' >&$ZORB_WINDOW_REPORT_FD\necho ran > ../remover-ran.txt\nmkdir Mine\nrm -f ./* ./.??* 2>/dev/null\nexit 0\n";
// The player said N.
constexpr char kDeclined[] = "echo ran > ../remover-ran.txt\n";

const std::map<std::string, std::string> kOurDemos = {{"a.zvdemo", "our demo"}, {"RECORDS.TXT", "Zorbs Voyra records\r\n"}};

const UninstallCase kUninstalls[] = {
    {"kept_demos_go_beside_the_packs", kRemoves, {kEnter, "x"}, false, true, kOurDemos, 0,
     {"Uninstall: your 1 demo", "Zorbs Voyra has been removed.", "Your demos are kept in", "C:\\Backups\\Demos,"}},
    {"removed_demos_go_with_the_game", kRemoves, {kDown, kEnter, "x"}, false, true, {}, 0, {"Zorbs Voyra has been removed."}},
    {"go_back_runs_no_remover", kRemoves, {kUp, kEnter}, false, false, {}, 3, {"Main Menu"}},
    {"a_declined_removal_puts_them_back", kDeclined, {kEnter}, false, false, {}, 3, {"Main Menu"}},
    {"kept_over_an_earlier_uninstall_under_a_new_name", kRemoves, {kEnter, "x"}, true, true,
     {{"a.zvdemo", "earlier"}, {"a (2).zvdemo", "our demo"}, {"RECORDS.TXT", "Zorbs Voyra records\r\n"}}, 0, {}},
    {"declined_beside_an_earlier_uninstall", kDeclined, {kEnter}, true, false, {{"a.zvdemo", "earlier"}}, 3, {}},
    {"removed_beside_an_earlier_uninstall", kRemoves, {kDown, kEnter, "x"}, true, true, {{"a.zvdemo", "earlier"}}, 0, {}},
    {"stopped_in_the_remover_puts_them_back", "echo ran > ../remover-ran.txt\nkill -INT $$\n", {kEnter}, false, false, {}, 130, {}},
    {"a_folder_left_gets_nothing_written", kLeavesAFolder, {kEnter, "x"}, false, false, kOurDemos, 0,
     {"Zorbs Voyra has been removed."}},
};

void PrintTo(const UninstallCase& c, std::ostream* os) { *os << c.name; }

// Every file under `dir` and its bytes (none when it is not there).
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void WriteAt(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class LauncherUninstall : public LauncherOnADrive, public ::testing::WithParamInterface<UninstallCase> {};

TEST_P(LauncherUninstall, KeepsRemovesOrPutsBackTheDemos) {
  const UninstallCase& c = GetParam();
  ::unsetenv("ZORB_WINDOW");
  // The game folder one level down, so that the stand-in can leave a note beside it.
  const std::filesystem::path game = folder.path() / "Zorb", aside = drive.path() / "Backups" / "Demos";
  dos::M().folder = dos::GameFolder(game);
  WriteAt(game / "zorb.sfx", "effects");
  WriteAt(game / "File-A", "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  for (const auto& [name, bytes] : kOurDemos) WriteAt(game / "Demos" / name, bytes);
  if (c.earlierAside) WriteAt(aside / "a.zvdemo", "earlier");
  WriteAt(game / "remover", std::string("#!/bin/sh\n") + c.remover);
  std::filesystem::permissions(game / "remover", std::filesystem::perms::owner_all);
  const std::map<std::string, std::string> before = FilesUnder(game);
  std::vector<std::string> keys = {kUp, kUp, kEnter};  // Uninstall
  keys.insert(keys.end(), c.keys.begin(), c.keys.end());
  const int status = Play(keys);
  EXPECT_EQ(status, c.status);
  for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
  EXPECT_EQ(FilesUnder(aside), c.aside);
  EXPECT_TRUE(std::filesystem::exists(drive.path() / "Backups" / "ZVMain" / "001LEV.DAT")) << "the packs stay";
  EXPECT_EQ(folder.Exists("remover-ran.txt"), std::string(c.name) != "go_back_runs_no_remover");
  if (c.gameGone) {
    EXPECT_FALSE(std::filesystem::exists(game)) << "the game folder went whole";
  } else if (c.status != 0) {
    EXPECT_EQ(FilesUnder(game), before) << "the game as it was, its demos back under their names";
  } else {
    EXPECT_TRUE(std::filesystem::is_empty(game / "Mine"));
    EXPECT_FALSE(std::filesystem::exists(game / "Launcher.CFG")) << "nothing written after the remover";
    EXPECT_FALSE(std::filesystem::exists(game / "Demos"));
  }
  ::unsetenv("ZORB_WINDOW");
}

INSTANTIATE_TEST_SUITE_P(Demos, LauncherUninstall, ::testing::ValuesIn(kUninstalls), zv::test::ByName());

TEST_F(LauncherOnADrive, UninstallWithoutDemosAsksNothingOfThem) {
  folder.Write("zorb.sfx", "effects");
  Runner("remover", "#!/bin/sh\necho ran > remover-ran.txt\n");
  Play({kUp, kUp, kEnter});
  EXPECT_TRUE(folder.Exists("remover-ran.txt"));
  EXPECT_FALSE(Shown("Uninstall: your"));
  EXPECT_FALSE(std::filesystem::exists(drive.path() / "Backups" / "Demos"));
}

// Where Demos or C:\Backups is a link, nothing is moved through it and nothing is removed.
struct RefusedAsideCase {
  const char* name;
  bool demosLink;  // Demos is a link to a folder elsewhere, else C:\Backups is one (out of the drive)
};

const RefusedAsideCase kRefusedAsides[] = {{"demos_a_link", true}, {"backups_a_link_out_of_the_drive", false}};

void PrintTo(const RefusedAsideCase& c, std::ostream* os) { *os << c.name; }

class UninstallRefused : public LauncherOnADrive, public ::testing::WithParamInterface<RefusedAsideCase> {};

TEST_P(UninstallRefused, WhenTheDemosCannotBePutAside) {
  GameFolderFixture elsewhere;
  elsewhere.Write("a.zvdemo", "someone else's");
  folder.Write("zorb.sfx", "effects");
  Runner("remover", "#!/bin/sh\necho ran > remover-ran.txt\n");
  if (GetParam().demosLink) {
    std::filesystem::create_directory_symlink(elsewhere.path(), folder.path() / "Demos");
  } else {
    std::filesystem::create_directory(folder.path() / "Demos");
    folder.Write("Demos/ours.zvdemo", "our demo");
    std::filesystem::remove_all(drive.path() / "Backups");
    std::filesystem::create_directory_symlink(elsewhere.path(), drive.path() / "Backups");
  }
  const auto ours = folder.Snapshot();
  Play({kUp, kUp, kEnter, kEnter, kEnter});  // Uninstall, keep them
  EXPECT_TRUE(Shown("The demos cannot be put aside:"));
  EXPECT_FALSE(folder.Exists("remover-ran.txt")) << "no uninstall";
  EXPECT_EQ(elsewhere.Snapshot(), (std::map<std::string, std::string>{{"a.zvdemo", "someone else's"}}));
  EXPECT_EQ(folder.Snapshot(), ours);
}

INSTANTIATE_TEST_SUITE_P(Links, UninstallRefused, ::testing::ValuesIn(kRefusedAsides), zv::test::ByName());

// A message's line longer than its box goes on over more lines, broken between words.
TEST_F(LauncherFlow, AMessageTooLongForItsBoxWrapsAtWords) {
  ASSERT_EQ(::mkfifo((folder.path() / "Settings.CFG").c_str(), 0600), 0);
  std::string fault;
  try {
    launcher::WriteSoundChoices(dos::GameFolder(folder.path()), {});
  } catch (const std::exception& error) {
    fault = error.what();
  }
  ASSERT_GT(fault.size(), 36u) << fault;
  Play({kDown, kDown, kEnter, kEsc, kEnter});  // Options, done: the settings cannot be written
  const auto box = std::find_if(host.screens.begin(), host.screens.end(),
                                [](const std::string& s) { return s.find("Options not kept") != std::string::npos; });
  ASSERT_NE(box, host.screens.end());
  EXPECT_EQ(BoxText(*box), fault + " press a key") << "every word, in order";
  for (const std::string& row : BoxRows(*box)) EXPECT_LE(row.size(), 36u) << row;
}

struct WrapCase {
  const char* why;
  const char* text;
  std::size_t width;
  std::vector<std::string> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.why; }

const WrapCase kWraps[] = {
    {"a short line stays whole", "a short line", 36, {"a short line"}},
    {"lines break between words", "Settings.CFG: not a file (a FIFO, a device)", 20, {"Settings.CFG: not a", "file (a FIFO, a", "device)"}},
    {"a word longer than a line is cut", "/tmp/a/very/long/path/of/the/drive", 10, {"/tmp/a/ver", "y/long/pat", "h/of/the/d", "rive"}},
    {"its own line ends are kept and an empty line stays", "one\r\n\r\ntwo\n", 36, {"one", "", "two"}},
    {"the blanks at a break go", "word    next", 6, {"word", "next"}},
};

class WrappedLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedLines, BreakAsABoxNeeds) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(launcher::Wrapped(c.text, c.width), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, WrappedLines, ::testing::ValuesIn(kWraps), zv::test::ByWhy());

}  // namespace
}  // namespace zv::test

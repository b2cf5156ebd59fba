// The launcher spoken: a scripted visit of its menus, a message, a question and the Options'
// assists, heard through ZORB_SPEECH=1 with the test's voice in place of speech-dispatcher,
// as the list of texts the voice was handed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "launcher/assist_settings.h"
#include "launcher/launcher.h"
#include "launcher/screens.h"
#include "launcher/spoken.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/vga/palettes.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/assists/spoken_voice.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// Drives the launcher with a fixed list of keys and compares the texts handed to the test's voice,
// in order, with the expected ones. Whenever a poll finds no key, ScriptedHost pushes the next;
// when none is left it throws, and the fixture's Heard catches that and returns what was said. The
// settings are then checked through the environment list for the programs and through
// Launcher.CFG. Environment variables and the machine are shared by the whole process, so SetUp
// and TearDown bring them to a known state around each test.
const std::string kUp = dos::kKeyUp, kDown = dos::kKeyDown, kLeft = dos::kKeyLeft, kEnter = dos::kKeyEnter,
                  kEsc = dos::kKeyEsc;

// The next key of the script each time a menu waits for one; the run ends when it is used up.
class ScriptedHost : public dos::VirtualHost {
 public:
  // One key goes in per empty poll, so the launcher has taken the earlier keys before the next
  // arrives. A script that does not leave the launcher itself ends only through the throw; without
  // it the menu would go on waiting.
  void AfterPoll(bool gotKey) override {
    if (gotKey) return;
    if (script.empty()) throw dos::RunStopped{3};
    dos::M().keys.Push(script.front());
    script.pop_front();
  }
  std::deque<std::string> script;
};

struct NoHandover : launcher::ScreenHandover {
  void PutAway() override {}
  void TakeUp() override {}
  launcher::DisplayPlaces Places() const override { return {true, true}; }
  bool ShowsPalettes() const override { return palettes; }
  // Must be changed before Heard runs the launcher, as the test of the terminal without palettes
  // does.
  bool palettes = true;
};

class SpokenLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value inherited from the shell would change the expected texts, such as the speed read out
    // as 100 %. Speech is on by default here; a test that starts silent unsets it first.
    for (const char* assist : {"ZORB_SPEED", "ZORB_PALETTE", "ZORB_DISPLAY"}) ::unsetenv(assist);
    ::setenv("ZORB_SPEECH", "1", 1);
    // Opened before the machine is attached, because the attachment is built from its fm and
    // speaker parts.
    sound = dos::OpenVirtualSound(host, std::nullopt);
    dos::M().screen = dos::TextScreen{};
    attached.emplace(dos::M(), host, sound->fm(), sound->speaker());
    dos::M().folder = dos::GameFolder(folder.path());
  }
  void TearDown() override {
    // Detached while the host and the sound parts it was built from still exist.
    attached.reset();
    for (const char* assist : {"ZORB_SPEED", "ZORB_PALETTE", "ZORB_SPEECH", "ZORB_DISPLAY"}) ::unsetenv(assist);
  }
  // Call it once per test: the script is replaced each time, but the texts gather in the voice for
  // the fixture's whole life, so a second call would return the first run's as well.
  std::vector<std::string> Heard(std::initializer_list<std::string> keys) {
    host.script.assign(keys.begin(), keys.end());
    // Only the end of the script is expected here; another exception passes through and fails the
    // test.
    try {
      launcher::RunLauncher(handover);
    } catch (const dos::RunStopped&) {
      // the keys ran out
    }
    return voice.heard->Texts();
  }

  InPlaceOfSpeechDispatcher voice;
  GameFolderFixture folder;
  ScriptedHost host;
  std::unique_ptr<dos::SoundParts> sound;
  std::optional<dos::AttachedMachine> attached;
  NoHandover handover;
};

// The flow the page's browser test plays too (tests/web/assists_test.js): speech switched on
// in Options, the colours and the speed changed, a message read and closed, a question.
TEST_F(SpokenLauncher, SaysEveryScreenAndChoiceAsWordsOnceSwitchedOn) {
  ::unsetenv("ZORB_SPEECH");
  const std::vector<std::string> heard = Heard({
      kDown,  kDown,  kEnter,       // Options
      kUp,    kUp,    kUp,    kUp,  // round to Done, up past the saved data to Speech
      kEnter,                       // on
      kUp,    kEnter,               // Colours: the next palette
      kUp,    kLeft,                // Speed a tenth slower
      kEsc,                         // done with the options
      kDown,  kDown,  kEnter,       // Controls, a message
      kEnter,                       // closed
      kEsc,                         // the question whether to quit
      "n",
  });
  // A screen's title is said when the screen opens or is come back to, and left out while moving
  // within it: "Main Menu, Options, 3 of 9", then just "Demos, 4 of 9". The keys before speech was
  // on leave no text.
  const std::vector<std::string> expected = {
      "Options, Speech: ON, 12 of 15",
      "Colours: VGA, 11 of 15",
      "Colours: Deuteranopia, 11 of 15",
      "Speed: 100 %, 10 of 15",
      "Speed: 90 %, 10 of 15",
      "Main Menu, Options, 3 of 9",
      "Demos, 4 of 9",
      "Controls, 5 of 9",
      "Controls. Walk left, Left. Walk right, Right. Climb up, or jump, Up. Climb down, Down. Jump, Space. Throw left, "
      "A or Z. Throw up, S or X. Throw right, D or C. Music off and on, M. Pause, Esc. Window: Alt+Enter full screen. "
      "F12 a picture. Ctrl+C ends the game. press a key",
      "Main Menu, Controls, 5 of 9",
      "Quit. Quit the game? (Y/N)",
      "Main Menu, Controls, 5 of 9",
  };
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(launcher::AssistsEnvironment(),
            (std::vector<std::string>{"ZORB_SPEED=90", "ZORB_PALETTE=deuteranopia", "ZORB_SPEECH=1"}))
      << "handed to the programs at once";
  EXPECT_EQ(std::getenv("ZORB_PALETTE"), nullptr) << "never set in the launcher's own environment";
  // The file holds the choices although the run ended by an exception, so they are written before
  // the launcher returns.
  EXPECT_EQ(folder.Read("Launcher.CFG"), "palette=deuteranopia\r\nspeech=1\r\nspeed=90\r\n");
}

TEST_F(SpokenLauncher, SpeechGivenAtTheStartSpeaksFromTheFirstMenu) {
  const std::vector<std::string> heard = Heard({kDown, kDown});
  EXPECT_EQ(heard, (std::vector<std::string>{"Main Menu, New Game, 1 of 9", "Load Game, 2 of 9", "Options, 3 of 9"}));
}

TEST_F(SpokenLauncher, SpeechKeptInTheSettingsSpeaksAtTheNextStart) {
  ::unsetenv("ZORB_SPEECH");
  folder.Write("Launcher.CFG", "speech=1\r\n");
  // With no keys at all the first menu is still spoken, since it is announced before the first
  // empty poll ends the run.
  EXPECT_EQ(Heard({}), (std::vector<std::string>{"Main Menu, New Game, 1 of 9"}));
  EXPECT_EQ(launcher::AssistsEnvironment().back(), "ZORB_SPEECH=1") << "and the programs hear it";
}

TEST_F(SpokenLauncher, SpeechSwitchedOffInOptionsSaysNoMore) {
  // Up from Music, 1 of 15, goes round to Done and on to Speech, 12 of 15, where Enter switches it
  // off. The three Downs to Done and the Enter there must add no text, nor does the switching off
  // itself.
  const std::vector<std::string> heard =
      Heard({kDown, kDown, kEnter, kUp, kUp, kUp, kUp, kEnter, kDown, kDown, kDown, kEnter});
  const std::vector<std::string> expected = {
      "Main Menu, New Game, 1 of 9", "Load Game, 2 of 9",    "Options, 3 of 9",
      "Options, Music: ON, 1 of 15", "Done, 15 of 15",       "Import saved data, 14 of 15",
      "Export saved data, 13 of 15", "Speech: ON, 12 of 15",
  };
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(launcher::AssistsEnvironment().back(), "ZORB_SPEECH") << "taken out of what the programs inherit";
  // Speech came from the environment alone, so switching it off leaves nothing to keep: no file
  // and an empty one both pass.
  EXPECT_EQ(folder.Exists("Launcher.CFG") ? folder.Read("Launcher.CFG") : "", "");
}

// A terminal that takes no palette changes keeps its own colours: Options says so, once.
TEST_F(SpokenLauncher, ATerminalWithoutPalettesSaysItsOwnColoursApply) {
  handover.palettes = false;
  // Five Ups reach Colours, 11 of 15. The first Enter changes the palette and brings the message,
  // the second closes it, and the third changes the palette again without a message.
  const std::vector<std::string> heard = Heard({kDown, kDown, kEnter, kUp, kUp, kUp, kUp, kUp, kEnter, kEnter, kEnter});
  const std::vector<std::string> expected = {
      "Main Menu, New Game, 1 of 9",
      "Load Game, 2 of 9",
      "Options, 3 of 9",
      "Options, Music: ON, 1 of 15",
      "Done, 15 of 15",
      "Import saved data, 14 of 15",
      "Export saved data, 13 of 15",
      "Speech: ON, 12 of 15",
      "Colours: VGA, 11 of 15",
      "Colours. This terminal keeps its own colours. The palette shows in the window, in the page and in terminals "
      "that "
      "take palette changes. press a key",
      "Options, Colours: Deuteranopia, 11 of 15",
      "Colours: Protanopia, 11 of 15",
  };
  EXPECT_EQ(heard, expected);
  // Index 1 relies on the order speed, palette, speech, which holds although the speed was not
  // touched.
  EXPECT_EQ(launcher::AssistsEnvironment()[1], "ZORB_PALETTE=protanopia")
      << "still handed on, for the window and the page";
  EXPECT_STREQ(dos::ShownPalette().name, "protanopia") << "and the launcher's own pictures";
}

TEST_F(SpokenLauncher, ALineTypedIsSaidAsItGrows) {
  // AskLine is called here without RunLauncher, so the test starts the speech itself; an empty
  // string means it started.
  ASSERT_EQ(launcher::StartSpeaking({dos::SpeechChoice::Kind::kDispatcher, ""}), "");
  host.script.assign({"R", "e", dos::kKeyBackspace, "x", kEnter});
  EXPECT_EQ(launcher::AskLine("Save into File-A", "Your name", 20), "Rx");
  launcher::StopSpeaking();
  // The whole line is said after each change, the backspace included (Re, then R); Enter adds no
  // text.
  EXPECT_EQ(voice.heard->Texts(),
            (std::vector<std::string>{"Save into File-A. Your name: type it, then Enter", "R", "Re", "R", "Rx"}));
}

TEST(SpokenWords, LeaveTheBoxDrawingOut) {
  EXPECT_EQ(launcher::Words("\xC9\xCD\xCD Main Menu \xCD\xBB"), "Main Menu");
  EXPECT_EQ(launcher::Words("\x10 Load Game"), "Load Game");
  // A run of dots or a wide gap between two columns becomes a comma, so that the voice pauses
  // there; dots at the end are dropped, and a gap of two blanks shrinks to one.
  EXPECT_EQ(launcher::Words("Walk left ............ Left or J"), "Walk left, Left or J");
  EXPECT_EQ(launcher::Words("Jump                      Space"), "Jump, Space");
  EXPECT_EQ(launcher::Words("Checking the records..."), "Checking the records");
  EXPECT_EQ(launcher::Words("File-A  Ren\x82  world 3"), "File-A Ren\xC3\xA9 world 3") << "CP437 as UTF-8";
}

}  // namespace
}  // namespace zv::test

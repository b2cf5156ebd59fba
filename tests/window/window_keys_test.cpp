// The window's keys, from synthetic SDL events on SDL's windowless video driver: INKEY$ texts,
// the held-key rule (once a frame while held, nothing after the release), closing the window,
// F12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/window/png_file.h"
#include "platform/window/window_display.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

// Key names of the scripts below, and what SDL sends for them.
struct ScriptKey {
  SDL_Keycode sym;
  const char* text;  // what SDL_TEXTINPUT then brings, or nullptr
  // What one INKEY$ read must return for the key.
  std::string inkey;
};
// a and A share one key code and differ in the text SDL sends; keys with nullptr bring no text
// event, so their INKEY$ text must come from the key itself.
const std::map<std::string, ScriptKey> kScriptKeys = {
    {"Up", {SDLK_UP, nullptr, kKeyUp}},        {"Down", {SDLK_DOWN, nullptr, kKeyDown}},
    {"Left", {SDLK_LEFT, nullptr, kKeyLeft}},  {"Right", {SDLK_RIGHT, nullptr, kKeyRight}},
    {"Enter", {SDLK_RETURN, nullptr, kKeyEnter}}, {"Esc", {SDLK_ESCAPE, nullptr, kKeyEsc}},
    {"Bksp", {SDLK_BACKSPACE, nullptr, kKeyBackspace}}, {"Space", {SDLK_SPACE, " ", " "}},
    {"a", {SDLK_a, "a", "a"}},                 {"A", {SDLK_a, "A", "A"}},
};

// Turns a read back into its script name: an empty read is "-", and a text that is not in the
// table is "?", so that it fails the comparison.
std::string NameOf(const std::string& inkey) {
  if (inkey.empty()) return "-";
  for (const auto& [name, key] : kScriptKeys) {
    if (key.inkey == inkey) return name;
  }
  return "?";
}

class WindowKeys : public ::testing::Test {
 protected:
  // The driver must be chosen before the first window opens SDL's video, and this runs ahead of
  // the suite's first test.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  WindowOptions Options() {
    WindowOptions options;
    // The window reads now_ through the fixture at each call, so moving now_ moves its time on and
    // the scripts need no real waiting.
    options.clock = [this] { return now_; };
    options.pictureDir = folder_.path();
    return options;
  }
  // Opening is a separate step so that a test can change the options first.
  void Open(WindowOptions options) { display_ = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options); }

  // Runs a script of words and returns what the reads gave, one word a read:
  //   vKEY  the key goes down      ^KEY  it comes up      *KEY  the keyboard's own repeat
  //   p     Pump                   r     one INKEY$ read   f     a frame passes   m  1 ms passes
  std::string Run(const std::string& script) {
    // Pushed events just wait in SDL's queue until a p, and reads see what earlier pumps put into
    // keys_. The place of p and r in a script is therefore part of the case.
    std::istringstream words(script);
    std::string word;
    std::string reads;
    while (words >> word) {
      const char op = word[0];
      const std::string name = word.substr(1);
      if (op == 'v' || op == '*' || op == '^') {
        // at() throws for a name that is not in the table, so a mistyped key cannot pass
        // unnoticed.
        const ScriptKey& key = kScriptKeys.at(name);
        // SDL reports the keyboard's own repeat as another key-down with the repeat flag set.
        // Shift goes with a capitalised name that also has a text, as A does; Up has no text and
        // goes without.
        test::PushKey(op == '^' ? SDL_KEYUP : SDL_KEYDOWN, key.sym, op == '*',
                      std::isupper(static_cast<unsigned char>(name[0])) && key.text ? KMOD_SHIFT : KMOD_NONE);
        // Text follows a press and a repeat, but not a release.
        if (op != '^' && key.text) test::PushText(key.text);
      } else if (word == "p") {
        display_->Pump(keys_);
      } else if (word == "r") {
        reads += (reads.empty() ? "" : " ") + NameOf(keys_.Inkey());
      } else if (word == "f") {
        now_ += kFramePeriod;
      } else if (word == "m") {
        now_ += std::chrono::milliseconds(1);
      } else {
        ADD_FAILURE() << "bad script word " << word;
      }
    }
    return reads;
  }

  zv::test::GameFolderFixture folder_;
  std::chrono::nanoseconds now_{std::chrono::seconds(5)};
  KeyBuffer keys_;
  // Declared last and so destroyed first, while the now_ that its clock reads still exists.
  std::unique_ptr<WindowDisplay> display_;
};

struct KeyCase {
  const char* why;
  const char* script;
  const char* reads;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.why; }
};

// In the row about a repeat taken back, the first p brings Left and r reads it; a frame later p
// brings a repeat that nobody reads; the p after ^Left removes it, and the last r finds nothing.
// In the tap rows the waiting key is the press itself, which must survive the release.
const KeyCase kKeyCases[] = {
    {"each key arrives as its INKEY$ text",
     "vUp ^Up vDown ^Down vLeft ^Left vRight ^Right vEnter ^Enter vEsc ^Esc vBksp ^Bksp vSpace ^Space va ^a vA ^A "
     "p r r r r r r r r r r r",
     "Up Down Left Right Enter Esc Bksp Space a A -"},
    {"a held key acts once a frame", "vRight p r f p r f p r f p r", "Right Right Right Right"},
    {"and stops the moment it is let go", "vRight p r f p r ^Right f p r f p r", "Right Right - -"},
    {"no backlog while the game is busy: one copy waits", "vLeft p f p f p f p r r", "Left -"},
    {"a repeat still waiting at the release is taken back", "vLeft p r f p ^Left p r", "Left -"},
    {"a tap shorter than a frame still acts once", "vRight ^Right p r r", "Right -"},
    {"a tap is not taken back, even when not read yet", "vRight p ^Right p r", "Right"},
    {"a dialog's 1 ms polls see a held key once a frame, not once a poll",
     "vLeft p r m p r m p r m p r f p r", "Left - - - Left"},
    {"the keyboard's own repeats are not used", "vRight p r *Right *Right *Right p r", "Right -"},
    {"a held letter repeats by the frame, its own repeats dropped", "va p r *a p r f p r ^a f p r", "a - a -"},
    {"two held keys both come, one each a frame", "vRight vUp p r r f p r r ^Up f p r r", "Right Up Right Up Right -"},
};

// WindowKeys is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class HeldKeyRule : public WindowKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HeldKeyRule, Holds) {
  Open(Options());
  EXPECT_EQ(Run(GetParam().script), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HeldKeyRule, ::testing::ValuesIn(kKeyCases));

TEST_F(WindowKeys, AHeldKeysRepeatWakesAWaitForAKey) {
  // A dialog's empty poll sleeps until a key may have come: a held key's repeat is one.
  Open(Options());
  EXPECT_EQ(Run("vLeft p r"), "Left");
  // One frame on, the repeat of the held key is due, though SDL's queue is empty.
  now_ += kFramePeriod;
  // With a timeout of zero the answer comes from the held key alone, without sleeping.
  EXPECT_TRUE(display_->WaitForInput(std::chrono::nanoseconds{0}));
  EXPECT_FALSE(display_->WaitForInput(std::chrono::nanoseconds{0})) << "told once: a wait that goes on does not spin";
  // Being told of the repeat does not use it up: Pump must still deliver it.
  EXPECT_EQ(Run("p r"), "Left");
}

TEST_F(WindowKeys, LosingTheKeyboardLetsGoOfHeldKeys) {
  Open(Options());
  // The script ends with a repeat pumped but not read. The first "-" below shows that it was taken
  // back, the second that no new one comes a frame later, although no key-up was ever sent.
  Run("vRight p r f p");
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
  EXPECT_EQ(Run("p r f p r"), "- -");
}

TEST_F(WindowKeys, ClosingTheWindowStopsTheRunAsCtrlCDoes) {
  Open(Options());
  test::PushQuit();
  try {
    display_->Pump(keys_);
    FAIL() << "the run goes on";
  } catch (const RunStopped& stop) {
    // 130 is 128 + 2, the status a shell reports for a program ended by SIGINT.
    EXPECT_EQ(stop.exitStatus, 130);
  }
}

TEST_F(WindowKeys, CtrlCInTheWindowStopsTheRun) {
  Open(Options());
  // No text event is pushed, so the stop must come from the key-down with Ctrl.
  test::PushKey(SDL_KEYDOWN, SDLK_c, false, KMOD_LCTRL);
  EXPECT_THROW(display_->Pump(keys_), RunStopped);
}

TEST_F(WindowKeys, ClosingCanBeEscInstead) {
  WindowOptions options = Options();
  // With closeKey set, the same quit event no longer throws out of Pump but arrives as one key;
  // the second read shows that it comes once.
  options.closeKey = kKeyEsc;
  Open(options);
  test::PushQuit();
  EXPECT_EQ(Run("p r r"), "Esc -");
}

TEST_F(WindowKeys, AltEnterSwitchesFullScreenAndIsNoKey) {
  Open(Options());
  ASSERT_FALSE(display_->FullScreen());
  test::PushKey(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT);
  test::PushKey(SDL_KEYUP, SDLK_RETURN, false, KMOD_LALT);
  // The read must be empty: Enter pressed with Alt may not reach the game, where it would answer a
  // dialog.
  EXPECT_EQ(Run("p r"), "-");
  EXPECT_TRUE(display_->FullScreen());
  // A second press must switch back, so the key toggles and does not merely turn full screen on.
  test::PushKey(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT);
  Run("p");
  EXPECT_FALSE(display_->FullScreen());
}

TEST_F(WindowKeys, F12SavesThePictureOfTheScreenAsTheNextFreeFile) {
  Open(Options());
  TextScreen screen;
  screen.Color(14, 1);
  screen.Cls();
  screen.Print("F12");
  // The picture has to be filled before F12 is pressed, since that is what gets saved.
  display_->Present(screen);
  // The first name is taken beforehand, so the picture must go to 0002 and leave the old file's
  // content alone.
  folder_.Write("ZORB0001.PNG", "taken");
  test::PushKey(SDL_KEYDOWN, SDLK_F12);
  test::PushKey(SDL_KEYUP, SDLK_F12);
  EXPECT_EQ(Run("p r"), "-");
  ASSERT_TRUE(folder_.Exists("ZORB0002.PNG"));
  // The saved bytes are compared with a fresh encoding of the window's current picture.
  EXPECT_EQ(folder_.Read("ZORB0002.PNG"), EncodePng(display_->picture()));
  EXPECT_EQ(folder_.Read("ZORB0001.PNG"), "taken");
}

TEST_F(WindowKeys, BlinkingTextComesAndGoesAtTheCardsRateWhileTheProgramWaits) {
  Open(Options());
  TextScreen screen;
  // 31 is 15 + 16: white, with 16 added for blinking.
  screen.Color(31, 1);  // white, blinking, on blue
  screen.Print("\xDB");
  // At time zero the shown phase begins, so the first picture has the block visible.
  now_ = std::chrono::nanoseconds{0};
  display_->Present(screen);
  // Pixel 4,8 lies inside the first cell, where the full block lights it.
  const std::uint32_t shown = display_->picture().At(4, 8);
  EXPECT_EQ(shown, 0xFFFFFFu);
  // Nothing is drawn on the screen meanwhile: the window redraws the cell by itself.
  now_ = kBlinkHalfPeriod + std::chrono::milliseconds(1);
  // The wait has a timeout of zero, so it returns at once, yet it must still redraw what blinks;
  // no second Present is made.
  display_->WaitForInput(std::chrono::nanoseconds{0});
  EXPECT_EQ(display_->picture().At(4, 8), 0x0000AAu);
  // After two half periods the text is shown again; the extra millisecond puts the time clearly
  // past the switch.
  now_ = 2 * kBlinkHalfPeriod + std::chrono::milliseconds(1);
  display_->WaitForInput(std::chrono::nanoseconds{0});
  EXPECT_EQ(display_->picture().At(4, 8), 0xFFFFFFu);
}

TEST(WindowWithoutADesktop, IsRefusedRatherThanRunUnseen) {
  // SDL would fall back on its offscreen driver and the game would play where nobody sees it.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Copied into a string before unsetenv, after which the pointer from getenv may no longer be
  // valid.
  const std::string asked = driver ? driver : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Without WAYLAND_DISPLAY a Wayland client still tries the default socket in XDG_RUNTIME_DIR, so
  // that has to lead nowhere as well.
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  try {
    // Opened with default options; the constructor itself must throw, before any frame is shown.
    WindowDisplay window(ConsoleFont::LoadDefault());
    ADD_FAILURE() << "a window opened on " << SDL_GetCurrentVideoDriver();
  } catch (const DisplayError& error) {
    EXPECT_EQ(error.exitStatus, 2);
  }
  // Put back because WindowKeys sets the driver once for a whole suite, not before each test.
  if (!asked.empty()) setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
}

}  // namespace
}  // namespace dos

// The window's keys, from synthetic SDL events on SDL's windowless video driver: INKEY$ texts,
// the held-key rule (once a frame while held, nothing after the release), letters by their
// place on layouts of other scripts, closing the window, F12 and its name in the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/vga/png_file.h"
#include "platform/window/window_display.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/key_script.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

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

  // A key script (key_script.h), its "p" a Pump of the window.
  std::string Run(const std::string& script) {
    return test::RunKeyScript(script, keys_, [this] { display_->Pump(keys_); }, now_);
  }

  zv::test::GameFolderFixture folder_;
  std::chrono::nanoseconds now_{std::chrono::seconds(5)};
  KeyBuffer keys_;
  // Declared last and so destroyed first, while the now_ that its clock reads still exists.
  std::unique_ptr<WindowDisplay> display_;
};

class HeldKeyRule : public WindowKeys, public ::testing::WithParamInterface<test::KeyCase> {};

TEST_P(HeldKeyRule, Holds) {
  Open(Options());
  EXPECT_EQ(Run(GetParam().script), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HeldKeyRule, ::testing::ValuesIn(test::kHeldKeyCases), zv::test::ByWhy());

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

TEST_F(WindowKeys, TheSavedPicturesNameLeavesTheTitleAfterAFewSeconds) {
  Open(Options());
  EXPECT_EQ(display_->Title(), "Zorbs Voyra");
  test::PushKey(SDL_KEYDOWN, SDLK_F12);
  Run("p");
  EXPECT_EQ(display_->Title(), "Zorbs Voyra - saved ZORB0001.PNG");
  now_ += std::chrono::milliseconds(2900);
  display_->WaitForInput(std::chrono::nanoseconds{0});
  EXPECT_EQ(display_->Title(), "Zorbs Voyra - saved ZORB0001.PNG") << "long enough to be read";
  now_ += std::chrono::milliseconds(200);
  display_->WaitForInput(std::chrono::nanoseconds{0});
  EXPECT_EQ(display_->Title(), "Zorbs Voyra") << "while the program waits, without a key";
  test::PushKey(SDL_KEYDOWN, SDLK_F12);
  Run("p");
  now_ += std::chrono::seconds(3);
  Run("p");
  EXPECT_EQ(display_->Title(), "Zorbs Voyra") << "and while it plays";
}

// A letter key whose layout types a character the game cannot read gives the letter of its
// place, so that the keys of play (the throws A, S, D) work on a Cyrillic or Greek layout.
struct PlaceCase {
  const char* why;
  SDL_Scancode place;
  Uint16 mod;
  const char* typed;  // UTF-8
  std::string key;    // what the program reads ("" nothing)
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.why; }
const PlaceCase kPlaceCases[] = {
    {"Cyrillic at A throws left", SDL_SCANCODE_A, KMOD_NONE, "\u0444", "a"},
    {"Cyrillic at D throws right", SDL_SCANCODE_D, KMOD_NONE, "\u0432", "d"},
    {"with Shift, the capital", SDL_SCANCODE_S, KMOD_LSHIFT, "\u042B", "S"},
    {"with Caps Lock, the capital", SDL_SCANCODE_S, KMOD_CAPS, "\u042B", "S"},
    {"Greek at A", SDL_SCANCODE_A, KMOD_NONE, "\u03B1", "a"},
    {"a Latin letter stands as typed (AZERTY's A at the Q place)", SDL_SCANCODE_Q, KMOD_NONE, "a", "a"},
    {"so does ASCII that is no letter (AZERTY's comma at the M place)", SDL_SCANCODE_M, KMOD_NONE, ",", ","},
    {"and a Latin letter beyond ASCII", SDL_SCANCODE_U, KMOD_NONE, "\u00FC", "\x81"},
    {"which the code page may lack (Polish AltGr+A): nothing, not A", SDL_SCANCODE_A, KMOD_RALT, "\u0105", ""},
    {"a key that is no letter keeps its text", SDL_SCANCODE_SEMICOLON, KMOD_NONE, "\u0436", ""},
};

class LetterPlaces : public WindowKeys, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LetterPlaces, GiveTheGamesLetters) {
  Open(Options());
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.scancode = GetParam().place;
  down.key.keysym.sym = SDLK_UNKNOWN;  // what a layout SDL has no key code for gives
  down.key.keysym.mod = GetParam().mod;
  SDL_PushEvent(&down);
  test::PushText(GetParam().typed);
  display_->Pump(keys_);
  EXPECT_EQ(keys_.Inkey(), GetParam().key);
  EXPECT_EQ(keys_.Inkey(), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LetterPlaces, ::testing::ValuesIn(kPlaceCases), zv::test::ByWhy());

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

// What opening a window gives with DISPLAY set to `display` (unset when null) and no Wayland,
// SDL left to pick its driver; the message and status of the refusal, or nothing when a window
// opened (on the driver SDL names).
std::optional<DisplayError> RefusalWithDisplay(const char* display) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string asked = driver ? driver : "";
  unsetenv("SDL_VIDEODRIVER");
  if (display) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  unsetenv("WAYLAND_DISPLAY");
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  std::optional<DisplayError> refusal;
  try {
    WindowDisplay window(ConsoleFont::LoadDefault());
    ADD_FAILURE() << "a window opened on " << SDL_GetCurrentVideoDriver();
  } catch (const DisplayError& error) {
    refusal = error;
  }
  unsetenv("DISPLAY");
  if (!asked.empty()) setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
  return refusal;
}

// The line of the program's own beside the picture: in the margin below it where the window
// is taller than 4:3, drawn in the card's font; none where the picture fills the window.
TEST_F(WindowKeys, AnAsideLineStandsInTheMarginBelowThePictureWhereThereIsOne) {
  WindowOptions tall = Options();
  tall.width = 960;
  tall.height = 800;  // a 4:3 picture 960x720, 80 pixels below it
  Open(tall);
  TextScreen screen;
  display_->Present(screen);
  ASSERT_TRUE(display_->ShowAside("\x10 x1  00:01.00 / 00:30.64  frame 18/152  F1 keys"));
  const WindowDisplay::Shot shot = display_->ReadWindow();
  ASSERT_EQ(shot.height, 800);
  int lit = 0;
  for (int y = 720; y < 800; ++y) {
    for (int x = 0; x < shot.width; ++x) lit += shot.At(x, y) != 0;
  }
  EXPECT_GT(lit, 100) << "the line's glyphs below the picture";
  int litAbove = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < shot.width; ++x) litAbove += shot.At(x, y) != 0;
  }
  EXPECT_EQ(litAbove, 0) << "the picture (a blank screen) is untouched";

  WindowOptions fitting = Options();
  fitting.width = 960;
  fitting.height = 720;
  Open(fitting);
  display_->Present(screen);
  EXPECT_FALSE(display_->ShowAside("x1")) << "no room beside a picture that fills the window";
}

TEST(WindowWithoutADesktop, IsRefusedRatherThanRunUnseen) {
  // SDL would fall back on its offscreen driver and the game would play where nobody sees it.
  const std::optional<DisplayError> refusal = RefusalWithDisplay(nullptr);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->exitStatus, 2);
}

TEST(WindowWithoutADesktop, ADisplayWithNoXServerBehindItIsNamed) {
  int number = 150;  // a display no X server of this machine serves
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
         std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    ++number;
  }
  const std::string named = ":" + std::to_string(number);
  const std::optional<DisplayError> refusal = RefusalWithDisplay(named.c_str());
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->exitStatus, 2);
  EXPECT_EQ(std::string(refusal->what()), "cannot open a window: no X server answers at DISPLAY=" + named);
}

}  // namespace
}  // namespace dos

// The window's comforts, from synthetic SDL events on the windowless driver: gamepads in play
// and in the menus (plugged out while held), the pause when the window loses the keyboard,
// and the first size of the window on desktops of common sizes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/environment/variables.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/vga/window_size.h"
#include "platform/window/display_choice.h"
#include "platform/window/window_display.h"
#include "tests/support/case_name.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

class WindowComforts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void Open(KeyUse pads, std::optional<std::string> focusLostKey = std::nullopt,
            KeyBindings bindings = DefaultKeyBindings()) {
    WindowOptions options;
    options.clock = [this] { return now_; };
    options.padKeys = pads;
    options.padBindings = std::move(bindings);
    options.focusLostKey = focusLostKey;
    display_ = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
  }
  // Lets the events in, a frame's time later; what they gave (through `source`, the window's
  // keys by default).
  std::vector<std::string> Pump(KeySource* source = nullptr) {
    KeySource& from = source != nullptr ? *source : *display_;
    from.Pump(keys_);
    now_ += kFramePeriod;
    from.Pump(keys_);
    std::vector<std::string> got;
    for (std::string key = keys_.Inkey(); !key.empty(); key = keys_.Inkey()) got.push_back(key);
    return got;
  }
  // A few frames of pumping: everything queued is in, and held keys have come again.
  std::vector<std::string> PumpAll() {
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
      for (const std::string& key : Pump()) got.push_back(key);
    }
    return got;
  }
  std::chrono::nanoseconds now_{std::chrono::seconds(5)};
  KeyBuffer keys_;
  std::unique_ptr<WindowDisplay> display_;
};

struct PadCase {
  const char* why;
  KeyUse pads;
  int button;
  std::string key;
  friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.why; }
};

const PadCase kPads[] = {
    {"d-pad up climbs", KeyUse::Play, SDL_CONTROLLER_BUTTON_DPAD_UP, kKeyUp},
    {"d-pad left walks", KeyUse::Play, SDL_CONTROLLER_BUTTON_DPAD_LEFT, kKeyLeft},
    {"A jumps", KeyUse::Play, SDL_CONTROLLER_BUTTON_A, " "},
    {"X throws left", KeyUse::Play, SDL_CONTROLLER_BUTTON_X, "A"},
    {"Y throws up", KeyUse::Play, SDL_CONTROLLER_BUTTON_Y, "S"},
    {"B throws right", KeyUse::Play, SDL_CONTROLLER_BUTTON_B, "D"},
    {"Start pauses", KeyUse::Play, SDL_CONTROLLER_BUTTON_START, kKeyEsc},
    {"Back is the music key", KeyUse::Play, SDL_CONTROLLER_BUTTON_BACK, "M"},
    {"menus: d-pad down moves", KeyUse::Menus, SDL_CONTROLLER_BUTTON_DPAD_DOWN, kKeyDown},
    {"menus: A picks", KeyUse::Menus, SDL_CONTROLLER_BUTTON_A, kKeyEnter},
    {"menus: Start picks", KeyUse::Menus, SDL_CONTROLLER_BUTTON_START, kKeyEnter},
    {"menus: B goes back", KeyUse::Menus, SDL_CONTROLLER_BUTTON_B, kKeyEsc},
};

class PadButtons : public WindowComforts, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadButtons, GiveTheirKeyOnceAPress) {
  Open(GetParam().pads);
  test::PushButton(SDL_CONTROLLERBUTTONDOWN, GetParam().button);
  test::PushButton(SDL_CONTROLLERBUTTONUP, GetParam().button);
  EXPECT_EQ(PumpAll(), std::vector<std::string>{GetParam().key});
}

INSTANTIATE_TEST_SUITE_P(Buttons, PadButtons, ::testing::ValuesIn(kPads), zv::test::ByWhy());

// With keys of the player's own the buttons still do what they say: each gives the key bound
// to its action, which the bindings turn into the game's own, as they do the keyboard's.
TEST_F(WindowComforts, ButtonsKeepTheirActionsUnderThePlayersBindings) {
  KeyBindings bindings = DefaultKeyBindings();
  bindings[4] = {"J"};                         // jump; Space does nothing now
  bindings[0] = {kKeyRight};                   // walk left and right swapped
  bindings[1] = {kKeyLeft};
  ASSERT_STREQ(KeyActions()[4].id, "jump");
  ASSERT_STREQ(KeyActions()[0].id, "walk-left");
  Open(KeyUse::Play, std::nullopt, bindings);
  BoundKeySource bound(*display_, bindings);
  const auto tap = [&](int button) {
    test::PushButton(SDL_CONTROLLERBUTTONDOWN, button);
    test::PushButton(SDL_CONTROLLERBUTTONUP, button);
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
      for (const std::string& key : Pump(&bound)) got.push_back(key);
    }
    return got;
  };
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), std::vector<std::string>{" "}) << "A jumps";
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT), std::vector<std::string>{kKeyLeft}) << "the d-pad walks left";
}

// The pause dialog opens in play: its choices are picked with A, as in any menu, and play
// after it jumps with A again.
TEST_F(WindowComforts, APicksInTheDialogsOfPlayAndJumpsAgainAfter) {
  Open(KeyUse::Play);
  const auto tapA = [this] {
    test::PushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    test::PushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    return PumpAll();
  };
  display_->KeysFor(KeyUse::Menus);
  EXPECT_EQ(tapA(), std::vector<std::string>{kKeyEnter});
  display_->KeysFor(KeyUse::Play);
  EXPECT_EQ(tapA(), std::vector<std::string>{" "});
}

TEST_F(WindowComforts, TheStickWalksWhileHeldAndStopsWhenLetGo) {
  Open(KeyUse::Play);
  test::PushStick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  const auto held = Pump();
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), kKeyRight);
  EXPECT_EQ(Pump(), std::vector<std::string>{kKeyRight}) << "once a frame while held";
  test::PushStick(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // back in the middle
  PumpAll();
  EXPECT_TRUE(PumpAll().empty());
  test::PushStick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  EXPECT_EQ(Pump().front(), kKeyUp);
}

TEST_F(WindowComforts, APadPluggedOutLetsGoOfItsButtons) {
  Open(KeyUse::Play);
  test::PushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 7);
  EXPECT_EQ(Pump().front(), kKeyRight);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  SDL_PushEvent(&removed);
  PumpAll();
  EXPECT_TRUE(PumpAll().empty()) << "no more Right once the pad is gone";
}

TEST_F(WindowComforts, LosingTheKeyboardPausesPlayOnce) {
  Open(KeyUse::Play, kKeyEsc);
  test::PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  test::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  const auto got = PumpAll();
  EXPECT_EQ(got, (std::vector<std::string>{kKeyRight, kKeyEsc})) << "the held key let go, then Esc";
}

TEST_F(WindowComforts, LosingTheKeyboardInTheMenusGivesNothing) {
  Open(KeyUse::Menus);
  test::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(PumpAll().empty());
}

TEST(FirstWindowSize, TheLargestWholeScaleThatFits) {
  struct Row {
    WindowSize usable;
    bool square;
    WindowSize first;
  };
  const Row rows[] = {
      {{1920, 1050}, false, {1066, 800}},   // the common desktop: each picture row on two
      {{1366, 728}, false, {720, 540}},     // a small laptop: the picture's own width
      {{2560, 1400}, false, {1600, 1200}},
      {{3840, 2100}, false, {2666, 2000}},
      {{0, 0}, false, {720, 540}},          // a desktop of unknown size
      {{1920, 1050}, true, {1440, 800}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FirstWindowSize(row.usable, row.square), row.first) << row.usable.width << "x" << row.usable.height;
  }
}

}  // namespace
}  // namespace dos

namespace dos {
namespace {

TEST(WindowState, ReadsBackWhatItWrites) {
  struct Row {
    const char* text;
    bool taken;
    WindowState state;
  };
  const Row rows[] = {
      {"1066x800", true, {{1066, 800}, false}},
      {"1440x1080 full", true, {{1440, 1080}, true}},
      {"1066x800\n", true, {{1066, 800}, false}},
      {"100x80", false, {}},        // smaller than the window lets itself be made
      {"wide", false, {}},
      {"1066x", false, {}},
      {"99999999x800", false, {}},
  };
  for (const Row& row : rows) {
    const auto state = ParseWindowState(row.text);
    ASSERT_EQ(state.has_value(), row.taken) << row.text;
    if (!state) continue;
    EXPECT_EQ(state->size, row.state.size) << row.text;
    EXPECT_EQ(state->fullScreen, row.state.fullScreen) << row.text;
    EXPECT_EQ(ParseWindowState(WindowStateText(*state))->size, state->size);
  }
}

// A window on its way out says how it was left: in its own environment for the programs the
// launcher starts next, and to the launcher through ZORB_WINDOW_REPORT_FD.
TEST(WindowState, AWindowClosingTellsItsSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv(kWindowVariable);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  setenv(kWindowReportVariable, std::to_string(report[1]).c_str(), 1);
  {
    WindowOptions options;
    options.width = 900;
    options.height = 700;
    WindowDisplay window(ConsoleFont::LoadDefault(), options);
  }
  unsetenv(kWindowReportVariable);
  close(report[1]);
  char buffer[64] = {};
  const ssize_t got = read(report[0], buffer, sizeof buffer - 1);
  close(report[0]);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "900x700\n");
  ASSERT_NE(std::getenv(kWindowVariable), nullptr);
  EXPECT_STREQ(std::getenv(kWindowVariable), "900x700");
  // The next window opens as this one was left.
  auto next = OpenWindowDisplay();
  const auto shot = static_cast<WindowDisplay&>(*next).ReadWindow();
  EXPECT_EQ(shot.width, 900);
  EXPECT_EQ(shot.height, 700);
  next.reset();
  unsetenv(kWindowVariable);
}

}  // namespace
}  // namespace dos

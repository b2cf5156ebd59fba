// The window's keys while a program draws (the level editor), from synthetic SDL events on SDL's
// windowless driver: the function keys, Ctrl+Z and Ctrl+Y, and the left button's press, drags
// and release as pointer keys at the cells under it; and none of them otherwise, so play gets
// the keys it always got.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/window/window_display.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

class DrawingKeysInAWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    WindowOptions options;
    options.squarePixels = true;  // 720x400, a cell 9 by 16 pixels
    options.width = 720;
    options.height = 400;
    options.clock = [this] { return now_; };
    display_ = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
  }
  std::vector<std::string> Pumped() {
    display_->Pump(keys_);
    std::vector<std::string> got;
    for (std::string key = keys_.Inkey(); !key.empty(); key = keys_.Inkey()) got.push_back(key);
    return got;
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&event);
  }
  // The middle of a screen cell, in the window's pixels.
  static int X(int col) { return (col - 1) * 9 + 4; }
  static int Y(int row) { return (row - 1) * 16 + 8; }
  void PushKeys() {
    for (SDL_Keycode sym : {SDLK_F2, SDLK_TAB, SDLK_DELETE}) {
      test::PushKey(SDL_KEYDOWN, sym);
      test::PushKey(SDL_KEYUP, sym);
    }
    test::PushKey(SDL_KEYDOWN, SDLK_z, false, KMOD_LCTRL);
    test::PushKey(SDL_KEYUP, SDLK_z, false, KMOD_LCTRL);
    PushMouse(SDL_MOUSEBUTTONDOWN, X(10), Y(5));
    PushMouse(SDL_MOUSEMOTION, X(10) + 2, Y(5));  // still the same cell: nothing
    PushMouse(SDL_MOUSEMOTION, X(12), Y(5));
    PushMouse(SDL_MOUSEBUTTONUP, X(12), Y(5));
  }

  std::chrono::nanoseconds now_{std::chrono::seconds(5)};
  KeyBuffer keys_{64, 64};
  std::unique_ptr<WindowDisplay> display_;
};

TEST_F(DrawingKeysInAWindow, AreGivenWhileAProgramDraws) {
  DrawingKeys drawing;
  PushKeys();
  using Kind = PointerKey::Kind;
  EXPECT_EQ(Pumped(), (std::vector<std::string>{kKeyF2, kKeyTab, kKeyDelete, kKeyCtrlZ, PointerKeyText({Kind::kPress, 10, 5}),
                                                PointerKeyText({Kind::kDrag, 12, 5}), PointerKeyText({Kind::kRelease, 12, 5})}));
}

TEST_F(DrawingKeysInAWindow, AreNoneOtherwise) {
  PushKeys();
  EXPECT_EQ(Pumped(), std::vector<std::string>{});
}

}  // namespace
}  // namespace dos

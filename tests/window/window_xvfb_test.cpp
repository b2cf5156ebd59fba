// The window under a real X server: what it shows equals the card's picture of the screen,
// 1:1 in square pixels and cell by cell at 4:3.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vga/vga_palette.h"
#include "platform/window/window_display.h"
#include "tests/window/xvfb_server.h"

// The X client libraries and the GL driver keep allocations to the end of the program, some
// from modules already unloaded, which no suppression can name. Our own code is checked for
// leaks by the window's key tests, on SDL's windowless driver.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace dos {
namespace {

class WindowOnX : public test::OnXvfb {
 protected:
  std::unique_ptr<WindowDisplay> Open(int width, int height, bool squarePixels) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.squarePixels = squarePixels;
    return std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
  }
};

TEST_F(WindowOnX, ShowsTheRenderersOwnPicturePixelForPixel) {
  TextScreen screen;
  for (int i = 0; i < 25 * 80; ++i) {
    screen.Color(i % 16, (i / 16) % 8);
    screen.Print(std::string(1, static_cast<char>(i % 256)));
  }
  auto window = Open(kPictureWidthPixels, kPictureHeightPixels, true);
  window->Present(screen);
  WindowDisplay::Shot shot = window->ReadWindow();
  ASSERT_EQ(shot.width, kPictureWidthPixels);
  ASSERT_EQ(shot.height, kPictureHeightPixels);
  TextPicture picture;
  DrawScreen(picture, ConsoleFont::LoadDefault(), screen, true);
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) wrong += shot.At(x, y) != picture.At(x, y);
  }
  EXPECT_EQ(wrong, 0) << "of " << shot.width * shot.height << " pixels";
}

TEST_F(WindowOnX, ShowsEveryCellInItsPlaceAtFourToThree) {
  // Solid cells of every colour; a window wider than 4:3, so the picture is centred in it.
  TextScreen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      screen.Put(row, col, ScreenCell{0xDB, static_cast<std::uint8_t>((row + col) % 16)});
    }
  }
  constexpr int kWidth = 1000;
  constexpr int kHeight = 540;
  auto window = Open(kWidth, kHeight, false);
  window->Present(screen);
  WindowDisplay::Shot shot = window->ReadWindow();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  constexpr int kShownWidth = kHeight * 4 / 3;  // 720
  constexpr int kLeft = (kWidth - kShownWidth) / 2;
  EXPECT_EQ(shot.At(kLeft - 1, kHeight / 2), 0x000000u);
  EXPECT_EQ(shot.At(kLeft + kShownWidth, kHeight / 2), 0x000000u);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const int x = kLeft + static_cast<int>((col - 0.5) * kShownWidth / kScreenCols);
      const int y = static_cast<int>((row - 0.5) * kHeight / kScreenRows);
      ASSERT_EQ(shot.At(x, y), kVgaPalette[(row + col) % 16]) << "row " << row << " col " << col;
    }
  }
}

// What the window shows after a few cells changed, drawn from what it showed before, is what a
// fresh window shows for the new screen: square pixels, and the sharp blow-up then stretch.
// (One suite, one X server: the sizes are rows of a table.)
TEST_F(WindowOnX, ChangedCellsShowTheSameAsAFreshWindow) {
  struct WindowSize {
    int width;
    int height;
    bool squarePixels;
  };
  constexpr WindowSize kSizes[] = {
      {kPictureWidthPixels, kPictureHeightPixels, true},  // the picture itself
      {1000, 540, false},                                 // blown up twice, stretched down, centred
      {960, 720, false},                                  // blown up twice, stretched up
  };
  for (const WindowSize& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TextScreen screen;
    for (int i = 0; i < 25 * 80; ++i) {
      screen.Color(i % 16, (i / 16) % 8);
      screen.Print(std::string(1, static_cast<char>(i % 256)));
    }
    auto window = Open(size.width, size.height, size.squarePixels);
    window->Present(screen);
    window->ReadWindow();
    // Cells here and there, the corners and a whole row among them.
    screen.Put(1, 1, {'A', 0x1E});
    screen.Put(25, 80, {0xDB, 0x0C});
    screen.Put(12, 40, {0x01, 0x4F});
    screen.Put(12, 42, {0x02, 0x2A});
    for (int col = 1; col <= 80; ++col) screen.Put(20, col, {0xCD, 0x0B});
    window->Present(screen);
    window->ReadWindow();
    // Then a block of stars flickering, frame after frame (only their colour changes).
    for (int frame = 0; frame < 3; ++frame) {
      for (int row = 5; row <= 8; ++row) {
        for (int col = 10; col <= 14; ++col) {
          screen.Put(row, col, {'*', static_cast<std::uint8_t>((row * 7 + col * 3 + frame * 5) % 16)});
        }
      }
      window->Present(screen);
      if (frame != 1) window->ReadWindow();
    }
    const WindowDisplay::Shot changed = window->ReadWindow();

    auto fresh = Open(size.width, size.height, size.squarePixels);
    window.reset();
    fresh->Present(screen);
    const WindowDisplay::Shot whole = fresh->ReadWindow();
    ASSERT_EQ(changed.width, whole.width);
    ASSERT_EQ(changed.height, whole.height);
    int wrong = 0;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) wrong += changed.At(x, y) != whole.At(x, y);
    }
    EXPECT_EQ(wrong, 0) << "of " << whole.width * whole.height << " pixels";
  }
}

}  // namespace
}  // namespace dos

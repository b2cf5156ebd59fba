// The window draws with the player's palette, changes it the moment the launcher does, and
// saves its F12 pictures in it (SDL's windowless driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/environment/variables.h"
#include "platform/vga/palettes.h"
#include "platform/window/window_display.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/png_reader.h"

namespace zv::test {
namespace {

using namespace dos;

class PaletteWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    ::setenv(kPaletteVariable, "tritanopia", 1);
    WindowOptions options;
    options.clock = [] { return std::chrono::nanoseconds(0); };
    options.pictureDir = folder.path();
    window = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
    // A solid block in light red on blue: a pixel of each colour in the cell.
    screen.Color(kLightRed, kBlue);
    screen.Locate(1, 1);
    screen.Print("\xDB ");
  }
  void TearDown() override {
    window.reset();
    ::unsetenv(kPaletteVariable);
  }

  GameFolderFixture folder;
  TextScreen screen;
  std::unique_ptr<WindowDisplay> window;
};

TEST_F(PaletteWindow, DrawsAndSavesInThePlayersPalette) {
  const Palette& tritanopia = PaletteNamed("tritanopia").colours;
  window->Present(screen);
  EXPECT_EQ(window->picture().At(3, 8), tritanopia[kLightRed]) << "the block";
  EXPECT_EQ(window->picture().At(kCellWidthPixels + 3, 8), tritanopia[kBlue]) << "the blank beside it";

  const std::filesystem::path saved = window->SavePicture();
  const dos::test::DecodedPng png = dos::test::DecodePng(zv::test::ReadAll(saved));
  ASSERT_EQ(png.fault, "");
  EXPECT_EQ(png.pixels[8 * static_cast<std::size_t>(png.width) + 3], tritanopia[kLightRed]) << "F12's picture too";

  // The palette changed while the window is open: the next screen is drawn whole in the new one.
  ::setenv(kPaletteVariable, "vga", 1);
  window->Present(screen);
  EXPECT_EQ(window->picture().At(3, 8), VgaPalette().colours[kLightRed]);
  EXPECT_EQ(window->picture().At(kCellWidthPixels + 3, 8), VgaPalette().colours[kBlue]);

  // The launcher's Options choose one for its own window, whatever its environment says (this
  // holds for the rest of the process: the last case of the suite).
  const Palette& contrast = PaletteNamed("contrast").colours;
  ShowPalette(PaletteNamed("contrast"));
  window->Present(screen);
  EXPECT_EQ(window->picture().At(3, 8), contrast[kLightRed]);
  EXPECT_EQ(window->picture().At(kCellWidthPixels + 3, 8), contrast[kBlue]);
}

}  // namespace
}  // namespace zv::test

// The real `world`, started as the launcher starts it, playing in the launcher's window on
// SDL's windowless driver: its screen shows in that window, the window's focus and keys reach
// it through the launcher (a lost keyboard opens the pause dialog, the arrows and Enter answer
// it), F12 pictures its screen into the game folder, and the window is the launcher's
// throughout.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/child_program.h"
#include "platform/vga/png_file.h"
#include "platform/window/window_display.h"
#include "platform/window/window_loan.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// The row of the screen as text (CP437 bytes).
std::string Row(const TextScreen& screen, int row) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) text += static_cast<char>(screen.At(row, col).ch);
  return text;
}

bool Shows(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (Row(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

class RunnerInALentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("ZORB_RECORD");
    const fs::path build = ZV_BUILD_DIR;
    fs::copy_file(build / "programs" / "world", folder_.path() / "world");
    for (const auto& entry : fs::directory_iterator(build / "game")) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
    folder_.Write("TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");  // world 1, three lives
    WindowOptions options;
    options.pictureDir = folder_.path();
    window_ = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
  }

  // Serves the window until the program's screen satisfies `shown`; false when the program
  // ended first or 20 s passed.
  static bool ServeUntil(WindowLoan& loan, const std::function<bool(const TextScreen&)>& shown) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!shown(loan.screen())) {
      if (std::chrono::steady_clock::now() > end || !loan.Serve(std::chrono::milliseconds(50))) return false;
    }
    return true;
  }

  zv::test::GameFolderFixture folder_;
  std::unique_ptr<WindowDisplay> window_;
};

TEST_F(RunnerInALentWindow, PlaysThereAndPausesWhenTheWindowLosesTheKeyboard) {
  const WindowState before = window_->State();
  bool level = false, paused = false, ended = false;
  TextScreen pausedScreen;
  zv::launcher::ChildSetup setup;
  setup.lendDisplay = [&](int channel) {
    WindowLoan loan(*window_, channel);
    level = ServeUntil(loan, [](const TextScreen& s) { return Row(s, 1).find("Score:") != std::string::npos; });
    test::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    paused = ServeUntil(loan, [](const TextScreen& s) { return Shows(s, "Wanna Quit?"); });
    pausedScreen = loan.screen();
    test::PushKey(SDL_KEYDOWN, SDLK_F12);
    test::PushKey(SDL_KEYUP, SDLK_F12);
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_RETURN}) {  // "Yes": the level is left, lost
      test::PushKey(SDL_KEYDOWN, key);
      test::PushKey(SDL_KEYUP, key);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (loan.Serve(std::chrono::milliseconds(50))) {
      if (std::chrono::steady_clock::now() > end) return;
    }
    ended = true;
  };
  const zv::launcher::ChildResult result = zv::launcher::RunProgram(folder_.path(), "world", {"/ZVR"}, setup);
  EXPECT_TRUE(level) << "the level showed in the launcher's window";
  EXPECT_TRUE(paused) << "the lost keyboard reached the runner";
  ASSERT_TRUE(ended) << "the runner closed its end";
  EXPECT_EQ(result.exitStatus, 0) << result.report;
  EXPECT_EQ(folder_.Read("TEMP.DAT").substr(0, 5), " 0 \r\n") << "the level was left through the dialog";
  ASSERT_TRUE(folder_.Exists("ZORB0001.PNG"));
  EXPECT_EQ(window_->State().size, before.size);
}

}  // namespace
}  // namespace dos

// The real zorb and world in a window on an X server of their own, keys typed through XTest:
// one window, the launcher's, from the menu through a level and back, where the player moved
// and sized it; the size is remembered in Launcher.CFG after the level and on quitting.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_folder_fixture.h"
#include "tests/window/xvfb_server.h"

// Last: Xlib's macros (None, True, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

// The X client libraries keep allocations to the end of the program (see window_xvfb_test).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace dos {
namespace {

namespace fs = std::filesystem;

struct Placed {
  Window id = 0;
  long pid = 0;  // _NET_WM_PID: the program that made it
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& w) {
  return os << "window 0x" << std::hex << w.id << std::dec << " of pid " << w.pid << " at " << w.x << "," << w.y << " "
            << w.width << "x" << w.height;
}

class LauncherWindowOnX : public test::OnXvfb {
 protected:
  void SetUp() override {
    test::OnXvfb::SetUp();
    if (IsSkipped()) return;
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (xtst_ == nullptr) GTEST_SKIP() << "no libXtst to type with";
    fakeKey_ = reinterpret_cast<FakeKey>(dlsym(xtst_, "XTestFakeKeyEvent"));
    fakeMotion_ = reinterpret_cast<FakeMotion>(dlsym(xtst_, "XTestFakeMotionEvent"));
    ASSERT_TRUE(fakeKey_ && fakeMotion_);
    x_ = XOpenDisplay(nullptr);
    ASSERT_NE(x_, nullptr);
    const fs::path build = ZV_BUILD_DIR;
    for (const char* program : {"zorb", "world"}) fs::copy_file(build / "programs" / program, folder_.path() / program);
    for (const auto& entry : fs::directory_iterator(build / "game")) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_.path() / entry.path().filename());
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (x_ != nullptr) XCloseDisplay(x_);
    if (xtst_ != nullptr) dlclose(xtst_);
  }

  void StartLauncher() {
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      if (::chdir(folder_.path().c_str()) != 0) ::_exit(126);
      ::setenv("ZORB_DISPLAY", "window", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the X and D-Bus libraries' own, under ASan
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("ZORB_WINDOW");
      ::execl("./zorb", "zorb", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  // The game's windows on the screen, as X has them.
  std::vector<Placed> GameWindows() {
    std::vector<Placed> found;
    Window root = DefaultRootWindow(x_), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x_, root, &root, &parent, &children, &count) == 0) return found;
    const Atom pidAtom = XInternAtom(x_, "_NET_WM_PID", False);
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      char* name = nullptr;
      if (XGetWindowAttributes(x_, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
      if (XFetchName(x_, children[i], &name) == 0 || name == nullptr) continue;
      const bool ours = std::string(name).rfind("Zorbs Voyra", 0) == 0;
      XFree(name);
      if (!ours) continue;
      Placed placed{children[i], 0, attributes.x, attributes.y, attributes.width, attributes.height};
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* value = nullptr;
      if (XGetWindowProperty(x_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value) ==
              Success &&
          value != nullptr) {
        if (items == 1) placed.pid = *reinterpret_cast<long*>(value);
        XFree(value);
      }
      found.push_back(placed);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // Waits for `done` (looked at every 20 ms); false after `seconds`.
  static bool Await(const std::function<bool()>& done, int seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The launcher's children by name ("world" while a level is played).
  std::vector<std::string> Children() {
    std::ifstream list("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
    std::vector<std::string> names;
    for (std::string child; list >> child;) {
      std::ifstream comm("/proc/" + child + "/comm");
      std::string name;
      if (std::getline(comm, name)) names.push_back(name);
    }
    return names;
  }

  void Type(KeySym key, const Placed& on) {
    // Without a window manager the keyboard goes where the pointer is.
    fakeMotion_(x_, -1, on.x + on.width / 2, on.y + on.height / 2, 0);
    const unsigned int code = XKeysymToKeycode(x_, key);
    // Apart in time: a release and a press of the same key at once are the keyboard's own
    // repeat to SDL.
    fakeKey_(x_, code, True, 30);
    fakeKey_(x_, code, False, 20);
    XFlush(x_);
  }

  // The colour the window shows at the middle of the screen's cell (row, col), 0xRRGGBB: the
  // picture at 4:3, centred (as the window draws it).
  std::uint32_t CellColour(const Placed& on, int row, int col) {
    int shownWidth = on.width, shownHeight = on.width * 3 / 4;
    if (shownHeight > on.height) shownHeight = on.height, shownWidth = on.height * 4 / 3;
    const int x = (on.width - shownWidth) / 2 + (2 * col - 1) * shownWidth / 160;
    const int y = (on.height - shownHeight) / 2 + (2 * row - 1) * shownHeight / 50;
    XImage* image = XGetImage(x_, on.id, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  std::string LauncherSetting(const std::string& name) {
    std::ifstream in(folder_.path() / "Launcher.CFG");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    }
    return "";
  }

  using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
  using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
  void* xtst_ = nullptr;
  FakeKey fakeKey_ = nullptr;
  FakeMotion fakeMotion_ = nullptr;
  Display* x_ = nullptr;
  zv::test::GameFolderFixture folder_;
  pid_t pid_ = -1;
};

TEST_F(LauncherWindowOnX, OneWindowFromTheMenuThroughALevelAndBackWhereThePlayerPutItToTheEnd) {
  StartLauncher();
  ASSERT_TRUE(Await([&] { return GameWindows().size() == 1; })) << "the launcher's window opened";
  Placed menu = GameWindows().front();
  EXPECT_EQ(menu.pid, pid_);
  // The player moves and sizes it.
  XMoveResizeWindow(x_, menu.id, 40, 30, 900, 700);
  XSync(x_, False);
  ASSERT_TRUE(Await([&] {
    const auto shown = GameWindows();
    return shown.size() == 1 && shown[0].width == 900 && shown[0].height == 700 && shown[0].x == 40;
  }));
  menu = GameWindows().front();

  Type(XK_Return, menu);  // New Game
  ASSERT_TRUE(Await([&] { return Children() == std::vector<std::string>{"world"}; })) << "the level started";
  EXPECT_EQ(GameWindows(), std::vector<Placed>{menu}) << "the level plays in the launcher's window";
  // The level is left through the pause dialog: "Yes". Its box is yellow, which world 1 is not.
  Type(XK_Escape, menu);
  ASSERT_TRUE(Await([&] { return CellColour(menu, 10, 30) == 0xFFFF55; })) << "the pause dialog in the window";
  Type(XK_Right, menu);
  Type(XK_Return, menu);
  ASSERT_TRUE(Await([&] { return Children().empty(); })) << "the level ended";
  EXPECT_EQ(GameWindows(), std::vector<Placed>{menu}) << "back at the menu in the same window, where it was";
  // The launcher keeps the size once its child is gone: it may not have written it yet.
  EXPECT_TRUE(Await([&] { return LauncherSetting("window") == "900x700"; }))
      << "kept for the next launch, not " << LauncherSetting("window");

  // Sized again at the menu, then Quit: that size is the one kept.
  XResizeWindow(x_, menu.id, 800, 600);
  XSync(x_, False);
  ASSERT_TRUE(Await([&] {
    const auto shown = GameWindows();
    return shown.size() == 1 && shown[0].width == 800;
  }));
  Type(XK_Return, menu);  // past "GAME OVER"
  for (int down = 0; down < 8; ++down) Type(XK_Down, menu);
  Type(XK_Return, menu);  // Quit
  int status = -1;
  ASSERT_TRUE(Await([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; })) << "the launcher ended";
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(LauncherSetting("window"), "800x600");
}

}  // namespace
}  // namespace dos

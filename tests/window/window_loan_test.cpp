// The launcher's window lent to a program of the game, both ends in this process on SDL's
// windowless driver: the program's keys behave as in a window of its own (the same held-key
// scripts, the gamepads by what keys are read for, a lost keyboard pausing play, a closed
// window stopping it), its screen is shown cell for cell and sent only where it changed,
// never blocking the program, and the window is the launcher's again afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/vga/png_file.h"
#include "platform/window/lent_window.h"
#include "platform/window/window_channel.h"
#include "platform/window/window_display.h"
#include "platform/window/window_loan.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/window/key_script.h"
#include "tests/window/sdl_events.h"

namespace dos {
namespace {

using std::chrono::nanoseconds;

// A screen of every character in every colour, written over by `mark` at the top.
TextScreen Busy(const std::string& mark = "") {
  // The character and both colours follow from the cell's index, so a cell in the wrong place
  // shows up: index 200 gets character 200 in foreground 200 % 32 = 8 on background (200 / 16) % 8
  // = 4.
  TextScreen screen;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    screen.Color(i % 32, (i / 16) % 8);
    screen.Print(std::string(1, static_cast<char>(i % 256)));
  }
  // Two busy screens differ just where their marks do, which lets a test tell the launcher's
  // screen from the program's.
  screen.Locate(1, 1);
  screen.Color(kYellow, kBlue);
  screen.Print(mark);
  return screen;
}

bool SameCells(const TextScreen& a, const TextScreen& b) { return CellsOf(a) == CellsOf(b); }

// The program's end alone, with the test itself reading and writing the launcher's end.
// SOCK_SEQPACKET keeps message borders, so one receive gives one whole message and a bad message
// cannot run into the next.
class Channel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends_), 0); }
  void TearDown() override {
    // The display goes first because it owns its end. An end marked -1 was handed over or closed
    // by the test, and closing it again could hit a descriptor reused since.
    program_.reset();
    for (int end : ends_) {
      if (end >= 0) ::close(end);
    }
  }
  // The program's display on its end (which it owns from then on), on the test's clock.
  void OpenProgram(WindowKeys::Options keys = {}) {
    // The clock reads now_ afresh at each call, so time stands still for the display until the
    // test moves it.
    program_ = std::make_unique<LentWindowDisplay>(ends_[1], std::move(keys), [this] { return now_; });
    ends_[1] = -1;
  }
  // What the launcher's end has been sent since last asked, one message each.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    // The loop stops when no message is waiting, and also when the other end is closed; the
    // callers need no difference between the two.
    bool gone = false;
    while (auto message = ReceiveMessage(ends_[0], gone)) sent.push_back(*message);
    return sent;
  }

  int ends_[2] = {-1, -1};  // the launcher's, the program's
  nanoseconds now_{std::chrono::seconds(5)};
  KeyBuffer keys_;
  std::unique_ptr<LentWindowDisplay> program_;
};

// Both ends at work. Input goes from SDL's queue through loan_->Serve and the socket to
// program_->Pump and into keys_; screens go from program_->Present through the socket to Serve,
// and come out in loan_->screen().
class LentWindow : public Channel {
 protected:
  // SDL reads the variable when its video starts, so it is set before the suite's first window is
  // made.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void SetUp() override {
    Channel::SetUp();
    WindowOptions options;
    options.clock = [this] { return now_; };
    options.pictureDir = folder_.path();
    window_ = std::make_unique<WindowDisplay>(ConsoleFont::LoadDefault(), options);
  }
  void TearDown() override {
    // The loan works on window_ by reference, so it must end before the window does. The
    // launcher's socket end stays the fixture's and is closed last.
    program_.reset();
    loan_.reset();
    window_.reset();
    Channel::TearDown();
  }
  void Lend(WindowKeys::Options keys = {}) {
    loan_.emplace(*window_, ends_[0]);
    OpenProgram(std::move(keys));
  }
  // The window's input on to the program, and into its keys.
  void Pump() {
    // Serve comes first: it puts the window's input on the socket, where the program's Pump finds
    // it within the same call. A wait of zero handles what is already there.
    loan_->Serve(nanoseconds{0});
    program_->Pump(keys_);
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> got;
    for (std::string key = keys_.Inkey(); !key.empty(); key = keys_.Inkey()) got.push_back(key);
    return got;
  }
  // Serves the window until it shows `screen` (the program's screen comes through a thread).
  bool Shows(const TextScreen& screen) {
    // The limit runs on the real clock, since now_ does not move here and a screen that never came
    // would hang the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!SameCells(loan_->screen(), screen)) {
      if (std::chrono::steady_clock::now() > end) return false;
      loan_->Serve(std::chrono::milliseconds(100));
    }
    return true;
  }
  // The card's picture of `screen` at the window's blink phase.
  TextPicture Drawn(const TextScreen& screen) const {
    TextPicture drawn;
    // The blink phase comes from now_, the same clock the window was given; with another one,
    // blinking cells could be drawn in the opposite phase and the pictures would differ.
    DrawScreen(drawn, ConsoleFont::LoadDefault(), screen, BlinkVisible(now_));
    return drawn;
  }
  bool PictureOf(const TextPicture& picture, const TextScreen& screen) const { return picture.rgba == Drawn(screen).rgba; }

  zv::test::GameFolderFixture folder_;
  std::unique_ptr<WindowDisplay> window_;
  std::optional<WindowLoan> loan_;
};

class HeldKeysInALentWindow : public LentWindow, public ::testing::WithParamInterface<test::KeyCase> {};

TEST_P(HeldKeysInALentWindow, HoldAsInTheProgramsOwnWindow) {
  Lend();
  EXPECT_EQ(test::RunKeyScript(GetParam().script, keys_, [this] { Pump(); }, now_), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HeldKeysInALentWindow, ::testing::ValuesIn(test::kHeldKeyCases), zv::test::ByWhy());

TEST_F(LentWindow, AHeldKeysRepeatWakesTheProgramsWaitOnce) {
  Lend();
  test::PushKey(SDL_KEYDOWN, SDLK_LEFT);
  Pump();
  EXPECT_EQ(Keys(), std::vector<std::string>{kKeyLeft});
  // Left was never let go and nothing new is sent, so what wakes the wait is the repeat falling
  // due on the clock.
  now_ += kFramePeriod;
  EXPECT_TRUE(program_->WaitForInput(nanoseconds{0}));
  EXPECT_FALSE(program_->WaitForInput(nanoseconds{0})) << "told once: a wait that goes on does not spin";
}

// The pads' buttons are read by the program, by what it reads keys for: A jumps in play and
// picks in the pause dialog.
TEST_F(LentWindow, PadButtonsGiveTheKeysOfWhatTheProgramReads) {
  Lend({std::nullopt, kKeyEsc, KeyUse::Play, DefaultKeyBindings()});
  auto tap = [this](int button) {
    test::PushButton(SDL_CONTROLLERBUTTONDOWN, button);
    test::PushButton(SDL_CONTROLLERBUTTONUP, button);
    Pump();
    return Keys();
  };
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), std::vector<std::string>{" "}) << "A jumps";
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_X), std::vector<std::string>{"A"}) << "X throws left";
  // Without this switch B would give the key of a throw instead of Esc, and A a jump instead of
  // Enter.
  program_->KeysFor(KeyUse::Menus);
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_A), std::vector<std::string>{kKeyEnter}) << "A picks in a dialog";
  EXPECT_EQ(tap(SDL_CONTROLLER_BUTTON_B), std::vector<std::string>{kKeyEsc});
  // No release follows, so the button stays held by pad 3; the removal below names the same pad. A
  // frame then passes, in which a button still held would give Right again.
  test::PushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3);
  Pump();
  EXPECT_EQ(Keys(), std::vector<std::string>{kKeyRight});
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  SDL_PushEvent(&removed);
  now_ += kFramePeriod;
  Pump();
  EXPECT_TRUE(Keys().empty()) << "a pad plugged out lets go of its buttons";
}

TEST_F(LentWindow, LosingTheKeyboardPausesThePlayOnce) {
  Lend({std::nullopt, kKeyEsc, KeyUse::Play, DefaultKeyBindings()});
  test::PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  test::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_EQ(Keys(), (std::vector<std::string>{kKeyRight, kKeyEsc})) << "the held key let go, then Esc";
  // A frame later a key still held would repeat, and a pause not yet counted as given would send a
  // second Esc.
  now_ += kFramePeriod;
  Pump();
  EXPECT_TRUE(Keys().empty());
}

TEST_F(LentWindow, ClosingTheWindowStopsTheProgramAsCtrlCDoes) {
  Lend();
  test::PushQuit();
  loan_->Serve(nanoseconds{0});
  try {
    program_->Pump(keys_);
    // Reached when Pump returns instead of throwing.
    FAIL() << "the run goes on";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.exitStatus, kInterruptedStatus);
  }
  // The same display is pumped again after its first stop, so the exception must leave it usable.
  test::PushKey(SDL_KEYDOWN, SDLK_c, false, KMOD_LCTRL);
  loan_->Serve(nanoseconds{0});
  EXPECT_THROW(program_->Pump(keys_), RunStopped) << "Ctrl+C";
}

TEST_F(LentWindow, TheWindowsOwnKeysStayTheWindows) {
  Lend();
  const TextScreen screen = Busy("F12");
  program_->Present(screen);
  // The program's screen must have arrived before F12 is pressed, or the picture could be of an
  // earlier one.
  ASSERT_TRUE(Shows(screen));
  test::PushKey(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT);
  test::PushKey(SDL_KEYUP, SDLK_RETURN, false, KMOD_LALT);
  test::PushKey(SDL_KEYDOWN, SDLK_F12);
  test::PushKey(SDL_KEYUP, SDLK_F12);
  Pump();
  EXPECT_TRUE(Keys().empty()) << "neither is a key of the program's";
  EXPECT_TRUE(window_->FullScreen());
  ASSERT_TRUE(folder_.Exists("ZORB0001.PNG"));
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of both pictures.
  EXPECT_TRUE(folder_.Read("ZORB0001.PNG") == EncodePng(Drawn(screen))) << "the picture is the program's screen";
}

TEST_F(LentWindow, ShowsTheProgramsScreenCellForCell) {
  Lend();
  TextScreen screen = Busy("first");
  program_->Present(screen);
  ASSERT_TRUE(Shows(screen));
  EXPECT_TRUE(PictureOf(window_->picture(), screen));
  screen.Locate(12, 30);
  screen.Color(kLightRed, kBlack);
  screen.Print("and then this");
  program_->Present(screen);
  ASSERT_TRUE(Shows(screen));
  EXPECT_TRUE(PictureOf(window_->picture(), screen));
  EXPECT_EQ(loan_->screen().Row(), 12);
  // Printing 13 characters from column 30 leaves the cursor at 30 + 13 = 43, so the cursor travels
  // along with the cells.
  EXPECT_EQ(loan_->screen().Col(), 43);
}

TEST_F(LentWindow, AfterTheLoanTheLaunchersScreenIsDrawnWholeAgain) {
  const TextScreen launcher = Busy("the launcher's menu");
  window_->Present(launcher);
  Lend();
  const TextScreen played = Busy("a level");
  program_->Present(played);
  ASSERT_TRUE(Shows(played));
  // Destroying the display closes its end, and that is what makes Serve return false and ends the
  // loop below.
  program_.reset();  // the program ends
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (loan_->Serve(std::chrono::milliseconds(100))) ASSERT_LT(std::chrono::steady_clock::now(), end);
  loan_.reset();
  window_->WaitForInput(nanoseconds{0});  // blinking goes on with the loan's screen gone
  window_->Present(launcher);             // unchanged since it was last presented
  // The window last showed the level, so a comparison with the launcher's own last screen would
  // find no change and leave the level standing.
  EXPECT_TRUE(PictureOf(window_->picture(), launcher));
}

TEST_F(Channel, OnlyWhatChangedIsSent) {
  OpenProgram();
  TextScreen screen = Busy();
  TextScreen mirror;
  program_->Present(screen);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(ApplyScreenMessage(sent[0], mirror));
  EXPECT_TRUE(SameCells(mirror, screen)) << "the first screen whole";
  program_->Present(screen);
  EXPECT_TRUE(Sent().empty()) << "nothing changed";
  screen.Put(7, 40, ScreenCell{'X', 0x1E});
  program_->Present(screen);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Three bytes for the tag and the cursor's row and column, three for the run's row, column and
  // length, two for the cell's character and colour: 8 in all.
  EXPECT_EQ(sent[0].size(), 3u + 3u + 2u) << "the cursor, and one run of one cell";
  ASSERT_TRUE(ApplyScreenMessage(sent[0], mirror));
  EXPECT_TRUE(SameCells(mirror, screen));
}

TEST_F(Channel, AScreenTheLauncherCannotTakeYetComesWithWhatChangedMeanwhile) {
  const int small = 4096;
  // Set on the sending end, and before OpenProgram gives that end away. A screen changed in all
  // its 2000 cells takes at least 4000 bytes, so few fit in so small a buffer.
  ASSERT_EQ(::setsockopt(ends_[1], SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  OpenProgram();
  TextScreen screen;
  constexpr int kScreens = 200;
  for (int i = 0; i < kScreens; ++i) {  // the launcher reads nothing meanwhile; the program never waits for it
    screen.Color(i % 16, (i + 1) % 8);
    screen.Cls();
    screen.Print("screen " + std::to_string(i));
    program_->Present(screen);
  }
  TextScreen mirror;
  std::size_t delivered = 0;
  for (const std::string& message : Sent()) delivered += ApplyScreenMessage(message, mirror) ? 1 : 0;
  EXPECT_LT(delivered, static_cast<std::size_t>(kScreens)) << "the socket was full at some point";
  EXPECT_FALSE(SameCells(mirror, screen));
  // Room in the socket is not input, so the wait reports none even with a screen still to be sent.
  EXPECT_FALSE(program_->WaitForInput(nanoseconds{0}));
  program_->Pump(keys_);  // the program's next wait or key read catches the window up
  for (const std::string& message : Sent()) ApplyScreenMessage(message, mirror);
  // This holds only if changes are reckoned from the last screen that went out, not the last one
  // presented: if screen 10 was the last to get through, the next message must lead from 10 to
  // 199.
  EXPECT_TRUE(SameCells(mirror, screen));
}

TEST_F(Channel, TheLauncherGoneStopsTheRun) {
  OpenProgram();
  ::close(ends_[0]);
  ends_[0] = -1;
  // The hour makes a missed hang-up plain: the test would hang instead of passing late.
  EXPECT_TRUE(program_->WaitForInput(std::chrono::hours(1))) << "wakes at once";
  EXPECT_FALSE(program_->WaitForInput(nanoseconds{0})) << "once: a wait that goes on does not spin";
  program_->Present(Busy());  // nowhere to go, and no SIGPIPE
  EXPECT_THROW(program_->Pump(keys_), RunStopped);
}

TEST_F(Channel, SigtermStopsTheRunAsInAWindowOfItsOwn) {
  OpenProgram();
  ::raise(SIGTERM);
  EXPECT_TRUE(program_->WaitForInput(std::chrono::hours(1)));
  try {
    program_->Pump(keys_);
    FAIL() << "the run goes on";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.exitStatus, kInterruptedStatus);
  }
}

TEST_F(Channel, InputThatDoesNotParseIsDropped) {
  OpenProgram();
  WindowInput down;
  down.kind = WindowInput::Kind::kKeyDown;
  down.keycode = SDLK_UP;
  down.scancode = SDL_SCANCODE_UP;
  const std::string good = InputMessage(down);
  std::string badKind = good;
  // Byte 0 is the message's tag and byte 1 its kind, here one that does not exist. Of the five
  // messages sent, the last alone is whole, so a single Up must come out.
  badKind[1] = 99;
  for (const std::string& message : {std::string("I"), good.substr(0, good.size() - 1), badKind, good + "x", good}) {
    ASSERT_EQ(SendMessage(ends_[0], message), Sent::kDone);
  }
  program_->Pump(keys_);
  EXPECT_EQ(keys_.Inkey(), kKeyUp);
  EXPECT_EQ(keys_.Inkey(), "");
}

struct BadScreen {
  const char* why;
  std::string message;
  friend void PrintTo(const BadScreen& c, std::ostream* os) { *os << c.why; }
};
// Layout: S, cursor row and column, then runs of row, column, length and cells. Row 0x1A is 26 of
// 25; two cells from column 0x50 = 80 would reach 81. Lengths are given so that a zero byte does
// not end the string, and literals are split before "A", which would otherwise be read as a hex
// digit of the escape.
const BadScreen kBadScreens[] = {
    {"too short for its cursor", "S\x01"},
    {"not a screen", std::string("I\x01\x01", 3)},
    {"a cursor off the screen", std::string("S\x1A\x01", 3)},
    {"a row off the screen", std::string("S\x01\x01\x1A\x01\x01" "Ax", 8)},
    {"a run past the row's end", std::string("S\x01\x01\x01\x50\x02" "AxBx", 10)},
    {"a run of no cells", std::string("S\x01\x01\x01\x01\x00", 6)},
    {"cells missing", std::string("S\x01\x01\x01\x01\x03" "AxBx", 10)},
    {"good runs, then half a header", std::string("S\x01\x01\x01\x01\x01" "Ax\x02", 9)},
};

class BadScreenMessages : public ::testing::TestWithParam<BadScreen> {};

// The last case begins with a good run that would put an A over the mark's first letter, so a
// message must be checked to its end before a cell is written.
TEST_P(BadScreenMessages, ChangeNothing) {
  TextScreen mirror = Busy("as it was");
  const ScreenCells before = CellsOf(mirror);
  EXPECT_FALSE(ApplyScreenMessage(GetParam().message, mirror));
  EXPECT_EQ(CellsOf(mirror), before);
}

INSTANTIATE_TEST_SUITE_P(Malformed, BadScreenMessages, ::testing::ValuesIn(kBadScreens), zv::test::ByWhy());

}  // namespace
}  // namespace dos

// The player's palette on a terminal: set colour by colour where the terminal takes palette
// changes (terminfo's initc: OSC 4 on xterm, ESC ] P on the Linux console), given back with
// its oc (OSC 104, ESC ] R) at the end, on a suspend and in a crash; left alone where the
// terminal cannot, and for VGA, which is the terminal's own.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/environment/variables.h"
#include "platform/vga/palettes.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/terminal_fixture.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;

class TerminalPalette : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    screen.Print("The playfield");
  }
  void TearDown() override {
    TerminalTest::TearDown();
    ::unsetenv(dos::kPaletteVariable);
  }
  static void Choose(const char* name) { ::setenv(dos::kPaletteVariable, name, 1); }
};

struct PaletteCase {
  const char* why;
  const char* term;
  const char* palette;
  std::vector<std::string> shown;  // sequences the first screen brings
  const char* givenBack;           // at the end; "" for nothing at all
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.why; }

class TerminalPaletteCases : public TerminalPalette, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(TerminalPaletteCases, IsSetWhereItCanBeAndGivenBackAtTheEnd) {
  const PaletteCase& c = GetParam();
  Choose(c.palette);
  Open(c.term);
  const std::string first = Present();
  for (const std::string& sequence : c.shown) EXPECT_NE(first.find(sequence), std::string::npos) << sequence;
  if (c.shown.empty()) {
    EXPECT_EQ(first.find("\x1b]4;"), std::string::npos);
    EXPECT_EQ(first.find("\x1b]P"), std::string::npos);
  }
  EXPECT_EQ(Present().find("\x1b]"), std::string::npos) << "set once, not with every screen";
  const std::string last = Close();
  if (*c.givenBack == '\0') {
    EXPECT_EQ(last.find("\x1b]104"), std::string::npos);
    EXPECT_EQ(last.find("\x1b]R"), std::string::npos);
  } else {
    EXPECT_NE(last.find(c.givenBack), std::string::npos);
  }
}

const PaletteCase kCases[] = {
    // VGA 1 (blue) is the terminal's 4, VGA 12 (light red) its 9, VGA 6 (brown) its 3.
    {"xterm takes the colours through osc 4", "xterm-256color", "deuteranopia",
     {"\x1b]4;4;rgb:00/00/AA\x1b\\", "\x1b]4;9;rgb:DA/61/03\x1b\\", "\x1b]4;3;rgb:AA/55/00\x1b\\",
      "\x1b]4;15;rgb:FF/FF/FF\x1b\\"},
     "\x1b]104\x07"},
    {"the linux console takes them its own way", "linux", "tritanopia",
     {"\x1b]P4210095", "\x1b]P9f96a63", "\x1b]Pfffffff"}, "\x1b]R"},
    {"vga leaves the terminal its own palette", "xterm-256color", "vga", {}, ""},
    {"a terminal that cannot change its colours keeps them", "screen", "contrast", {}, ""},
};
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalPaletteCases, ::testing::ValuesIn(kCases), ByWhy());

TEST_F(TerminalPalette, AChoiceChangedMeanwhileShowsAtTheNextScreen) {
  Choose("protanopia");
  Open();
  EXPECT_NE(Present().find("\x1b]4;2;rgb:1A/A4/94\x1b\\"), std::string::npos) << "VGA 2, the terminal's 2";
  Choose("contrast");
  EXPECT_NE(Present().find("\x1b]4;2;rgb:00/A0/00\x1b\\"), std::string::npos);
  Choose("vga");
  EXPECT_NE(Present().find("\x1b]104\x07"), std::string::npos) << "back to the terminal's own";
  EXPECT_EQ(Close().find("\x1b]104"), std::string::npos) << "nothing left to give back";
}

// A crash while the colours are the game's gives the terminal its own back, from the handler.
TEST(TerminalPaletteCrash, ACrashGivesTheColoursBack) {
  PtyTerminal pty;
  GameFolderFixture folder;
  ProgramStart start;
  start.args = {"abort"};
  start.env = {"ZORB_PALETTE=deuteranopia", "ASAN_OPTIONS=handle_abort=0"};
  start.inChild = [] {
    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
  };
  ProgramOnPty program(pty, ZV_CRASH_ON_TERMINAL, folder.path(), start);
  std::string wrote;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (wrote.find("Playing until a key") == std::string::npos && std::chrono::steady_clock::now() < until) {
    wrote += pty.TakeArrived(20);
  }
  ASSERT_NE(wrote.find("\x1b]4;9;rgb:DA/61/03\x1b\\"), std::string::npos) << "the palette set";
  pty.Type(" ");
  std::string after;
  while (after.find("\x1b]104\x07") == std::string::npos && std::chrono::steady_clock::now() < until) {
    after += pty.TakeArrived(20);
  }
  EXPECT_NE(after.find("\x1b]104\x07"), std::string::npos) << "given back by the crash handler";
  ASSERT_TRUE(program.Ended());
  EXPECT_NE(program.Stderr().find("crashed (SIGABRT"), std::string::npos);
}

}  // namespace
}  // namespace zv::test

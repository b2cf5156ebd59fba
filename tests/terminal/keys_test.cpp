// Keys typed into the terminal arrive in the keyboard buffer as INKEY$ texts; Ctrl+C and the
// stop signals end the run and give the terminal back.
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"
#include "tests/support/case_name.h"
#include "tests/terminal/terminal_fixture.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;

struct KeyCase {
  const char* name;
  std::string typed;  // the bytes the terminal sends
  std::vector<std::string> inkey;
};

const KeyCase kKeys[] = {
    {"UpCursorMode", "\x1b[A", {dos::kKeyUp}},
    {"DownCursorMode", "\x1b[B", {dos::kKeyDown}},
    {"RightCursorMode", "\x1b[C", {dos::kKeyRight}},
    {"LeftCursorMode", "\x1b[D", {dos::kKeyLeft}},
    {"UpApplicationMode", "\x1bOA", {dos::kKeyUp}},
    {"DownApplicationMode", "\x1bOB", {dos::kKeyDown}},
    {"RightApplicationMode", "\x1bOC", {dos::kKeyRight}},
    {"LeftApplicationMode", "\x1bOD", {dos::kKeyLeft}},
    {"EnterAsReturn", "\r", {dos::kKeyEnter}},
    {"EnterAsLineFeed", "\n", {dos::kKeyEnter}},
    {"KeypadEnter", "\x1bOM", {dos::kKeyEnter}},
    {"EscAlone", "\x1b", {dos::kKeyEsc}},
    {"BackspaceAsDel", "\x7f", {dos::kKeyBackspace}},
    {"BackspaceAsCtrlH", "\b", {dos::kKeyBackspace}},
    {"Letters", "aZ", {"a", "Z"}},
    {"SpaceAndDigit", " 7", {" ", "7"}},
    {"Cp437Letter", "\xC3\xB3", {"\xA2"}},  // ó typed in UTF-8
    {"LettersThenArrow", "jk\x1b[D", {"j", "k", dos::kKeyLeft}},
    {"HomeAndF1", "\x1b[H\x1bOP", {std::string("\0G", 2), std::string("\0;", 2)}},
};
void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

class KeyTest : public TerminalTest, public ::testing::WithParamInterface<KeyCase> {};

// Waits for input and pumps until `count` keys have come (or the wait gives up).
std::vector<std::string> ReadKeys(dos::TerminalDisplay& display, std::size_t count) {
  dos::KeyBuffer keys;
  std::vector<std::string> read;
  for (int round = 0; round < 20 && read.size() < count; ++round) {
    display.WaitForInput(500ms);
    display.Pump(keys);
    while (!keys.Empty()) read.push_back(keys.Inkey());
  }
  return read;
}

TEST_P(KeyTest, TypedBytesGiveInkeyTexts) {
  Open();
  pty.Type(GetParam().typed);
  EXPECT_EQ(ReadKeys(*display, GetParam().inkey.size()), GetParam().inkey);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(kKeys), ByName());

TEST_F(TerminalTest, KeysReadDuringAWaitWaitForThePumpAndWakeNoSecondWait) {
  // A wait goes on after input woke it: the keys are read then, kept, and handed over at the
  // wait's end, so the rest of the wait sleeps instead of waking at once again.
  Open();
  pty.Type("ab");
  EXPECT_TRUE(display->WaitForInput(2s));
  EXPECT_FALSE(display->WaitForInput(30ms));
  dos::KeyBuffer keys;
  display->Pump(keys);
  EXPECT_EQ(keys.Inkey(), "a");
  EXPECT_EQ(keys.Inkey(), "b");
  EXPECT_TRUE(keys.Empty());
}

TEST_F(TerminalTest, NoKeyTypedPumpsNothing) {
  Open();
  dos::KeyBuffer keys;
  display->Pump(keys);
  EXPECT_TRUE(keys.Empty());
}

struct StopCase {
  const char* name;
  std::function<void(PtyTerminal&)> stop;
  int exitStatus;
};

const StopCase kStops[] = {
    {"CtrlCTyped", [](PtyTerminal& pty) { pty.Type("\x03"); }, 128 + SIGINT},
    {"Sigint", [](PtyTerminal&) { std::raise(SIGINT); }, 128 + SIGINT},
    {"Sigterm", [](PtyTerminal&) { std::raise(SIGTERM); }, 128 + SIGTERM},
    {"Sighup", [](PtyTerminal&) { std::raise(SIGHUP); }, 128 + SIGHUP},
};
void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

class StopTest : public TerminalTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsTheRunAndGivesTheTerminalBack) {
  const termios before = pty.Modes();
  Open();
  screen.Print("playing");
  Present();
  GetParam().stop(pty);
  dos::KeyBuffer keys;
  int status = 0;
  try {
    // A wait far longer than any test: the stop must cut it short.
    for (int round = 0; round < 5; ++round) {
      display->WaitForInput(1h);
      display->Pump(keys);
    }
  } catch (const dos::RunStopped& stopped) {
    status = stopped.exitStatus;
  }
  EXPECT_EQ(status, GetParam().exitStatus);
  EXPECT_TRUE(keys.Empty());

  Close();
  EXPECT_FALSE(pty.OnAlternateScreen());
  EXPECT_TRUE(pty.CursorVisible());
  EXPECT_EQ(pty.Row(1), "") << "an interrupted playfield is not written into the terminal's own screen";
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopTest, ::testing::ValuesIn(kStops), ByName());

TEST_F(TerminalTest, AStopBeforeAPumpIsNotLost) {
  Open();
  std::raise(SIGTERM);
  dos::KeyBuffer keys;
  EXPECT_THROW(display->Pump(keys), dos::RunStopped);
}

}  // namespace
}  // namespace zv::test

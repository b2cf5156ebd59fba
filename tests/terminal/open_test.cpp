// The terminal is refused, before anything is read or written, when the game cannot use it.
#include <unistd.h>

#include <string>

#include "tests/terminal/terminal_fixture.h"

namespace zv::test {
namespace {

// The test compares the message whole, so any change to the wording, the counts or the singular
// and plural forms fails it.
struct SizeCase {
  int cols;
  int rows;
  const char* message;  // "" : the terminal is big enough
};

// The refused sizes fall short in both directions, in width alone and in height alone: 70x20 lacks
// 80-70=10 columns and 25-20=5 rows. 80x25 is the smallest size accepted.
const SizeCase kSizes[] = {
    {70, 20, "the terminal is 70x20; the game needs at least 80x25: enlarge it by 10 columns and 5 rows, or start the game "
             "with ZORB_DISPLAY=window"},
    {79, 25, "the terminal is 79x25; the game needs at least 80x25: enlarge it by 1 column, or start the game with "
             "ZORB_DISPLAY=window"},
    {80, 24, "the terminal is 80x24; the game needs at least 80x25: enlarge it by 1 row, or start the game with "
             "ZORB_DISPLAY=window"},
    {80, 25, ""},
    {132, 43, ""},
};
// GoogleTest finds this through the argument's namespace and names a failing case as 70x20 instead
// of dumping its bytes.
void PrintTo(const SizeCase& size, std::ostream* out) { *out << size.cols << "x" << size.rows; }

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

// Accepted and refused sizes share one path: when the constructor does not throw, the message
// stays empty, which is just what the big sizes expect.
TEST_P(SizeTest, ASmallTerminalIsRefusedWithStatusTwo) {
  PtyTerminal pty(GetParam().cols, GetParam().rows);
  const termios before = pty.Modes();
  std::string message;
  int status = 0;
  try {
    dos::TerminalDisplay display(pty.ProgramFd(), pty.ProgramFd(), "xterm-256color");
  } catch (const dos::DisplayError& error) {
    message = error.what();
    status = error.exitStatus;
  }
  EXPECT_EQ(message, GetParam().message);
  if (*GetParam().message != '\0') {
    EXPECT_EQ(status, 2);
    // Take() writes its own marker and cuts it out again, so an empty result means the display
    // itself sent nothing.
    EXPECT_EQ(pty.Take(), "") << "nothing written to a refused terminal";
    EXPECT_EQ(pty.Modes().c_lflag, before.c_lflag);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& caseInfo) { return std::to_string(caseInfo.param.cols) + "x" + std::to_string(caseInfo.param.rows); });

// Both pipe ends are valid descriptors, so the refusal comes from their not being terminals, not
// from a failed open.
TEST(TerminalOpenTest, NoTerminalAtAllIsRefused) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  try {
    dos::TerminalDisplay display(pipeFds[0], pipeFds[1], "xterm-256color");
    ADD_FAILURE() << "a pipe was taken for a terminal";
  } catch (const dos::DisplayError& error) {
    EXPECT_EQ(std::string(error.what()), "the game needs a terminal: its input and output are not one");
    EXPECT_EQ(error.exitStatus, 2);
  }
  close(pipeFds[0]);
  close(pipeFds[1]);
}

struct TypeCase {
  const char* termType;
  const char* message;
};

// The first type has no terminfo entry; the second has one, but without cursor addressing. They
// fail at different stages and need different messages.
const TypeCase kTypes[] = {
    {"no-such-terminal", "the terminal type \"no-such-terminal\" is not in the terminfo database"},
    {"dumb", "the terminal type \"dumb\" cannot place the cursor"},
};

void PrintTo(const TypeCase& type, std::ostream* out) { *out << type.termType; }

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

// The pty keeps its default 80x25, so the size cannot be the reason for the refusal.
TEST_P(TypeTest, ATerminalTypeTheGameCannotDriveIsRefused) {
  PtyTerminal pty;
  const termios before = pty.Modes();
  try {
    dos::TerminalDisplay display(pty.ProgramFd(), pty.ProgramFd(), GetParam().termType);
    ADD_FAILURE() << "the terminal type was accepted";
  } catch (const dos::DisplayError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
    EXPECT_EQ(error.exitStatus, 2);
  }
  // The local flags hold echo and line-by-line input; a refusal after raw mode was set must still
  // put them back.
  EXPECT_EQ(pty.Modes().c_lflag, before.c_lflag);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeTest, ::testing::ValuesIn(kTypes), [](const auto& caseInfo) {
  std::string name = caseInfo.param.termType;
  // GoogleTest allows only letters, digits and underscores in these names: "no-such-terminal"
  // becomes "no_such_terminal".
  for (char& c : name) c = c == '-' ? '_' : c;
  return name;
});

}  // namespace
}  // namespace zv::test

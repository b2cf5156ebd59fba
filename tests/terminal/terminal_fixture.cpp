/*
 * Opens, updates and destroys the display, calling Take after each step so that the returned bytes
 * belong to that step alone.
 */
#include "tests/terminal/terminal_fixture.h"

#include <cstdlib>

namespace zv::test {

void TerminalTest::SetUp() {
  // A display that heeded these over its arguments would find a type it refuses and too small a
  // size.
  setenv("TERM", "dumb", 1);
  setenv("LINES", "10", 1);
  setenv("COLUMNS", "40", 1);
  setenv("LANG", "C", 1);
  unsetenv("LC_ALL");
}

void TerminalTest::TearDown() { display.reset(); }

void TerminalTest::Open(const char* termType) {
  display = std::make_unique<dos::TerminalDisplay>(pty.ProgramFd(), pty.ProgramFd(), termType);
  pty.Take();
}

std::string TerminalTest::Present() {
  display->Present(screen);
  return pty.Take();
}

std::string TerminalTest::Close() {
  display.reset();
  return pty.Take();
}

}  // namespace zv::test

#pragma once
// A display opened on a fresh 80x25 pseudo-terminal of a named type, with the environment of
// whoever runs the tests made useless, so nothing but the test's own choices counts.
#include <gtest/gtest.h>

#include <memory>

#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_display.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the display on the pty and takes what it wrote while starting up.
  void Open(const char* termType = "xterm-256color");
  // Shows `screen` and takes what that wrote.
  std::string Present();
  // Destroys the display and takes what it wrote on the way out.
  std::string Close();

  PtyTerminal pty;
  dos::TextScreen screen;
  std::unique_ptr<dos::TerminalDisplay> display;
};

}  // namespace zv::test

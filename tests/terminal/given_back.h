#pragma once
// Whether a program gave the terminal back as it found it: the modes of before it started, the
// terminal's own screen, the cursor shown, no mouse reports.
#include <gtest/gtest.h>
#include <termios.h>

#include "tests/terminal/pty_terminal.h"

namespace zv::test {

inline void ExpectTerminalGivenBack(const PtyTerminal& pty, const termios& before, const char* why = "") {
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag) << why;
  EXPECT_EQ(after.c_iflag, before.c_iflag) << why;
  EXPECT_EQ(after.c_oflag, before.c_oflag) << why;
  EXPECT_FALSE(pty.OnAlternateScreen()) << why;
  EXPECT_TRUE(pty.CursorVisible()) << why;
  EXPECT_FALSE(pty.ReportsMouse()) << why;
}

}  // namespace zv::test

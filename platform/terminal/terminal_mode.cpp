/*
 * Copies a terminal's settings at construction and compares before writing them back.
 */
#include "platform/terminal/terminal_mode.h"

#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace dos {
namespace {

bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

SavedTerminalMode::SavedTerminalMode() {
  // Output is tried only if input is no terminal or its mode cannot be read; if both fail, fd_
  // stays -1 and Restore does nothing.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) && tcgetattr(fd, &mode_) == 0) {
      fd_ = fd;
      return;
    }
  }
}

void SavedTerminalMode::Restore() const {
  if (fd_ < 0) return;
  termios now{};
  if (tcgetattr(fd_, &now) == 0 && SameMode(now, mode_)) return;
  tcsetattr(fd_, TCSADRAIN, &mode_);
}

}  // namespace dos

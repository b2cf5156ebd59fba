#pragma once
// The terminal's mode (its termios settings) kept from one moment to put back later: a
// program that dies holding the terminal raw (kill -9, a crash) cannot give it back itself,
// so whoever started it puts back the mode it had.
#include <termios.h>

namespace dos {

class SavedTerminalMode {
 public:
  // The mode of the terminal on standard input (or output); nothing to keep when neither is one.
  SavedTerminalMode();
  // Puts the kept mode back where it differs from the present one (so a program in the
  // background that changes nothing is never stopped for touching the terminal).
  void Restore() const;

 private:
  int fd_ = -1;
  termios mode_{};
};

}  // namespace dos

#pragma once
// A crash while the game holds the terminal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) would
// leave it raw, on the alternate screen, with the cursor hidden, and nothing unwinds to give
// it back. The handler does that with what was prepared in advance (the terminal's mode from
// before the game took it, the bytes that reset its screen), says in one line on stderr what
// happened, and lets the signal go on as it would have: the program dies of it, core and all.
#include <termios.h>

#include <string>

namespace dos::terminal {

class CrashRestore {
 public:
  // `fd`: the terminal; `mode`: to put back; `reset`: written first. One set at a time.
  CrashRestore(int fd, const termios& mode, const std::string& reset);
  ~CrashRestore();  // the previous handlers back
  // What is written first from now on (the terminal's colours given back as well, say).
  void UseReset(const std::string& reset);
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace dos::terminal

#pragma once
// A program started on a test's pseudo-terminal as its controlling terminal, as a player starts
// it in a terminal window: its screen read back through the pty's emulator, its stderr kept
// apart, its end awaited.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/terminal/pty_terminal.h"

namespace zv::test {

struct ProgramStart {
  std::vector<std::string> args;
  // NAME=value settings on top of the few the test gives (TERM, ZORB_DISPLAY, PATH, LANG,
  // SDL_AUDIODRIVER=dummy).
  std::vector<std::string> env;
  // Run in the child just before exec (a resource limit, say).
  std::function<void()> inChild;
  // The folder is removed once the program is in it.
  bool removeDir = false;
};

class ProgramOnPty {
 public:
  // `program`: a path, or the name of a program of the build.
  ProgramOnPty(PtyTerminal& pty, const std::string& program, const std::filesystem::path& dir,
               const ProgramStart& start = {});
  ~ProgramOnPty();
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  pid_t pid() const { return pid_; }
  // Reads the terminal until `done` holds or the program ends; false after 20 s.
  bool Until(const std::function<bool()>& done);
  bool Shows(const std::string& text) const;
  bool ShowsSoon(const std::string& text) {
    return Until([&] { return Shows(text); });
  }
  // The exit status, or 128 + the signal that ended it; -1 while it runs.
  int Status() const;
  bool Ended();
  // The raw wait status, once it has ended.
  std::optional<int> WaitStatus() const { return status_; }
  std::string Stderr() const;

 private:
  PtyTerminal& pty_;
  pid_t pid_ = -1;
  int err_ = -1;
  std::optional<int> status_;
};

}  // namespace zv::test

#pragma once
// Ctrl+C, SIGTERM, SIGHUP and SIGQUIT while the game holds the terminal. A handler only notes
// the signal and wakes a waiting poll through a pipe; the display turns the note into
// RunStopped at its next key read, so the program unwinds and gives the terminal back.
#include <csignal>

namespace dos::terminal {

class StopSignals {
 public:
  StopSignals();   // installs the handlers; one set at a time. Throws DisplayError.
  ~StopSignals();  // puts the previous handlers back
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asks the program to stop, 0 when none has come.
  int Pending() const;
  // A stop that arrives another way (Ctrl+C as a byte, the terminal hung up).
  void Note(int signal);
  // Readable once a stop has been noted: poll it beside the keyboard.
  int WakeFd() const;

 private:
  static constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction previous_[sizeof(kCaught) / sizeof(kCaught[0])] = {};
  int wakeRead_ = -1;
};

}  // namespace dos::terminal

#pragma once
// The signals the display acts on while the game holds the terminal: Ctrl+C, SIGTERM, SIGHUP
// and SIGQUIT ask the program to stop; the shell's job control asks it to suspend itself
// (SIGTSTP: the terminal is given back first) or says it has been continued after a stop it
// could not see coming (SIGCONT after SIGSTOP: the shell may have changed the terminal's mode
// and screen meanwhile). A handler only notes the signal and wakes a waiting poll through a
// pipe; the display acts on the note at its next key read (a stop as RunStopped, so the
// program unwinds and gives the terminal back). Curses installs handlers of its own only
// where none is set, so these are installed before curses starts.
#include <csignal>

namespace dos::terminal {

class TerminalSignals {
 public:
  TerminalSignals();   // installs the handlers; one set at a time. Throws DisplayError.
  ~TerminalSignals();  // puts the previous handlers back
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // The signal that asks the program to stop, 0 when none has come.
  int Pending() const;
  // A stop that arrives another way (Ctrl+C as a byte, the terminal hung up).
  void Note(int signal);
  // Each true once for every time its signal came since the last call.
  bool TakeSuspendAsked();
  bool TakeContinued();
  // Readable once a signal has been noted: poll it beside the keyboard, and clear it when it
  // woke the poll (before the notes are read: a signal that comes meanwhile wakes the next).
  int WakeFd() const;
  void ClearWake();
  // Stops this program's process group as SIGTSTP with its default action does, so the shell
  // sees the job stopped; returns once it has been continued (at once where nobody could
  // continue it: an orphaned process group is not stopped).
  void StopJob();

 private:
  static constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
  struct sigaction previous_[sizeof(kCaught) / sizeof(kCaught[0])] = {};
  int wakeRead_ = -1;
};

}  // namespace dos::terminal

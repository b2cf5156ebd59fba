#pragma once
// The shell's job control while the game holds the terminal: SIGTSTP asks the program to
// suspend itself (it gives the terminal back first), SIGCONT says it has been continued after
// a stop it could not see coming (SIGSTOP), when the shell may have changed the terminal's
// mode and screen. A handler only notes them and wakes a waiting poll through a pipe; the
// display acts on them at its next key read. Curses installs a SIGTSTP handler of its own
// only where none is set, so this one is installed before curses starts.
namespace dos::terminal {

class JobSignals {
 public:
  JobSignals();   // installs the handlers; one set at a time. Throws DisplayError.
  ~JobSignals();  // puts the previous handlers back
  JobSignals(const JobSignals&) = delete;
  JobSignals& operator=(const JobSignals&) = delete;

  // Each true once for every time its signal came since the last call.
  bool TakeSuspendAsked();
  bool TakeContinued();
  // Readable once either has come: poll it beside the keyboard.
  int WakeFd() const { return wakeRead_; }
  // Stops this program's process group as SIGTSTP with its default action does, so the shell
  // sees the job stopped; returns once it has been continued (at once where nobody could
  // continue it: an orphaned process group is not stopped).
  void StopJob();

 private:
  void Drain();
  int wakeRead_ = -1;
};

}  // namespace dos::terminal

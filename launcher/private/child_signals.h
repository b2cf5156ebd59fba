#pragma once
// The launcher's signals while a child program runs. Ctrl+C and Ctrl+\ are the child's business,
// not the launcher's: the launcher ignores them. A signal meant to end the launcher (SIGTERM,
// SIGHUP) is passed on to the child, which ends as it would by its own; the launcher then ends
// with the child's status, as after Ctrl+C. Without it the child would be left running on the
// terminal. The launcher's own handling comes back when this goes.
#include <sys/types.h>

#include <csignal>

namespace zv::launcher::detail {

class ChildSignals {
 public:
  ChildSignals();
  ~ChildSignals();
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;

  // The child is `pid` from now on; a signal that came before it was known is passed on now.
  void Running(pid_t pid);
  // The signal passed on (SIGTERM, SIGHUP), or 0.
  int Caught() const;
  // In the forked child, before exec: the signals as the launcher found them. Only calls that a
  // forked copy of a process with threads may make.
  void RestoreInChild() const;

 private:
  struct sigaction oldInt_ = {};
  struct sigaction oldQuit_ = {};
  struct sigaction oldTerm_ = {};
  struct sigaction oldHup_ = {};
};

}  // namespace zv::launcher::detail

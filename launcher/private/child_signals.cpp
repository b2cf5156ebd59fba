/*
 * Swaps the process's signal handling for the life of one object, then puts it back. A handler
 * receives no object, so the child's pid and the caught signal sit at file scope, which allows one
 * ChildSignals at a time.
 */
#include "launcher/private/child_signals.h"

#include <signal.h>

namespace zv::launcher::detail {
namespace {

volatile sig_atomic_t runningChild = 0;
volatile sig_atomic_t signalForChild = 0;

void PassOn(int signal) {
  signalForChild = signal;
  if (runningChild > 0) ::kill(static_cast<pid_t>(runningChild), signal);
}

}  // namespace

ChildSignals::ChildSignals() {
  struct sigaction ignore = {};
  struct sigaction passOn = {};
  ignore.sa_handler = SIG_IGN;
  passOn.sa_handler = PassOn;
  runningChild = 0;
  signalForChild = 0;
  ::sigaction(SIGINT, &ignore, &oldInt_);
  ::sigaction(SIGQUIT, &ignore, &oldQuit_);
  ::sigaction(SIGTERM, &passOn, &oldTerm_);
  ::sigaction(SIGHUP, &passOn, &oldHup_);
}

ChildSignals::~ChildSignals() {
  // Cleared before the old handlers return, so a late signal is not sent to an ended child's pid.
  runningChild = 0;
  RestoreInChild();
}

void ChildSignals::Running(pid_t pid) {
  // Stored before the check, so a signal landing between the two is not lost.
  runningChild = pid;
  if (signalForChild != 0) ::kill(pid, signalForChild);  // it came before the child was known
}

int ChildSignals::Caught() const { return signalForChild; }

void ChildSignals::RestoreInChild() const {
  ::sigaction(SIGINT, &oldInt_, nullptr);
  ::sigaction(SIGQUIT, &oldQuit_, nullptr);
  ::sigaction(SIGTERM, &oldTerm_, nullptr);
  ::sigaction(SIGHUP, &oldHup_, nullptr);
}

}  // namespace zv::launcher::detail

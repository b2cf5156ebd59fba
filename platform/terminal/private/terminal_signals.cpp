/*
 * Turns asynchronous signals into flags that ordinary code polls. The handler sets one of three
 * flags and writes a byte to a pipe, so a poll on the read end wakes; the Take calls consume their
 * flag, while a stop stays pending until destruction. State is at file scope because a handler
 * receives no object, hence one instance at a time.
 */
#include "platform/terminal/private/terminal_signals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/terminal/private/terminal_setup.h"

namespace dos::terminal {
namespace {

volatile std::sig_atomic_t pendingStop = 0;
volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t continued = 0;
int wakeWrite = -1;
bool installed = false;

extern "C" void NoteSignal(int signal) {
  // The interrupted code may be about to read errno, which write can change.
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    suspendAsked = 1;
  } else if (signal == SIGCONT) {
    continued = 1;
  } else if (pendingStop == 0) {
    // The first stop wins: SIGTERM after SIGINT leaves 2, so the display's status stays 130.
    pendingStop = signal;
  }
  const char byte = 1;
  if (wakeWrite >= 0) {
    const ssize_t written = write(wakeWrite, &byte, 1);  // a full pipe is awake already
    (void)written;
  }
  errno = savedErrno;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (installed) throw DisplayError("the terminal is already in use by this program", kCannotStartStatus);
  int fds[2];
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and ClearWake's loop ends
  // once it is empty.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw DisplayError("cannot make the wake-up pipe for the terminal", kCannotStartStatus);
  wakeRead_ = fds[0];
  wakeWrite = fds[1];
  pendingStop = 0;
  suspendAsked = 0;
  continued = 0;
  installed = true;
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  for (std::size_t i = 0; i < std::size(kCaught); ++i) sigaction(kCaught[i], &action, &previous_[i]);
}

TerminalSignals::~TerminalSignals() {
  // Handlers go back before the pipe closes, so none of them writes to a closed or reused
  // descriptor.
  for (std::size_t i = 0; i < std::size(kCaught); ++i) sigaction(kCaught[i], &previous_[i], nullptr);
  const int writeEnd = wakeWrite;
  wakeWrite = -1;
  close(writeEnd);
  close(wakeRead_);
  pendingStop = 0;
  installed = false;
}

int TerminalSignals::Pending() const { return pendingStop; }

void TerminalSignals::Note(int signal) { NoteSignal(signal); }

int TerminalSignals::WakeFd() const { return wakeRead_; }

void TerminalSignals::ClearWake() {
  char bytes[64];
  while (read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
}

bool TerminalSignals::TakeSuspendAsked() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  return true;
}

bool TerminalSignals::TakeContinued() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

void TerminalSignals::StopJob() {
  struct sigaction noted = {};
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  // With NoteSignal still installed, the kill below would only set suspendAsked again.
  sigaction(SIGTSTP, &stop, &noted);
  kill(0, SIGTSTP);  // delivered before kill returns: the process stops here
  sigaction(SIGTSTP, &noted, nullptr);
  suspendAsked = 0;
  ClearWake();
  continued = 0;  // the display takes the terminal up again whatever the SIGCONT said
}

}  // namespace dos::terminal

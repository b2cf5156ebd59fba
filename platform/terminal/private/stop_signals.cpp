/*
 * Records the first stop signal in a global the handler can reach and writes a byte to a pipe, so
 * that a poll on its read end wakes. Nothing here reads that byte, so the pipe stays readable
 * until the object is destroyed.
 */
#include "platform/terminal/private/stop_signals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/terminal/private/terminal_setup.h"

namespace dos::terminal {
namespace {

volatile std::sig_atomic_t pendingSignal = 0;
int wakeWrite = -1;
bool installed = false;

extern "C" void NoteStop(int signal) {
  // write may change errno under the code that was interrupted, so it is put back at the end.
  const int savedErrno = errno;
  if (pendingSignal == 0) pendingSignal = signal;
  const char byte = 1;
  if (wakeWrite >= 0) {
    const ssize_t written = write(wakeWrite, &byte, 1);  // a full pipe is awake already
    (void)written;
  }
  errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals() {
  if (installed) throw DisplayError("the terminal is already in use by this program", kCannotStartStatus);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw DisplayError("cannot make the wake-up pipe for the terminal", kCannotStartStatus);
  wakeRead_ = fds[0];
  wakeWrite = fds[1];
  // The pipe and the cleared note must be in place before the first handler is installed below.
  pendingSignal = 0;
  installed = true;
  struct sigaction action = {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  for (std::size_t i = 0; i < std::size(kCaught); ++i) sigaction(kCaught[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kCaught); ++i) sigaction(kCaught[i], &previous_[i], nullptr);
  const int writeEnd = wakeWrite;
  // With the old handlers back, the descriptor is withdrawn before it is closed, so NoteStop never
  // writes to a closed one.
  wakeWrite = -1;
  close(writeEnd);
  close(wakeRead_);
  pendingSignal = 0;
  installed = false;
}

int StopSignals::Pending() const { return pendingSignal; }

void StopSignals::Note(int signal) { NoteStop(signal); }

int StopSignals::WakeFd() const { return wakeRead_; }

}  // namespace dos::terminal

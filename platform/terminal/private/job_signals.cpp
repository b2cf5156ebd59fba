/*
 * Turns SIGTSTP and SIGCONT into flags that ordinary code collects later. The handler sets a flag
 * and writes a byte to a pipe; the Take methods clear their flag and empty the pipe, and StopJob
 * performs the actual stop. Handler and object share file-level state, so a second object is
 * refused while one lives.
 */
#include "platform/terminal/private/job_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/display.h"
#include "platform/host.h"

namespace dos::terminal {
namespace {

volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t continued = 0;
int wakeWrite = -1;
bool installed = false;
constexpr int kCaught[] = {SIGTSTP, SIGCONT};
struct sigaction previous[std::size(kCaught)] = {};

extern "C" void NoteJobSignal(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  if (signal == SIGTSTP) suspendAsked = 1;
  if (signal == SIGCONT) continued = 1;
  const char byte = 1;
  if (wakeWrite >= 0) {
    const ssize_t written = write(wakeWrite, &byte, 1);  // a full pipe is awake already
    (void)written;
  }
  errno = savedErrno;
}

void Install(int signal, struct sigaction* was) {
  struct sigaction action = {};
  action.sa_handler = NoteJobSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  sigaction(signal, &action, was);
}

}  // namespace

JobSignals::JobSignals() {
  if (installed) throw DisplayError("the terminal is already in use by this program", kCannotStartStatus);
  int fds[2];
  // Non-blocking at both ends: the handler cannot hang on a full pipe, and Drain stops once the
  // pipe is empty.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw DisplayError("cannot make the wake-up pipe for the terminal", kCannotStartStatus);
  wakeRead_ = fds[0];
  wakeWrite = fds[1];
  suspendAsked = 0;
  continued = 0;
  installed = true;
  for (std::size_t i = 0; i < std::size(kCaught); ++i) Install(kCaught[i], &previous[i]);
}

JobSignals::~JobSignals() {
  // The handlers go back first, so that ours does not run once the pipe is closed.
  for (std::size_t i = 0; i < std::size(kCaught); ++i) sigaction(kCaught[i], &previous[i], nullptr);
  const int writeEnd = wakeWrite;
  wakeWrite = -1;
  close(writeEnd);
  close(wakeRead_);
  installed = false;
}

// Empties the pipe for both signals at once, so after a wake-up both flags need checking before
// the next poll.
void JobSignals::Drain() {
  char bytes[64];
  while (read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
}

bool JobSignals::TakeSuspendAsked() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  Drain();
  return true;
}

bool JobSignals::TakeContinued() {
  if (continued == 0) return false;
  continued = 0;
  Drain();
  return true;
}

void JobSignals::StopJob() {
  struct sigaction noted = {};
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  // With our own handler in place, the signal would merely set the flag again instead of stopping
  // the process.
  sigaction(SIGTSTP, &stop, &noted);
  kill(0, SIGTSTP);  // delivered before kill returns: the process stops here
  sigaction(SIGTSTP, &noted, nullptr);
  suspendAsked = 0;
  continued = 0;  // the display takes the terminal up again whatever the SIGCONT said
  Drain();
}

}  // namespace dos::terminal

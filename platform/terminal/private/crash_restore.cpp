#include "platform/terminal/private/crash_restore.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace dos::terminal {
namespace {

struct CrashText {
  int signal;
  const char* name;
  const char* what;
};
constexpr CrashText kCrashTexts[] = {
    {SIGSEGV, "SIGSEGV", "an invalid memory access"},
    {SIGABRT, "SIGABRT", "an abort"},
    {SIGBUS, "SIGBUS", "a bus error"},
    {SIGFPE, "SIGFPE", "an arithmetic fault"},
    {SIGILL, "SIGILL", "an illegal instruction"},
};
constexpr std::size_t kCaughtCount = std::size(kCrashTexts);

// All the handler touches, made before any crash: it may neither allocate nor format.
constexpr std::size_t kTextBytes = 512;
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the handler reads the reset's length");
struct Prepared {
  int fd = -1;
  termios mode{};
  char reset[kTextBytes] = {};
  std::atomic<std::size_t> resetLength = 0;  // 0 while the reset is rewritten
  char lines[kCaughtCount][kTextBytes] = {};
  std::size_t lineLengths[kCaughtCount] = {};
  struct sigaction previous[kCaughtCount] = {};
};
Prepared prepared;

std::size_t Copy(char (&to)[kTextBytes], const std::string& from) {
  const std::size_t length = std::min(from.size(), kTextBytes);
  std::memcpy(to, from.data(), length);
  return length;
}

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t wrote = write(fd, bytes, length);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
  }
}

extern "C" void RestoreOnCrash(int signal) {
  std::size_t i = 0;
  while (i < kCaughtCount && kCrashTexts[i].signal != signal) ++i;
  if (i == kCaughtCount) return;
  WriteAll(prepared.fd, prepared.reset, prepared.resetLength.load());
  tcsetattr(prepared.fd, TCSANOW, &prepared.mode);  // SIGTTOU is blocked: it works from the background too
  WriteAll(STDERR_FILENO, prepared.lines[i], prepared.lineLengths[i]);
  // The signal goes on where it was going (the default action, which makes the core); it is
  // blocked in here, so it arrives as soon as the handler returns, or the fault comes again.
  struct sigaction onward = prepared.previous[i];
  if (onward.sa_handler == SIG_IGN) onward.sa_handler = SIG_DFL;
  sigaction(signal, &onward, nullptr);
  raise(signal);
}

}  // namespace

CrashRestore::CrashRestore(int fd, const termios& mode, const std::string& reset) {
  prepared.fd = fd;
  prepared.mode = mode;
  UseReset(reset);
  const std::string program = program_invocation_short_name;
  for (std::size_t i = 0; i < kCaughtCount; ++i) {
    const CrashText& text = kCrashTexts[i];
    prepared.lineLengths[i] = Copy(prepared.lines[i], program + ": crashed (" + text.name + ", " + text.what +
                                                          "); the terminal was put back as it was\n");
  }
  struct sigaction action = {};
  action.sa_handler = RestoreOnCrash;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTTOU);
  action.sa_flags = 0;
  for (std::size_t i = 0; i < kCaughtCount; ++i) sigaction(kCrashTexts[i].signal, &action, &prepared.previous[i]);
}

void CrashRestore::UseReset(const std::string& reset) {
  prepared.resetLength = 0;
  prepared.resetLength = Copy(prepared.reset, reset);
}

CrashRestore::~CrashRestore() {
  for (std::size_t i = 0; i < kCaughtCount; ++i) sigaction(kCrashTexts[i].signal, &prepared.previous[i], nullptr);
}

}  // namespace dos::terminal

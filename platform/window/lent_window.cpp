#include "platform/window/lent_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/host.h"
#include "platform/keyboard/key_buffer.h"

namespace dos {
namespace {

// SIGINT and SIGTERM close the lent window as SDL makes them close a window of the program's
// own: the handler only wakes the wait, and the next Pump stops the run.
int signalPipe[2] = {-1, -1};
volatile sig_atomic_t stopSignalled = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
struct sigaction before[2];
bool handling[2] = {false, false};

void Signalled(int) {
  const int saved = errno;
  stopSignalled = 1;
  if (signalPipe[1] >= 0) [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], "!", 1);
  errno = saved;
}

void HandleStopSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
  stopSignalled = 0;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    // Only where nothing else has taken the signal, as SDL does.
    struct sigaction current {};
    ::sigaction(kStopSignals[i], nullptr, &current);
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction stop {};
    stop.sa_handler = Signalled;
    sigemptyset(&stop.sa_mask);
    handling[i] = ::sigaction(kStopSignals[i], &stop, &before[i]) == 0;
  }
}

void LeaveStopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (handling[i]) ::sigaction(kStopSignals[i], &before[i], nullptr);
    handling[i] = false;
  }
  for (int& end : signalPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

timespec TimeSpec(std::chrono::nanoseconds span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

// A wait for a key with nothing else due still wakes now and then; nothing depends on it.
constexpr std::chrono::hours kLongestWait{1};

}  // namespace

LentWindowDisplay::LentWindowDisplay(int channel, WindowKeys::Options keys,
                                     std::function<std::chrono::nanoseconds()> clock)
    : channel_(channel), keys_(std::move(keys)), clock_(std::move(clock)), start_(std::chrono::steady_clock::now()) {
  HandleStopSignals();
}

LentWindowDisplay::~LentWindowDisplay() {
  LeaveStopSignals();
  ::close(channel_);
}

std::chrono::nanoseconds LentWindowDisplay::Now() const {
  if (clock_) return clock_();
  return std::chrono::steady_clock::now() - start_;
}

void LentWindowDisplay::Present(const TextScreen& screen) {
  const bool same = &screen == screen_ && screen.Version() == sentVersion_ && !behind_;
  screen_ = &screen;
  if (same && sent_ && sentCursor_ == ScreenCursor{screen.Row(), screen.Col()}) return;
  SendScreen();
}

void LentWindowDisplay::SendScreen() {
  if (screen_ == nullptr || gone_) return;
  const std::string message = ScreenMessage(*screen_, sent_ ? &*sent_ : nullptr, sentCursor_);
  sentVersion_ = screen_->Version();
  if (message.empty()) {
    behind_ = false;
    return;
  }
  switch (SendMessage(channel_, message)) {
    case Sent::kDone:
      sent_ = CellsOf(*screen_);
      sentCursor_ = {screen_->Row(), screen_->Col()};
      behind_ = false;
      return;
    case Sent::kFull:
      behind_ = true;  // sent when the launcher has room, with what changed meanwhile
      return;
    case Sent::kGone:
      gone_ = true;
      return;
  }
}

bool LentWindowDisplay::Receive() {
  bool came = false;
  while (!gone_) {
    const std::optional<std::string> message = ReceiveMessage(channel_, gone_);
    if (!message) break;
    if (const std::optional<WindowInput> input = ReadInputMessage(*message)) {
      arrived_.push_back(*input);
      came = true;
    }
  }
  return came || gone_;
}

bool LentWindowDisplay::WaitForInput(std::chrono::nanoseconds timeout) {
  const std::chrono::nanoseconds deadline = Now() + timeout;
  for (;;) {
    const std::chrono::nanoseconds now = Now();
    std::chrono::nanoseconds wake = std::min(deadline, now + kLongestWait);
    // A held key's repeat is input too (a dialog waiting for a key acts on it), told once.
    if (keys_.RepeatDue(now, wake)) return true;
    if (now >= deadline) return false;
    // Once the launcher has gone, its end reads as ready for ever: told once, then not watched.
    pollfd watched[2] = {{gone_ ? -1 : channel_, static_cast<short>(POLLIN | (behind_ ? POLLOUT : 0)), 0},
                         {signalPipe[0], POLLIN, 0}};
    const timespec left = TimeSpec(std::max(wake - now, std::chrono::nanoseconds{0}));
    if (::ppoll(watched, 2, &left, nullptr) <= 0) continue;  // the time, or a signal: looked at again
    if (watched[1].revents != 0) {
      char drained[16];
      while (::read(signalPipe[0], drained, sizeof drained) > 0) {
      }
      return true;
    }
    if ((watched[0].revents & POLLOUT) != 0) SendScreen();
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && Receive()) {
      if (!gone_) return true;
      if (!goneTold_) {
        goneTold_ = true;
        return true;
      }
    }
  }
}

void LentWindowDisplay::Pump(KeyBuffer& keys) {
  Receive();
  std::vector<WindowInput> came;
  came.swap(arrived_);
  for (const WindowInput& input : came) keys_.Handle(input, keys, Now());
  if (stopSignalled != 0) {
    stopSignalled = 0;
    WindowInput close;
    close.kind = WindowInput::Kind::kClose;
    keys_.Handle(close, keys, Now());
  }
  // The window went with the launcher: nothing to play on.
  if (gone_) throw RunStopped{kInterruptedStatus};
  keys_.Repeat(keys, Now());
  if (behind_) SendScreen();
}

std::unique_ptr<Display> LentWindowFromEnvironment(WindowKeys::Options keys) {
  const char* named = std::getenv(kLentWindowVariable);
  if (named == nullptr || *named == '\0') return nullptr;
  const std::string text = named;
  ::unsetenv(kLentWindowVariable);
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(text.c_str(), &end, 10);
  struct stat status {};
  int type = 0;
  socklen_t typeBytes = sizeof type;
  const bool socket = errno == 0 && end != text.c_str() && *end == '\0' && fd > 2 && fd <= INT_MAX &&
                      ::fstat(static_cast<int>(fd), &status) == 0 && S_ISSOCK(status.st_mode) &&
                      ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &typeBytes) == 0 &&
                      type == SOCK_SEQPACKET;
  if (!socket) {
    throw DisplayError(std::string(kLentWindowVariable) + " is '" + ShownName(text) + "', which is not a window the launcher lent",
                       kCannotStartStatus);
  }
  ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);  // for this program only
  return std::make_unique<LentWindowDisplay>(static_cast<int>(fd), std::move(keys));
}

}  // namespace dos

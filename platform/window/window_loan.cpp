#include "platform/window/window_loan.h"

#include <SDL.h>
#include <sys/socket.h>

#include <optional>

#include "platform/window/window_channel.h"

namespace dos {
namespace {

// The event the reader thread wakes the window's wait with; it means nothing to the window.
Uint32 WakeEvent() {
  static const Uint32 type = [] {
    const Uint32 registered = SDL_RegisterEvents(1);
    return registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
  }();
  return type;
}

}  // namespace

WindowLoan::WindowLoan(WindowDisplay& window, int channel) : window_(window), channel_(channel) {
  WakeEvent();  // registered here, on the window's own thread
  window_.HandOver();
  reader_ = std::thread([this] { Read(); });
}

WindowLoan::~WindowLoan() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Left before the program closed its end (a fault): the reader stops, and so does the
    // program, its window gone.
    if (!ended_) ::shutdown(channel_, SHUT_RDWR);
  }
  reader_.join();
  window_.HandOver();
}

void WindowLoan::Read() {
  for (;;) {
    bool gone = false;
    std::optional<std::string> message = ReceiveMessage(channel_, gone, true);
    std::lock_guard<std::mutex> lock(mutex_);
    if (message) arrived_.push_back(std::move(*message));
    if (gone) ended_ = true;
    if ((message || gone) && !wakePosted_) {
      SDL_Event wake{};
      wake.type = WakeEvent();
      wakePosted_ = SDL_PushEvent(&wake) == 1;
    }
    if (gone) return;
  }
}

bool WindowLoan::ShowArrived() {
  std::vector<std::string> came;
  bool ended = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    came.swap(arrived_);
    ended = ended_;
    wakePosted_ = false;
  }
  bool drawn = false;
  for (const std::string& message : came) drawn = ApplyScreenMessage(message, shown_) || drawn;
  if (drawn) window_.Present(shown_);
  return !ended;
}

bool WindowLoan::Serve(std::chrono::nanoseconds timeout) {
  if (over_) return false;
  bool waiting = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting = !arrived_.empty() || ended_;
  }
  if (!waiting) window_.WaitForInput(timeout);
  window_.PumpInputs([this](const WindowInput& input) {
    // Input the program's end has no room for is dropped, as a full keyboard buffer drops it.
    if (!programGone_ && SendMessage(channel_, InputMessage(input)) == Sent::kGone) programGone_ = true;
  });
  over_ = !ShowArrived();
  return !over_;
}

void LendWindow(WindowDisplay& window, int channel) {
  constexpr std::chrono::hours kLongestServe{1};  // a wait with nothing due still wakes now and then
  WindowLoan loan(window, channel);
  while (loan.Serve(kLongestServe)) {
  }
}

std::function<void(int channel)> WindowLender(Display& display) {
  auto* window = dynamic_cast<WindowDisplay*>(&display);
  if (window == nullptr) return {};
  return [window](int channel) { LendWindow(*window, channel); };
}

}  // namespace dos

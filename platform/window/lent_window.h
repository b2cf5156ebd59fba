#pragma once
// The display of a program the launcher started in its own window: the window stays the
// launcher's (its place, size and full screen, Alt+Enter, F12, blinking) and this program's
// screen is shown there, while the window's input comes here and is made into keys as in a
// window of the program's own (WindowKeys: held keys once a frame, the gamepads by KeyUse, a
// lost keyboard pausing play). See window_channel.h for what goes over the socket.
//
// It never blocks on the window: a screen the launcher cannot take yet is sent when it can,
// with whatever changed meanwhile. When the launcher's end closes (the launcher has gone),
// the window has gone with it and the run stops as a closed window stops it; so do SIGINT
// and SIGTERM, as in a window of the program's own.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/window/window_channel.h"
#include "platform/window/window_keys.h"

namespace dos {

class LentWindowDisplay : public Display {
 public:
  // `channel`: this program's end of the socket, which the display owns from now on. `clock`:
  // time since the display opened (the held-key rule); the steady clock by default.
  LentWindowDisplay(int channel, WindowKeys::Options keys, std::function<std::chrono::nanoseconds()> clock = {});
  ~LentWindowDisplay() override;
  LentWindowDisplay(const LentWindowDisplay&) = delete;
  LentWindowDisplay& operator=(const LentWindowDisplay&) = delete;

  void Present(const TextScreen& screen) override;
  void Pump(KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override;
  void KeysFor(KeyUse use) override { keys_.KeysFor(use); }

 private:
  std::chrono::nanoseconds Now() const;
  // Takes in what the launcher sent, without waiting; true when anything (or its end) came.
  bool Receive();
  void SendScreen();

  int channel_;
  WindowKeys keys_;
  std::function<std::chrono::nanoseconds()> clock_;
  std::chrono::steady_clock::time_point start_;
  std::vector<WindowInput> arrived_;  // read, for the next Pump
  bool gone_ = false;                 // the launcher's end has closed
  bool goneTold_ = false;             // a wait was woken for it
  const TextScreen* screen_ = nullptr;  // the screen last presented
  std::uint64_t sentVersion_ = 0;
  std::optional<ScreenCells> sent_;  // what the window shows of it (nothing yet: all is sent)
  ScreenCursor sentCursor_;
  bool behind_ = false;  // the window has not been sent the last screen yet
};

// The display for ZORB_WINDOW_FD: the launcher's window lent to this program, or nothing when
// the variable is not set. The variable is taken out of the environment, so that a program
// started from here opens a display of its own. Throws DisplayError when it names no socket.
std::unique_ptr<Display> LentWindowFromEnvironment(WindowKeys::Options keys);

}  // namespace dos

#pragma once
// The launcher's side of a lent window (lent_window.h): while another program of the game
// runs, the launcher's window shows that program's screen and sends it the player's input,
// and goes on being the launcher's: one window from the launcher's start to its end, which
// keeps its place, its size and full screen, blinks, switches full screen (Alt+Enter, which
// holds up only the window, not the play) and saves F12's pictures.
//
// SDL waits on nothing but its own events, so a thread reads the program's screens from the
// socket and wakes the window's wait with an event of its own.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/screen/text_screen.h"
#include "platform/window/window_display.h"

namespace dos {

class WindowLoan {
 public:
  // Lends `window` over `channel`, the launcher's end of the socket (it stays the caller's).
  WindowLoan(WindowDisplay& window, int channel);
  // The window is the launcher's again; the screen presented next is drawn whole.
  ~WindowLoan();
  WindowLoan(const WindowLoan&) = delete;
  WindowLoan& operator=(const WindowLoan&) = delete;

  // Serves the window until something happened or `timeout` passed. False once the program
  // has closed its end and all it sent is shown.
  bool Serve(std::chrono::nanoseconds timeout);
  // The program's screen as the window shows it.
  const TextScreen& screen() const { return shown_; }

 private:
  void Read();  // the reader thread
  bool ShowArrived();  // false once the program's end has closed

  WindowDisplay& window_;
  int channel_;
  TextScreen shown_;
  bool over_ = false;
  bool programGone_ = false;  // sending to it failed: it has closed its end

  std::mutex mutex_;  // guards the three below
  std::vector<std::string> arrived_;
  bool ended_ = false;
  bool wakePosted_ = false;
  std::thread reader_;
};

// Serves `window` to the program at the other end of `channel` until it closes that end.
void LendWindow(WindowDisplay& window, int channel);

// LendWindow for `display` when it is a window; nothing for another display.
std::function<void(int channel)> WindowLender(Display& display);

}  // namespace dos

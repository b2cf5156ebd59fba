#pragma once
// The text screen in the page: the VGA picture (text_picture.h) drawn into the page's canvas,
// only the cells that changed put there, and the page's keys, touch pad and gamepads in INKEY$
// form with the window's held-key rule (held_keys.h). The page's script (shell.html) queues
// the key events; they are taken here.
#include <chrono>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/window/console_font.h"
#include "platform/window/held_keys.h"
#include "platform/window/picture_updates.h"
#include "platform/window/text_picture.h"

namespace dos {

// Time on the page's clock, less the time the tab was hidden (no time passes for the game then).
std::chrono::nanoseconds PageTime();

class WebDisplay : public Display {
 public:
  explicit WebDisplay(ConsoleFont font);

  void Present(const TextScreen& screen) override;
  void Pump(KeyBuffer& keys) override;
  // Sleeps in the browser's event loop (the page goes on meanwhile) until a key event or a held
  // key's repeat comes or `timeout` has passed; true when input came.
  bool WaitForInput(std::chrono::nanoseconds timeout) override;

  // Redraws blinking cells when the card's phase has changed.
  void Refresh();
  const TextScreen* shown() const { return screen_; }

 private:
  void UpdatePicture(bool force);

  ConsoleFont font_;
  TextPicture picture_;
  const TextScreen* screen_ = nullptr;
  PictureUpdates updates_;
  HeldKeys held_;
  std::optional<std::chrono::nanoseconds> repeatTold_;  // the held key's repeat a wait has told of
};

}  // namespace dos

#pragma once
// The text screen in the page: the VGA picture (text_picture.h) drawn into the page's canvas at
// the size the page gives it (in the screen's own pixels), stretched as the window stretches it
// (stretched_picture.h: sharp pixels, whole columns at whole factors), only the cells that
// changed put there, and the page's keys, touch pad and gamepads in INKEY$
// form with the window's held-key rule (held_keys.h). The page's script (shell.html) queues
// the key events; they are taken here. The page runs only while the game waits: every wait
// sleeps in the browser's event loop, and a game behind its clock still gives the loop back
// every few milliseconds when it shows the screen.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/vga/console_font.h"
#include "platform/vga/held_keys.h"
#include "platform/vga/picture_updates.h"
#include "platform/vga/stretched_picture.h"
#include "platform/vga/text_picture.h"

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
  void KeysFor(KeyUse use) override { keyUse_ = use; }
  // Below or beside the picture, where the page has room (shell.html).
  bool ShowAside(std::string_view cp437) override;
  // What the keys were last read for.
  KeyUse keyUse() const { return keyUse_; }
  // The player's keys of play, which a gamepad's buttons give in play (the defaults between runs).
  void UsePadBindings(const KeyBindings& bindings) { padBindings_ = bindings; }
  // The key a gamepad's button gives now (PadButtonKey), by its number in the browser's standard
  // mapping: its key-script name ("Space", "Enter", "A"), or "" for a button that does nothing.
  std::string PadKeyName(int standardButton) const;

  // Redraws blinking cells when the card's phase has changed, and everything when the page has
  // given the canvas another size.
  void Refresh();
  const TextScreen* shown() const { return screen_; }

 private:
  struct KeyEvent {
    int kind;
    int code;
    std::string name;
  };
  void UpdatePicture(bool force);
  // Takes up the size the page asks for the canvas (Module.zvCanvasSize) and draws it all.
  void FollowCanvasSize();
  // Puts the shown pixels of `area` on the canvas.
  void PutShown(const StretchedPicture::Rect& area);
  void Take(const KeyEvent& event, KeyBuffer& keys);
  void Yielded();

  ConsoleFont font_;
  TextPicture picture_;
  StretchedPicture shown_;
  std::vector<std::uint8_t> shownRgba_;  // the canvas's pixels as its ImageData takes them
  const TextScreen* screen_ = nullptr;
  PictureUpdates updates_;
  HeldKeys held_;
  std::optional<std::chrono::nanoseconds> repeatTold_;  // the held key's repeat a wait has told of
  std::vector<KeyEvent> told_;  // events a wait has told of, for the next Pump
  std::chrono::nanoseconds lastYield_{0};  // when the page last had its event loop
  KeyUse keyUse_ = KeyUse::Menus;
  KeyBindings padBindings_ = DefaultKeyBindings();
};

}  // namespace dos

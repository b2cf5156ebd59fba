#pragma once
// Gamepads in the window, through SDL's game-controller layer: each button and the left
// stick held like a key (HeldKeys), plugged in or out at any time, each giving the key
// PadButtonKey gives it (key_bindings.h).
//
// The window that has the pads opens them (Gamepads); what their buttons mean is read where
// the keys go (PadKeys), which is the program a lent window is lent to.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_use.h"
#include "platform/vga/held_keys.h"
#include "platform/window/window_input.h"

union SDL_Event;
struct _SDL_GameController;

namespace dos {

class KeyBuffer;

// The pads plugged in, opened so that SDL sends their buttons.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Opens a pad plugged in, closes one plugged out; true when `event` was only that.
  bool Handle(const SDL_Event& event);

 private:
  std::map<int, _SDL_GameController*> open_;  // by instance id
};

// The keys the pads' buttons and stick give.
class PadKeys {
 public:
  // `bindings`: the player's keys of play, which the buttons give in play.
  PadKeys(KeyUse keys, KeyBindings bindings) : keys_(keys), bindings_(std::move(bindings)) {}

  // True when `input` was a pad's (handled here).
  bool Handle(const WindowInput& input, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now);
  // The INKEY$ text of a button in this mapping, or nothing for a button that does nothing.
  std::optional<std::string> ButtonKey(int button) const;
  // From now on the buttons mean the keys of `use`; one held keeps the key it gave.
  void MapFor(KeyUse use) { keys_ = use; }

 private:
  // Held-key codes of the pads, clear of the keyboard's scan codes.
  static int Code(int pad, int control) { return 0x10000 + pad * 0x100 + control; }
  void Stick(int pad, int axis, int value, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now);
  void ReleasePad(int pad, KeyBuffer& keys, HeldKeys& held);

  KeyUse keys_;
  KeyBindings bindings_;
};

}  // namespace dos

#pragma once
// Gamepads in the window, through SDL's game-controller layer: each button and the left
// stick held like a key (HeldKeys), plugged in or out at any time, each giving the key
// PadButtonKey gives it (key_bindings.h).
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_use.h"
#include "platform/window/held_keys.h"

union SDL_Event;
struct _SDL_GameController;

namespace dos {

class KeyBuffer;

class Gamepads {
 public:
  // `bindings`: the player's keys of play, which the buttons give in play.
  Gamepads(KeyUse keys, KeyBindings bindings) : keys_(keys), bindings_(std::move(bindings)) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // True when `event` was the gamepads' (handled here).
  bool Handle(const SDL_Event& event, KeyBuffer& keys, HeldKeys& held, std::chrono::nanoseconds now);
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
  std::map<int, _SDL_GameController*> open_;  // by instance id
};

}  // namespace dos

#pragma once
// What the player does in the window that the program's keys are made of: a key going down or
// up, typed text, a gamepad's button or stick, the keyboard lost, the window closed or resized.
// Plain data, taken from SDL's events, so that a window lent to another program of the game
// hands it on over their socket as it is (lent_window.h) and both ends read it the same way
// (window_keys.h).
#include <array>
#include <cstdint>
#include <optional>

union SDL_Event;

namespace dos {

struct WindowInput {
  enum class Kind : std::uint8_t {
    kKeyDown,
    kKeyUp,
    kText,
    kFocusLost,
    kFocusGained,
    kResized,
    kClose,
    kPadDown,
    kPadUp,
    kPadStick,
    kPadGone,
  };
  static constexpr int kTextBytes = 32;  // SDL's typed text, NUL ended

  Kind kind = Kind::kFocusGained;
  // Keys: SDL's scan code (the key's place on the keyboard), its key code (what the layout
  // makes of it), the modifiers held and whether this is the keyboard's own repeat.
  std::int32_t scancode = 0;
  std::int32_t keycode = 0;
  std::uint16_t mod = 0;
  bool repeat = false;
  // Gamepads: the pad, its button or axis, and the axis's position.
  std::int32_t pad = 0;
  std::int32_t control = 0;
  std::int32_t value = 0;
  std::array<char, kTextBytes> text{};  // kText: UTF-8

  bool operator==(const WindowInput&) const = default;
};

// The input an SDL event brings, or nothing for one the keys have no use for (the pointer, a
// gamepad plugged in, the window shown).
std::optional<WindowInput> InputOf(const SDL_Event& event);

}  // namespace dos

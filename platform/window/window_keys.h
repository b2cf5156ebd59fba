#pragma once
// The window's input made into keys in INKEY$ form: named keys and typed text, held keys once
// a frame (HeldKeys), the gamepads' buttons (PadKeys), Ctrl+C and a closed window stopping the
// run, a lost keyboard letting go of every key. The same whether the window is the program's
// own (WindowDisplay) or lent to it by the launcher (LentWindowDisplay), so keys behave alike
// in both.
#include <chrono>
#include <optional>
#include <string>

#include "platform/keyboard/key_bindings.h"
#include "platform/keyboard/key_use.h"
#include "platform/vga/held_keys.h"
#include "platform/window/gamepad.h"
#include "platform/window/window_input.h"

namespace dos {

class KeyBuffer;

class WindowKeys {
 public:
  struct Options {
    // Closing the window gives this key instead of stopping the program.
    std::optional<std::string> closeKey;
    // Given when the window loses the keyboard, once the held keys are let go.
    std::optional<std::string> focusLostKey;
    // What the gamepads' buttons mean until the machine says what it reads keys for.
    KeyUse padKeys = KeyUse::Menus;
    // The player's keys of play (ZORB_KEYS), which the gamepads' buttons give in play.
    KeyBindings padBindings = DefaultKeyBindings();
  };
  explicit WindowKeys(Options options);

  // Puts what `input` gives into `keys`. Throws RunStopped for Ctrl+C and a closed window
  // (without a closeKey).
  void Handle(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now);
  // Held keys come again (once a frame).
  void Repeat(KeyBuffer& keys, std::chrono::nanoseconds now);
  // For a wait: a held key's repeat is input too, told once. True when one fell due by `now`;
  // otherwise `wake` is brought forward to the next one.
  bool RepeatDue(std::chrono::nanoseconds now, std::chrono::nanoseconds& wake);
  void KeysFor(KeyUse use) { pads_.MapFor(use); }
  // Every key counts as let go, and nothing is taken back: the keyboard was another
  // program's meanwhile.
  void Forget();

 private:
  void KeyDown(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now);
  void Text(const WindowInput& input, KeyBuffer& keys, std::chrono::nanoseconds now);

  Options options_;
  HeldKeys held_;
  PadKeys pads_;
  int textCode_;          // the key whose text SDL is about to send; a repeat's text, dropped; or none
  std::uint16_t textMod_ = 0;  // the modifiers it went down with
  std::chrono::nanoseconds repeatTold_{-1};  // the held-key repeat a wait was last woken for
};

// The letter of a key's place (SDL's scan codes A to Z, in the case Shift and Caps Lock make)
// when the layout types something there that is neither ASCII nor a Latin letter (Cyrillic,
// Greek): the game's letters still work on such a layout. Nothing otherwise: what was typed
// stands (an AZERTY comma, a German umlaut).
std::optional<char> LetterByPlace(int scancode, std::uint16_t mod, const char* typedUtf8);

}  // namespace dos

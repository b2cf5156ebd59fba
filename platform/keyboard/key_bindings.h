#pragma once
// The keys of play as the player binds them: each action on one or two keys, the game's own
// keys by default. The launcher keeps them and hands them to the runners in ZORB_KEYS, as
// "walk-left=Left walk-right=Right ... throw-left=A,Z"; a runner turns each bound key into the
// game's own key of that action before play reads it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_source.h"

namespace dos {

struct KeyAction {
  const char* id;     // its name in ZORB_KEYS
  const char* label;  // as the Controls screen shows it
  std::vector<std::string> defaults;  // INKEY$ texts; the first is the one play reads
};

inline constexpr std::size_t kKeyActionCount = 10;

const std::array<KeyAction, kKeyActionCount>& KeyActions();

using KeyBindings = std::array<std::vector<std::string>, kKeyActionCount>;  // one or two each

KeyBindings DefaultKeyBindings();
// "Left", "Space", "Esc", "A" ...; letters in upper case, as both cases act.
std::string KeyName(std::string_view inkey);
// The INKEY$ text of a key name in any letter case, or nothing for a key that cannot be bound.
std::optional<std::string> KeyOfName(std::string_view name);
std::string BindingsText(const KeyBindings& bindings);
// Throws std::invalid_argument with a clear word on a bad text or a key bound twice.
KeyBindings ParseBindings(std::string_view text);
// The action that already has `key`, other than `except`, if any.
std::optional<std::size_t> ActionOfKey(const KeyBindings& bindings, std::string_view key, std::size_t except);

// Keys as the player binds them, turned into the game's own keys on their way in.
class BoundKeySource : public KeySource {
 public:
  BoundKeySource(KeySource& inner, const KeyBindings& bindings);
  void Pump(KeyBuffer& keys) override;
  bool WaitForInput(std::chrono::nanoseconds timeout) override { return inner_.WaitForInput(timeout); }
  void KeysFor(KeyUse use) override { inner_.KeysFor(use); }

  // The game's key for a typed one: a bound key gives its action's key; others are as typed.
  const std::string& Translate(const std::string& typed) const;

 private:
  KeySource& inner_;
  std::vector<std::pair<std::string, std::string>> map_;  // typed key, the game's key
  KeyBuffer arrived_{64, 64};
};

// The bindings of ZORB_KEYS, or the defaults when it is unset; throws std::invalid_argument.
KeyBindings BindingsFromEnvironment();

// A gamepad's buttons, as the window (SDL's game controllers) and the page (the browser's
// standard mapping) both have them; the left stick counts as the d-pad.
enum class PadButton { kA, kB, kX, kY, kBack, kStart, kUp, kDown, kLeft, kRight };
// The key `button` gives while keys are read for `use`, or nothing for a button that does
// nothing then:
//   in play:  the d-pad walks and climbs, A jumps, X / Y / B throw left / up / right, Start
//             pauses, Back is the music key, each with the key the player bound first to that
//             action, which BoundKeySource turns back into the game's own
//   in menus: the d-pad moves, A and Start pick (Enter), B and Back go back (Esc)
std::optional<std::string> PadButtonKey(PadButton button, KeyUse use, const KeyBindings& bindings);

}  // namespace dos

#pragma once
// The names a key script gives the keys: Up, Down, Left, Right, Space, Enter, Esc and
// Backspace, read in any letter case; any other printable character stands for itself, as it
// is typed, and any other key is "0x" and its INKEY$ bytes in hex ("0x003b" is F1). zorbsim and
// the recordings read them, levelcheck, levelbot and the recordings write them, and the key
// bindings name their keys by them.
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// What a refusal of an unknown name lists.
inline constexpr char kKeyNames[] =
    "Up, Down, Left, Right, Space, Enter, Esc, or one character; Backspace, and 0x with a key's bytes in hex";

// The INKEY$ text of a name, or nothing for a name no key has.
std::optional<std::string> KeyFromName(std::string_view name);
// The name of an INKEY$ text, the other way round ("" for no key), with the named keys as
// written above.
std::string KeyScriptName(std::string_view key);

}  // namespace dos

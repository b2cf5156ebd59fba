#pragma once
// The names a key script gives the keys: Up, Down, Left, Right, Space, Enter, Esc and
// Backspace; any other printable character stands for itself, and any other key is "0x" and
// its INKEY$ bytes in hex ("0x003b" is F1). zorbsim and the recordings read them, levelcheck,
// levelbot and the recordings write them.
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// The INKEY$ text of a name, or nothing for a name no key has.
std::optional<std::string> KeyFromName(std::string_view name);
// The name of an INKEY$ text, the other way round ("" for no key).
std::string KeyScriptName(std::string_view key);

}  // namespace dos

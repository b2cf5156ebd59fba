#pragma once
// LINE INPUT "prompt"; on the text screen: the prompt and "? ", the typed text echoed,
// Backspace deletes, Esc clears the line, Enter returns it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

class Machine;

enum class EscapeKey { ClearsLine, Cancels };

// The typed text (CP437); std::nullopt only when Esc is pressed and `esc` is Cancels. The
// text stops at the screen's edge, or at `maxLength` characters. `changed` hears the text after
// each key that changed it (the launcher says it for a player who cannot see it).
std::optional<std::string> LineInput(Machine& machine, std::string_view prompt,
                                     EscapeKey esc = EscapeKey::ClearsLine, std::size_t maxLength = std::string::npos,
                                     const std::function<void(const std::string&)>& changed = {});

}  // namespace dos

#include "platform/keyboard/key_names.h"

#include <array>

#include "platform/keyboard/key_buffer.h"

namespace dos {
namespace {

struct NamedKey {
  std::string_view name;
  const std::string& key;
};

const std::array<NamedKey, 7>& NamedKeys() {
  static const std::array<NamedKey, 7> keys = {{{"Up", kKeyUp},
                                                {"Down", kKeyDown},
                                                {"Left", kKeyLeft},
                                                {"Right", kKeyRight},
                                                {"Space", kKeySpace},
                                                {"Enter", kKeyEnter},
                                                {"Esc", kKeyEsc}}};
  return keys;
}

bool Printable(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; }

}  // namespace

std::optional<std::string> KeyFromName(std::string_view name) {
  for (const NamedKey& named : NamedKeys()) {
    if (named.name == name) return named.key;
  }
  if (name.size() == 1 && Printable(name[0])) return std::string(name);
  return std::nullopt;
}

std::string KeyScriptName(std::string_view key) {
  for (const NamedKey& named : NamedKeys()) {
    if (named.key == key) return std::string(named.name);
  }
  return std::string(key);
}

}  // namespace dos

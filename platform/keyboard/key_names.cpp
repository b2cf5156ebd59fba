/*
 * Translates between INKEY$ key texts and the words that stand for them in scripts, in both
 * directions. Both directions walk one table of eight named keys first, then try a single
 * printable character, then fall back to hex bytes, so they agree on which form a key takes. A
 * name written for any non-empty key therefore reads back as that same key.
 */
#include "platform/keyboard/key_names.h"

#include <array>

#include "platform/keyboard/key_buffer.h"
#include "platform/text/ascii_upper.h"

namespace dos {
namespace {

struct NamedKey {
  std::string_view name;
  const std::string& key;
};

const std::array<NamedKey, 8>& NamedKeys() {
  static const std::array<NamedKey, 8> keys = {{{"Up", kKeyUp},
                                                {"Down", kKeyDown},
                                                {"Left", kKeyLeft},
                                                {"Right", kKeyRight},
                                                {"Space", kKeySpace},
                                                {"Enter", kKeyEnter},
                                                {"Esc", kKeyEsc},
                                                {"Backspace", kKeyBackspace}}};
  return keys;
}

constexpr std::string_view kHexPrefix = "0x";

// Space is left out, so it can only be written by its name or in hex. Without the unsigned casts,
// bytes from 0x80 up would compare as negative where char is signed.
bool Printable(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The named keys are tried before single characters and hex, and an unknown name gives
// std::nullopt rather than an empty key.
std::optional<std::string> KeyFromName(std::string_view name) {
  for (const NamedKey& named : NamedKeys()) {
    if (SameLetters(named.name, name)) return named.key;
  }
  if (name.size() == 1 && Printable(name[0])) return std::string(name);
  // At least one whole byte must follow the prefix: "0x" alone and an odd number of digits are
  // refused, which also keeps name[i + 1] inside the name below.
  if (name.size() > kHexPrefix.size() && SameLetters(name.substr(0, kHexPrefix.size()), kHexPrefix) &&
      (name.size() - kHexPrefix.size()) % 2 == 0) {
    std::string bytes;
    for (std::size_t i = kHexPrefix.size(); i < name.size(); i += 2) {
      const int high = HexDigit(name[i]);
      const int low = HexDigit(name[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      // For "0x003b" the first pair gives 0 and the second 3 * 16 + 11 = 59, which is ';', so the
      // result equals kKeyF1.
      bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
  }
  return std::nullopt;
}

std::string KeyScriptName(std::string_view key) {
  if (key.empty()) return "";
  for (const NamedKey& named : NamedKeys()) {
    if (named.key == key) return std::string(named.name);
  }
  if (key.size() == 1 && Printable(key[0])) return std::string(key);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string word(kHexPrefix);
  for (char c : key) {
    // A negative char would stay negative after the shift and index before the start of kHex.
    const auto byte = static_cast<unsigned char>(c);
    word += kHex[byte >> 4];
    word += kHex[byte & 15];
  }
  return word;
}

}  // namespace dos

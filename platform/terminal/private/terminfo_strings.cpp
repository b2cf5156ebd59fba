#include "platform/terminal/private/terminfo_strings.h"

#include <cctype>

#include <curses.h>
#include <term.h>

namespace dos::terminal {
namespace {

// The length of a padding specification at the start of `text` ("$<" digits, an optional
// tenth, "*" and "/" in either order, ">"), 0 when it is none.
std::size_t PaddingLength(std::string_view text) {
  if (text.substr(0, 2) != "$<") return 0;
  std::size_t at = 2;
  const std::size_t digitsFrom = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  }
  if (at == digitsFrom) return 0;
  while (at < text.size() && (text[at] == '*' || text[at] == '/')) ++at;
  return at < text.size() && text[at] == '>' ? at + 1 : 0;
}

}  // namespace

std::string WithoutPadding(std::string_view sequence) {
  std::string kept;
  kept.reserve(sequence.size());
  for (std::size_t at = 0; at < sequence.size();) {
    if (const std::size_t padding = PaddingLength(sequence.substr(at)); padding > 0) {
      at += padding;
    } else {
      kept += sequence[at++];
    }
  }
  return kept;
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives (char*)-1 for a name that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return WithoutPadding(value);
}

std::string WithParameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled != nullptr ? WithoutPadding(filled) : std::string{};
}

std::string WithParameters(const std::string& capability, int first, int second, int third, int fourth) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second, third, fourth);
  return filled != nullptr ? WithoutPadding(filled) : std::string{};
}

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

}  // namespace dos::terminal

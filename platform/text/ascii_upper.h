#pragma once
// Upper case for the letters a to z alone: DOS names, PLAY commands, typed answers and the
// game's letter keys. (Settings.CFG's UCASE$ adds the code page's own letters on top.)
#include <string>
#include <string_view>

namespace dos {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

}  // namespace dos

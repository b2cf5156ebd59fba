/*
 * Compares, matches and checks DOS names byte by byte, folding only ASCII letters, and converts
 * names to and from the host's UTF-8. MatchesPattern splits the name and the pattern at their last
 * dots and hands each half to Glob. Nothing here keeps state or touches the disk.
 */
#include "platform/dos/dos_name.h"

#include "platform/screen/cp437.h"
#include "platform/text/ascii_upper.h"

namespace dos {
namespace {

// Glob of one name part, without regard to case.
bool Glob(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(text[t]))) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      // The last star takes one more character and the rest of the pattern is tried again. For
      // "001LEV" against "*lev", starT moves 0, 1, 2, 3 before "LEV" fits.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over after the text fails: "A?" does not match "A".
  return p == pattern.size();
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

std::string UpperName(std::string_view name) {
  return AsciiUpper(name);
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t patternDot = pattern.rfind('.');
  if (patternDot == std::string_view::npos) return Glob(name, pattern);
  std::size_t nameDot = name.rfind('.');
  std::string_view base = nameDot == std::string_view::npos ? name : name.substr(0, nameDot);
  // Without a dot the extension is empty, which "*" still matches, so "*.*" takes "README".
  std::string_view ext = nameDot == std::string_view::npos ? std::string_view{} : name.substr(nameDot + 1);
  return Glob(base, pattern.substr(0, patternDot)) && Glob(ext, pattern.substr(patternDot + 1));
}

bool IsCreatableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, CP437 letters from 0x80 up are negative and would count as control
    // characters without the cast.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string HostName(std::string_view dosName) { return Cp437ToUtf8(dosName); }
std::string DosName(std::string_view hostName) { return Utf8ToCp437(hostName); }

}  // namespace dos

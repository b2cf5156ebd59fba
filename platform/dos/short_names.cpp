#include "platform/dos/short_names.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/dos_name.h"

namespace dos {
namespace {

constexpr std::size_t kBaseChars = 8;
constexpr std::size_t kExtensionChars = 3;
constexpr std::string_view kNotInShortNames = " \"*+,/:;<=>?[\\]|";

bool ShortPart(std::string_view part, std::size_t maxChars) {
  if (part.size() > maxChars) return false;
  for (char c : part) {
    if (static_cast<unsigned char>(c) < 0x20 || kNotInShortNames.find(c) != std::string_view::npos) return false;
  }
  return true;
}

// The letters a long-name part keeps in its alias: no blanks or dots, odd characters as "_".
std::string AliasLetters(std::string_view part) {
  std::string out;
  for (char c : part) {
    if (c == ' ' || c == '.') continue;
    out += (static_cast<unsigned char>(c) < 0x20 || kNotInShortNames.find(c) != std::string_view::npos) ? '_' : c;
  }
  return UpperName(out);
}

}  // namespace

bool IsShortName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return ShortPart(name, kBaseChars);
  if (dot == 0 || name.find('.', dot + 1) != std::string_view::npos) return false;
  std::string_view ext = name.substr(dot + 1);
  return !ext.empty() && ShortPart(name.substr(0, dot), kBaseChars) && ShortPart(ext, kExtensionChars);
}

std::map<std::string, std::string> ShortNameAliases(const std::vector<std::string>& names) {
  std::vector<std::string> longNames;
  // Every name in upper case, and each alias once given: an alias is never one of them.
  std::unordered_set<std::string> taken;
  taken.reserve(names.size() * 2);
  for (const std::string& name : names) {
    taken.insert(UpperName(name));
    if (!IsShortName(name)) longNames.push_back(name);
  }
  std::sort(longNames.begin(), longNames.end());
  // The aliases "PREFIX~N.EXT" for one prefix, extension and count of digits are tried in
  // number order by every name that shares them: the next number still worth trying is kept
  // per such group, so each taken alias is stepped over once, not once per name.
  std::unordered_map<std::string, int> nextNumber;
  std::map<std::string, std::string> aliases;
  for (const std::string& name : longNames) {
    std::size_t lastDot = name.rfind('.');
    bool hasExt = lastDot != std::string::npos && lastDot != 0;
    std::string stem = AliasLetters(hasExt ? std::string_view(name).substr(0, lastDot) : std::string_view(name));
    std::string ext = hasExt ? AliasLetters(std::string_view(name).substr(lastDot + 1)).substr(0, kExtensionChars) : "";
    if (stem.empty()) stem = "_";
    for (int n = 1;;) {
      std::string number = "~" + std::to_string(n);
      std::string prefix = stem.substr(0, kBaseChars - number.size());
      std::string group = prefix;
      group += '\0';
      group += ext;
      group += static_cast<char>('0' + number.size());
      int& next = nextNumber[group];
      if (next > n) {
        n = next;  // the numbers below are all taken; the count of digits may change
        continue;
      }
      std::string alias = prefix + number;
      if (!ext.empty()) alias += "." + ext;
      next = ++n;
      if (taken.insert(alias).second) {
        aliases[name] = std::move(alias);
        break;
      }
    }
  }
  return aliases;
}

}  // namespace dos

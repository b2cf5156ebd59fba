/*
 * Builds CamelCase test names from a phrase, dropping every character but ASCII letters and
 * digits.
 */
#include "tests/support/case_name.h"

namespace zv::test {

std::string NameFromWords(std::string_view words) {
  std::string name;
  bool startOfWord = true;
  for (char c : words) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      startOfWord = true;
      continue;
    }
    // A digit uses up the word start too, so "2nd" stays "2nd".
    name += startOfWord && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    startOfWord = false;
  }
  return name;
}

}  // namespace zv::test

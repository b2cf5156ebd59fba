/*
 * Converts between numbers and their text forms. Parsing reports no error: it stops at the first
 * character that does not fit and returns the value gathered so far.
 */
#include "engine/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace zv {

double NumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'h' || text[i + 1] == 'H')) {
    double value = 0;
    for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      // The character is already lower case and digits sort before letters, so one comparison
      // tells them apart: "&h1F" gives 1, then 1 * 16 + 15 = 31.
      value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return value;
  }
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    // Each further digit weighs a tenth of the one before: "-2.5" gives 2 + 5 * 0.1, negated at
    // the end.
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
    }
  }
  return sign * value;
}

std::string NumberText(long value) {
  std::string digits = std::to_string(std::labs(value));
  return (value < 0 ? "-" : " ") + digits + " ";
}

long RoundToWhole(double value) { return std::lrint(value); }

}  // namespace zv

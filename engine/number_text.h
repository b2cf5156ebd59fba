#pragma once
// Numbers as the game's files and screens write them.
#include <string>
#include <string_view>

namespace zv {

// VAL: leading blanks, tabs and line feeds skipped; "&h"/"&H" and hex digits; otherwise an
// optional sign, digits and an optional fraction, up to the first character that cannot go on.
// No number at all gives 0.
double NumberValue(std::string_view text);

// The number form of the screen and of written files: a sign position (blank or "-"), the
// digits, one trailing blank. 5 -> " 5 ", -1 -> "-1 ".
std::string NumberText(long value);

// CINT: to the nearest whole number, halves to even.
long RoundToWhole(double value);

}  // namespace zv

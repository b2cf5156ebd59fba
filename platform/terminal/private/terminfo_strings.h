#pragma once
// The terminal's own sequences, read from terminfo once curses has set the terminal up, ready
// to be written as they are: a delay the description asks for ("$<5>" after a move on a VT100)
// is for curses' tputs to spend on a slow line, and written as it stands it would show as text.
#include <string>
#include <string_view>

namespace dos::terminal {

// `sequence` without its padding specifications ("$<5>", "$<2*>", "$<200/>").
std::string WithoutPadding(std::string_view sequence);

// The string capability `name` without padding; empty when the terminal has none.
std::string Capability(const char* name);

// `capability` with its parameters filled in, without padding; empty when it is empty.
std::string WithParameters(const std::string& capability, int first, int second = 0);
std::string WithParameters(const std::string& capability, int first, int second, int third, int fourth);

// Whether the terminal has the boolean capability `name`.
bool HasFlag(const char* name);

}  // namespace dos::terminal

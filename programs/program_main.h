#pragma once
// The main() every program of the game shares: the real machine set up (display, sound,
// clock), the program run, and every way out handled: the display given back first, then a
// one-line report on stderr for a data file that cannot be used.
#include <string>
#include <string_view>

namespace zv {

// `run` gets the command-line argument text and returns the exit status.
int ProgramMain(const char* programName, int argc, char** argv, int (*run)(std::string_view commandLine));

// The argument text as DOS hands it over: the arguments joined by blanks.
std::string CommandLineText(int argc, char** argv);

}  // namespace zv

#pragma once
// zorb's command line: none to play (or --window); --help, --version and --stage-drive answer
// and end.
#include <optional>

namespace zv::launcher {

// The exit status when the command line ends the program before it starts, else nothing.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace zv::launcher

#pragma once
// zorb's command line, read as the tools read theirs (startup/argument_reader.h): none to play;
// --edit [FILE] for Make Levels; --export-pack NAME FILE and --import-pack FILE do their work
// and end; -h, --help and --version answer and end; a wrong one is refused with status 2.
#include <filesystem>
#include <optional>

namespace zv::launcher {

// What the launcher is started for.
struct LaunchRequest {
  bool edit = false;                               // Make Levels, not the menus
  std::optional<std::filesystem::path> editFile;   // one level file
};

// The exit status when the command line ends the program before the display opens (an
// answer, a wrong line, a pack sent or taken in), else nothing, with `request` filled in.
std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request);

}  // namespace zv::launcher

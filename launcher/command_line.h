#pragma once
// zorb's command line: none to play; --edit [FILE] for Make Levels; --export-pack NAME FILE and
// --import-pack FILE do their work and end; --help and --version answer and end.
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

#pragma once
// zorb's command line, read as the tools read theirs (startup/argument_reader.h): none to play
// (--window: in the window); --edit [FILE] for Make Levels; --watch DEMO straight into the demo
// viewer; --world N a new game from world N; --export-pack NAME FILE and --import-pack FILE do
// their work in the game's drive and end; --stage-drive, -h, --help and --version answer and
// end; a wrong one is refused with status 2.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zv::launcher {

// What the launcher is started for.
struct LaunchRequest {
  bool edit = false;                              // Make Levels, not the menus
  std::optional<std::filesystem::path> editFile;  // one level file
  std::optional<std::filesystem::path> watch;     // a demo file to watch
  std::optional<std::string> watchLink;           // a link's DATA to watch (the page's #watch=)
  std::optional<int> world;                       // a new game starting at this world
  // A pack sent or taken in: run once the game's drive is there (an installed game's is
  // staged first), its status the program's.
  std::function<int()> command;
};

// The exit status when the command line ends the program before the display opens (an
// answer, a wrong line, a drive staged), else nothing, with `request` filled in.
std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request);

}  // namespace zv::launcher

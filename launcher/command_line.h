#pragma once
// zorb's command line: none to play; --watch DEMO straight into the demo viewer; --world N a
// new game from world N; --help and --version answer and end.
#include <filesystem>
#include <optional>
#include <string>

namespace zv::launcher {

// What the launcher is asked to do first, before its menu.
struct LaunchRequest {
  std::optional<std::filesystem::path> watch;  // a demo file to watch
  std::optional<std::string> watchLink;        // a link's DATA to watch (the page's #watch=)
  std::optional<int> world;                    // a new game starting at this world
};

// The exit status when the command line ends the program before it starts (an answer, or a
// refusal with the usage), else nothing and `request` filled in.
std::optional<int> AnswerCommandLine(int argc, char** argv, LaunchRequest& request);

}  // namespace zv::launcher

#pragma once
// Starting one of the game's programs and waiting for it, as DOS would: the same folder, the
// same terminal; what it reports on stderr is kept for the launcher to show.
#include <filesystem>
#include <string>
#include <vector>

namespace zv::launcher {

struct ChildResult {
  bool started = false;
  int exitStatus = 0;  // 128 + the signal when it was killed
  std::string report;  // what it wrote on stderr, or why it could not be started
  std::string windowState;  // how it left its window (ZORB_WINDOW), when it had one
  bool ok() const { return started && exitStatus == 0; }
};

// The program `name` of the game folder `dir`, or the one beside this launcher.
std::filesystem::path FindProgram(const std::filesystem::path& dir, const std::string& name);

// What a child gets besides its arguments.
struct ChildSetup {
  // Changes to the environment it inherits: "NAME=VALUE" sets NAME, a bare "NAME" removes it.
  std::vector<std::string> environment;
  // No terminal for it: its input and output are /dev/null (a checker run behind the menus).
  bool detached = false;
};

// Runs it in `dir` with `args` and waits for it to end.
ChildResult RunProgram(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& args,
                       const ChildSetup& setup = {});

}  // namespace zv::launcher

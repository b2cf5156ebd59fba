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

// Runs it in `dir` with `args` and waits for it to end.
ChildResult RunProgram(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& args);

}  // namespace zv::launcher

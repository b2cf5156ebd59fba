#pragma once
// A program of the game started as a child process: its arguments, its environment (the
// launcher's with changes) and its descriptors made ready before the fork, so that the forked
// copy only puts them in place and execs.
#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace zv::launcher::detail {

class ChildSignals;

struct SpawnRequest {
  std::filesystem::path program;
  std::vector<std::string> args;  // after the program's own name
  // Changes to the launcher's environment: "NAME=VALUE" sets NAME, a bare "NAME" removes it.
  std::vector<std::string> environment;
  std::filesystem::path dir;     // it starts there
  int stderrFd = -1;             // its stderr, when not the launcher's
  int stdinAndStdoutFd = -1;     // its stdin and stdout (/dev/null behind the menus), when not the terminal
  std::vector<int> inherited;    // descriptors it keeps across exec (its environment names them)
  bool ownProcessGroup = false;  // a group of its own: the terminal's Ctrl+C is not its
  // Sent to it when the launcher dies outright (kill -9), where Linux can; a child whose
  // launcher went before that took hold ends at once with `orphanStatus`.
  int deathSignal = SIGHUP;
  int orphanStatus = 128 + SIGHUP;
  const ChildSignals* signals = nullptr;  // the launcher's, given back to the child before exec
};

// The launcher's environment with `changes` applied.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes);

// Forks and execs; the child's pid, or -1 with errno when there is no child. A child that
// cannot exec ends with status 127.
pid_t Spawn(const SpawnRequest& request);

}  // namespace zv::launcher::detail

#include "launcher/private/spawn.h"

#include <fcntl.h>
#include <signal.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include "launcher/private/child_signals.h"

namespace zv::launcher::detail {

std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(entries, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

pid_t Spawn(const SpawnRequest& request) {
  // Everything the child needs is made here: between fork and exec a copy of a process with
  // threads may not allocate.
  const std::string programPath = request.program.string();
  const std::string dirPath = request.dir.string();
  std::vector<std::string> argv = {programPath};
  argv.insert(argv.end(), request.args.begin(), request.args.end());
  std::vector<char*> cargv;
  cargv.reserve(argv.size() + 1);
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  std::vector<std::string> envp = ChangedEnvironment(request.environment);
  std::vector<char*> cenvp;
  cenvp.reserve(envp.size() + 1);
  for (std::string& entry : envp) cenvp.push_back(entry.data());
  cenvp.push_back(nullptr);

  const pid_t launcher = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) {
    if (pid > 0 && request.ownProcessGroup) ::setpgid(pid, pid);  // as the child does: whichever comes first
    return pid;
  }
  if (request.ownProcessGroup) ::setpgid(0, 0);
  if (request.signals != nullptr) request.signals->RestoreInChild();
#ifdef __linux__
  ::prctl(PR_SET_PDEATHSIG, request.deathSignal);
#endif
  if (::getppid() != launcher) ::_exit(request.orphanStatus);
  if (request.stderrFd >= 0) ::dup2(request.stderrFd, STDERR_FILENO);
  if (request.stdinAndStdoutFd >= 0) {
    ::dup2(request.stdinAndStdoutFd, STDIN_FILENO);
    ::dup2(request.stdinAndStdoutFd, STDOUT_FILENO);
  }
  // The child's environment names these: they must stay open across exec, or the number could
  // be another file's by the time the child uses it.
  for (int fd : request.inherited) {
    if (::fcntl(fd, F_SETFD, 0) != 0) ::_exit(127);
  }
  if (::chdir(dirPath.c_str()) != 0) ::_exit(127);
  ::execve(programPath.c_str(), cargv.data(), cenvp.data());
  ::_exit(127);
}

}  // namespace zv::launcher::detail

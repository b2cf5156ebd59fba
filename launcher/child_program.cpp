#include "launcher/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/machine.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

bool Runnable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

}  // namespace

fs::path FindProgram(const fs::path& dir, const std::string& name) {
  if (Runnable(dir / name)) return dir / name;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && Runnable(self.parent_path() / name)) return self.parent_path() / name;
  return {};
}

ChildResult ChildProcessRunner::Run(const std::string& name, const std::vector<std::string>& args) {
  return RunProgram(dos::M().folder.dir(), name, args);
}

ChildResult RunProgram(const fs::path& dir, const std::string& name, const std::vector<std::string>& args) {
  ChildResult result;
  const fs::path program = FindProgram(dir, name);
  if (program.empty()) {
    result.report = "the program \"" + name + "\" is not in the game folder";
    return result;
  }
  // The child's stderr goes to a file of its own, so its report survives the screen.
  char reportPath[] = "/tmp/zorb-report-XXXXXX";
  const int reportFd = ::mkstemp(reportPath);
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);

  // While the child has the terminal, Ctrl+C is the child's business, not the launcher's.
  struct sigaction ignore {}, oldInt {}, oldQuit {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  const pid_t pid = ::fork();
  if (pid < 0) {
    result.report = std::string("cannot start ") + name + ": " + std::strerror(errno);
    if (reportFd >= 0) ::close(reportFd), ::unlink(reportPath);
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
  }
  if (pid == 0) {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    if (reportFd >= 0) ::dup2(reportFd, STDERR_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execv(program.c_str(), cargv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  result.started = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (reportFd >= 0) {
    std::ifstream in(reportPath);
    std::stringstream text;
    text << in.rdbuf();
    result.report = text.str();
    ::close(reportFd);
    ::unlink(reportPath);
  }
  while (!result.report.empty() && (result.report.back() == '\n' || result.report.back() == '\r')) result.report.pop_back();
  if (result.exitStatus == 127 && result.report.empty()) result.report = "the program \"" + name + "\" could not be run";
  return result;
}

}  // namespace zv::launcher

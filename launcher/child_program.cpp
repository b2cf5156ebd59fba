#include "launcher/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/files/own_temporary.h"
#include "platform/machine.h"
#include "programs/version.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReportFilePrefix = "zorb-report";

// A file in the temporary folder (TMPDIR) for a child's stderr; -1 when there is none.
int MakeReportFile(std::string& path) {
  try {
    return dos::MakeOwnFile(dos::TemporaryFolder(), kReportFilePrefix, path);
  } catch (const dos::FileError&) {
    return -1;
  }
}

// What a child wrote on stderr, without its last line ends; the file goes.
std::string TakeReport(int reportFd, const std::string& reportPath) {
  if (reportFd < 0) return "";
  std::ifstream in(reportPath);
  std::stringstream text;
  text << in.rdbuf();
  ::close(reportFd);
  ::unlink(reportPath.c_str());
  std::string report = text.str();
  while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) report.pop_back();
  return report;
}

ChildResult Ended(int status, std::string report, const std::string& name) {
  ChildResult result;
  result.started = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.report = std::move(report);
  if (result.exitStatus == 127 && result.report.empty()) result.report = "the program \"" + name + "\" could not be run";
  return result;
}

bool Runnable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

// The launcher's environment with `changes` applied, made before the fork: the child only
// execs, and setenv is no business of a forked copy.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(entries, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

}  // namespace

fs::path FindProgram(const fs::path& dir, const std::string& name) {
  if (Runnable(dir / name)) return dir / name;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && Runnable(self.parent_path() / name)) return self.parent_path() / name;
  return {};
}

ChildResult ChildProcessRunner::Run(const std::string& name, const std::vector<std::string>& args,
                                   const ChildSetup& setup) {
  return RunProgram(setup.dir.empty() ? dos::M().folder.dir() : setup.dir, name, args, setup);
}

ChildProcessRunner::ChildProcessRunner() {
  // The reports of a launcher that was killed while its program ran.
  try {
    dos::RemoveLeftBehind(dos::TemporaryFolder(), kReportFilePrefix);
  } catch (const dos::FileError&) {
  }
}

bool ChildProcessRunner::Has(const std::string& name) const { return !FindProgram(dos::M().folder.dir(), name).empty(); }

std::string ChildProcessRunner::Identity(const std::string& name) const {
  const fs::path program = FindProgram(dos::M().folder.dir(), name);
  struct stat info {};
  if (program.empty() || ::stat(program.c_str(), &info) != 0) return "";
  return std::string(kGameVersion) + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

namespace {

// A signal meant to end the launcher (SIGTERM, SIGHUP) while a child runs is passed on to the
// child, which ends as it would by its own; the launcher then ends with the child's status,
// as after Ctrl+C. Without it the child would be left running on the terminal.
volatile sig_atomic_t runningChild = 0;
volatile sig_atomic_t signalForChild = 0;

void PassOn(int signal) {
  signalForChild = signal;
  if (runningChild > 0) ::kill(static_cast<pid_t>(runningChild), signal);
}

}  // namespace

ChildResult RunProgram(const fs::path& dir, const std::string& name, const std::vector<std::string>& args,
                       const ChildSetup& setup) {
  ChildResult result;
  const fs::path program = FindProgram(dir, name);
  if (program.empty()) {
    result.report = "the program \"" + name + "\" is not in the game folder";
    return result;
  }
  // The child's stderr goes to a file of its own, so its report survives the screen.
  std::string reportPath;
  const int reportFd = MakeReportFile(reportPath);
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  cargv.reserve(argv.size() + 1);
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  const int nullFd = setup.detached ? ::open("/dev/null", O_RDWR | O_CLOEXEC) : -1;

  // A window the child opens tells through this pipe how the player left it.
  int windowPipe[2] = {-1, -1};
  if (::pipe2(windowPipe, O_CLOEXEC) != 0) windowPipe[0] = windowPipe[1] = -1;
  auto closePipe = [&] {
    for (int& fd : windowPipe) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  };
  // A window lent to it: a socket pair of their own, which nothing else can reach.
  int lentWindow[2] = {-1, -1};
  if (setup.lendDisplay && ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, lentWindow) != 0) {
    lentWindow[0] = lentWindow[1] = -1;
  }
  auto closeLentWindow = [&] {
    for (int& fd : lentWindow) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  };
  std::vector<std::string> changes = setup.environment;
  changes.push_back(windowPipe[1] >= 0 ? "ZORB_WINDOW_REPORT_FD=" + std::to_string(windowPipe[1]) : "ZORB_WINDOW_REPORT_FD");
  changes.push_back(lentWindow[1] >= 0 ? "ZORB_WINDOW_FD=" + std::to_string(lentWindow[1]) : "ZORB_WINDOW_FD");
  std::vector<std::string> envp = ChildEnvironment(changes);
  std::vector<char*> cenvp;
  cenvp.reserve(envp.size() + 1);
  for (std::string& entry : envp) cenvp.push_back(entry.data());
  cenvp.push_back(nullptr);

  // While the child has the terminal, Ctrl+C is the child's business, not the launcher's.
  struct sigaction ignore {}, oldInt {}, oldQuit {}, passOn {}, oldTerm {}, oldHup {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  passOn.sa_handler = PassOn;
  runningChild = 0;
  signalForChild = 0;
  ::sigaction(SIGTERM, &passOn, &oldTerm);
  ::sigaction(SIGHUP, &passOn, &oldHup);
  auto restoreSignals = [&] {
    runningChild = 0;
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGHUP, &oldHup, nullptr);
  };
  const pid_t launcher = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    result.report = std::string("cannot start ") + name + ": " + std::strerror(errno);
    if (reportFd >= 0) ::close(reportFd), ::unlink(reportPath.c_str());
    if (nullFd >= 0) ::close(nullFd);
    closePipe();
    closeLentWindow();
    restoreSignals();
    if (signalForChild != 0) ::raise(signalForChild);  // nothing ran: the launcher's own handling
    return result;
  }
  if (pid == 0) {
    restoreSignals();
    // A launcher killed outright (kill -9) cannot end its child: the child is sent SIGHUP, as
    // for a terminal hung up, and ends giving the terminal back instead of playing on over the
    // shell. A launcher gone before that was asked for is seen as a new parent. (The page has
    // no child processes, nor prctl.)
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
#endif
    if (::getppid() != launcher) ::_exit(128 + SIGHUP);
    if (reportFd >= 0) ::dup2(reportFd, STDERR_FILENO);
    if (nullFd >= 0) ::dup2(nullFd, STDIN_FILENO), ::dup2(nullFd, STDOUT_FILENO);
    // The child's environment names the pipe's end: it must stay open across exec, or the
    // number could be another file's by the time the window writes to it.
    if (windowPipe[1] >= 0 && ::fcntl(windowPipe[1], F_SETFD, 0) != 0) ::_exit(127);
    if (lentWindow[1] >= 0 && ::fcntl(lentWindow[1], F_SETFD, 0) != 0) ::_exit(127);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execve(program.c_str(), cargv.data(), cenvp.data());
    ::_exit(127);
  }
  runningChild = pid;
  if (signalForChild != 0) ::kill(pid, signalForChild);  // it came before the child was known
  if (nullFd >= 0) ::close(nullFd);
  if (windowPipe[1] >= 0) ::close(windowPipe[1]), windowPipe[1] = -1;
  // The window is served until the child closes its end (it ends, or puts its display away).
  std::exception_ptr lendingFault;
  if (lentWindow[0] >= 0) {
    ::close(lentWindow[1]);
    lentWindow[1] = -1;
    try {
      setup.lendDisplay(lentWindow[0]);
    } catch (...) {
      lendingFault = std::current_exception();  // the child is waited for all the same
    }
    closeLentWindow();
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The child has ended: what it wrote is all there is (a grandchild could hold the pipe, so
  // it is read without waiting).
  if (windowPipe[0] >= 0) {
    ::fcntl(windowPipe[0], F_SETFL, O_NONBLOCK);
    char buffer[256];
    for (ssize_t got; (got = ::read(windowPipe[0], buffer, sizeof buffer)) > 0;) result.windowState.append(buffer, static_cast<std::size_t>(got));
    const std::size_t end = result.windowState.find('\n');
    if (end != std::string::npos) result.windowState.resize(end);
  }
  closePipe();
  restoreSignals();
  result.started = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The launcher was told to end, whatever the child made of it.
  if (signalForChild != 0) result.exitStatus = 128 + signalForChild;
  result.report = TakeReport(reportFd, reportPath);
  if (result.exitStatus == 127 && result.report.empty()) result.report = "the program \"" + name + "\" could not be run";
  if (lendingFault) std::rethrow_exception(lendingFault);
  return result;
}

namespace {

// A program that has already run to its end (the page's way of starting one).
class EndedProgram : public RunningProgram {
 public:
  explicit EndedProgram(ChildResult result) : result_(std::move(result)) {}
  std::optional<ChildResult> Poll() override { return result_; }
  void Stop() override {}

 private:
  ChildResult result_;
};

class ChildProcess : public RunningProgram {
 public:
  ChildProcess(pid_t pid, int reportFd, std::string reportPath, std::string name)
      : pid_(pid), reportFd_(reportFd), reportPath_(std::move(reportPath)), name_(std::move(name)) {}
  ~ChildProcess() override {
    Stop();
    if (reportFd_ >= 0) TakeReport(reportFd_, reportPath_);
  }
  std::optional<ChildResult> Poll() override {
    if (ended_) return ended_;
    int status = 0;
    pid_t got = 0;
    while ((got = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (got != pid_) return std::nullopt;
    ended_ = Ended(status, TakeReport(reportFd_, reportPath_), name_);
    reportFd_ = -1;
    return ended_;
  }
  void Stop() override {
    if (ended_) return;
    ::kill(-pid_, SIGKILL);  // it and whatever it started: its process group
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = Ended(status, TakeReport(reportFd_, reportPath_), name_);
    reportFd_ = -1;
  }

 private:
  pid_t pid_;
  int reportFd_;
  std::string reportPath_;
  std::string name_;
  std::optional<ChildResult> ended_;
};

}  // namespace

std::unique_ptr<RunningProgram> ProgramRunner::Start(const std::string& name, const std::vector<std::string>& args,
                                                     const ChildSetup& setup) {
  ChildSetup detached = setup;
  detached.detached = true;
  return std::make_unique<EndedProgram>(Run(name, args, detached));
}

std::unique_ptr<RunningProgram> ChildProcessRunner::Start(const std::string& name, const std::vector<std::string>& args,
                                                          const ChildSetup& setup) {
  return StartProgram(setup.dir.empty() ? dos::M().folder.dir() : setup.dir, name, args, setup);
}

std::unique_ptr<RunningProgram> StartProgram(const fs::path& dir, const std::string& name,
                                             const std::vector<std::string>& args, const ChildSetup& setup) {
  const fs::path program = FindProgram(dir, name);
  if (program.empty()) {
    ChildResult result;
    result.report = "the program \"" + name + "\" is not in the game folder";
    return std::make_unique<EndedProgram>(result);
  }
  std::string reportPath;
  const int reportFd = MakeReportFile(reportPath);
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  std::vector<std::string> changes = setup.environment;
  changes.push_back("ZORB_WINDOW_REPORT_FD");  // no window: it has no terminal either
  std::vector<std::string> envp = ChildEnvironment(changes);
  std::vector<char*> cenvp;
  for (std::string& entry : envp) cenvp.push_back(entry.data());
  cenvp.push_back(nullptr);
  const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t launcher = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != launcher) ::_exit(127);  // the launcher went before that took hold
#endif
    if (reportFd >= 0) ::dup2(reportFd, STDERR_FILENO);
    if (nullFd >= 0) ::dup2(nullFd, STDIN_FILENO), ::dup2(nullFd, STDOUT_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execve(program.c_str(), cargv.data(), cenvp.data());
    ::_exit(127);
  }
  if (nullFd >= 0) ::close(nullFd);
  if (pid < 0) {
    ChildResult result;
    result.report = std::string("cannot start ") + name + ": " + std::strerror(errno);
    TakeReport(reportFd, reportPath);
    return std::make_unique<EndedProgram>(result);
  }
  ::setpgid(pid, pid);  // as the child does: whichever comes first
  return std::make_unique<ChildProcess>(pid, reportFd, reportPath, name);
}

}  // namespace zv::launcher

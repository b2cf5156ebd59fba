/*
 * Starts the game's other programs and turns the way they end into a ChildResult. RunProgram
 * blocks: it sets up the report, the window pipe and the lent window, spawns, serves the window,
 * waits and collects. StartProgram returns at once with a handle to poll or stop. Both go through
 * FindProgram and RequestFor, and a program that is not found or cannot be spawned comes back as a
 * result with the reason in its report.
 */
#include "launcher/child_program.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include "launcher/private/child_report.h"
#include "launcher/private/child_signals.h"
#include "launcher/private/spawn.h"
#include "platform/environment/variables.h"
#include "platform/files/own_temporary.h"
#include "platform/files/unique_fd.h"
#include "platform/machine.h"
#include "startup/version.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;
using detail::ChildReport;

std::string NotInTheGameFolder(const std::string& name) {
  return "the program \"" + name + "\" is not in the game folder";
}

int ExitStatusOf(int waitStatus) {
  // A death by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

ChildResult Ended(int exitStatus, std::string report, const std::string& name) {
  ChildResult result;
  result.started = true;
  result.exitStatus = exitStatus;
  result.report = std::move(report);
  // 127 is the shell's status for a command that could not be run. Words the child left itself are
  // kept.
  if (result.exitStatus == 127 && result.report.empty())
    result.report = "the program \"" + name + "\" could not be run";
  return result;
}

int WaitFor(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait; without the retry, status would stay 0 and read as a normal
  // exit.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Directories can pass the X_OK test too, hence the second check.
bool Runnable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

// The launcher's window lent to a child: a socket pair of their own, which nothing else can reach.
struct LentWindowSocket {
  dos::UniqueFd launcherEnd, childEnd;
  explicit LentWindowSocket(bool wanted) {
    int ends[2] = {-1, -1};
    // Without a socket pair both ends stay unset, and RunProgram goes on without lending the
    // window. SOCK_SEQPACKET keeps message boundaries.
    if (!wanted || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
    launcherEnd.Reset(ends[0]);
    childEnd.Reset(ends[1]);
  }
};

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
  ChildProcess(pid_t pid, ChildReport report, std::string name)
      : pid_(pid), report_(std::move(report)), name_(std::move(name)) {}
  // Dropping the handle kills a program that is still running and reaps it, so no zombie is left.
  ~ChildProcess() override { Stop(); }
  std::optional<ChildResult> Poll() override {
    // Once reaped, the pid may belong to another process, so the kept result is returned and the
    // pid is not used again.
    if (ended_) return ended_;
    int status = 0;
    pid_t got = 0;
    while ((got = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // 0 means the child is still running; an error is also reported as not ended yet.
    if (got != pid_) return std::nullopt;
    ended_ = Ended(ExitStatusOf(status), report_.Take(), name_);
    return ended_;
  }
  void Stop() override {
    if (ended_) return;
    ::kill(-pid_, SIGKILL);  // it and whatever it started: its process group
    // The wait blocks until the killed child is reaped. If it had already ended by itself, its own
    // status is what is kept.
    ended_ = Ended(ExitStatusOf(WaitFor(pid_)), report_.Take(), name_);
  }

 private:
  pid_t pid_;
  ChildReport report_;
  std::string name_;
  std::optional<ChildResult> ended_;
};

}  // namespace

// In a list of environment changes, "NAME=value" sets a variable and a bare "NAME" removes it.
std::string SetVariable(const char* name, const std::string& value) { return std::string(name) + "=" + value; }
std::string RemoveVariable(const char* name) { return name; }

namespace {

// `name` of `dir` (or beside the launcher) with `args`, and the start's own environment; no
// program when it is not found.
detail::SpawnRequest RequestFor(const fs::path& dir, const std::string& name, const std::vector<std::string>& args,
                                const ChildSetup& setup) {
  detail::SpawnRequest request;
  request.program = FindProgram(dir, name);
  request.args = args;
  request.environment = setup.environment;
  request.dir = dir;
  return request;
}

}  // namespace

fs::path FindProgram(const fs::path& dir, const std::string& name) {
  if (Runnable(dir / name)) return dir / name;
  // On Linux this link names the running executable, so programs beside the launcher are found
  // whatever the current folder is.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && Runnable(self.parent_path() / name)) return self.parent_path() / name;
  // An empty path means not found; callers test for it with empty().
  return {};
}

ChildResult RunProgram(const fs::path& dir, const std::string& name, const std::vector<std::string>& args,
                       const ChildSetup& setup) {
  ChildResult result;
  detail::SpawnRequest request = RequestFor(dir, name, args, setup);
  if (request.program.empty()) {
    result.report = NotInTheGameFolder(name);
    return result;
  }
  ChildReport report = ChildReport::Make();
  const dos::UniqueFd nullFd(setup.detached ? ::open("/dev/null", O_RDWR | O_CLOEXEC) : -1);
  detail::WindowReportPipe windowReport;  // a window it opens tells through it how it was left
  LentWindowSocket lentWindow(static_cast<bool>(setup.lendDisplay));
  request.stderrFd = report.fd();
  request.stdinAndStdoutFd = nullFd.get();
  for (const auto& [variable, fd] : {std::pair{dos::kWindowReportVariable, windowReport.childEnd()},
                                     std::pair{dos::kLentWindowVariable, lentWindow.childEnd.get()}}) {
    // With no descriptor the variable is removed, so the child cannot take up a stale number from
    // the launcher's own environment.
    request.environment.push_back(fd >= 0 ? SetVariable(variable, std::to_string(fd)) : RemoveVariable(variable));
    if (fd >= 0) request.inherited.push_back(fd);
  }

  int exitStatus = 0;
  int caught = 0;  // a signal meant for the launcher, passed on
  std::string windowState;
  std::exception_ptr lendingFault;
  bool started = false;
  {
    // Set up before the spawn, so a signal that comes before the pid is known can be noted as
    // well. The block ends before the raise further down.
    detail::ChildSignals signals;
    request.signals = &signals;
    const pid_t pid = detail::Spawn(request);
    started = pid >= 0;
    if (!started) {
      result.report = std::string("cannot start ") + name + ": " + std::strerror(errno);
    } else {
      signals.Running(pid);
      // The launcher's copy of the child's end must go, or reading the pipe would never come to
      // its end.
      windowReport.CloseChildEnd();
      // The window is served until the child closes its end (it ends, or puts its display away).
      if (lentWindow.launcherEnd.valid()) {
        // The same holds here: while the launcher keeps a copy open, it cannot see the child close
        // its end.
        lentWindow.childEnd.Reset();
        try {
          setup.lendDisplay(lentWindow.launcherEnd.get());
        } catch (...) {
          lendingFault = std::current_exception();  // the child is waited for all the same
        }
        // Closed before the wait, so that a child still using the window after a fault finds the
        // connection gone.
        lentWindow.launcherEnd.Reset();
      }
      exitStatus = ExitStatusOf(WaitFor(pid));
      windowState = windowReport.Read();
    }
    // A caught signal outranks the child's own status: SIGTERM, 15, gives 143 even if the child
    // exited with 0.
    caught = signals.Caught();
  }
  if (!started) {
    if (caught != 0) ::raise(caught);  // nothing ran: the launcher's own handling
    return result;
  }
  // The launcher was told to end, whatever the child made of it.
  result = Ended(caught != 0 ? 128 + caught : exitStatus, report.Take(), name);
  result.windowState = std::move(windowState);
  // Thrown only now, with the child reaped and its report taken; the caller then gets the
  // exception and no result.
  if (lendingFault) std::rethrow_exception(lendingFault);
  return result;
}

std::unique_ptr<RunningProgram> StartProgram(const fs::path& dir, const std::string& name,
                                             const std::vector<std::string>& args, const ChildSetup& setup) {
  detail::SpawnRequest request = RequestFor(dir, name, args, setup);
  if (request.program.empty()) {
    ChildResult result;
    result.report = NotInTheGameFolder(name);
    return std::make_unique<EndedProgram>(result);
  }
  ChildReport report = ChildReport::Make();
  // Opened whatever setup.detached says; setup.lendDisplay is not used on this path either.
  const dos::UniqueFd nullFd(::open("/dev/null", O_RDWR | O_CLOEXEC));
  request.stderrFd = report.fd();
  request.stdinAndStdoutFd = nullFd.get();
  request.environment.push_back(RemoveVariable(dos::kWindowReportVariable));  // no window: it has no terminal either
  // Stop kills the group by the negated pid, which works only if the child leads a group of its
  // own.
  request.ownProcessGroup = true;
  request.deathSignal = SIGKILL;
  request.orphanStatus = 127;
  const pid_t pid = detail::Spawn(request);
  if (pid < 0) {
    ChildResult result;
    result.report = std::string("cannot start ") + name + ": " + std::strerror(errno);
    return std::make_unique<EndedProgram>(result);
  }
  return std::make_unique<ChildProcess>(pid, std::move(report), name);
}

// The default runs the program to its end inside this call, so the first Poll already has the
// result. The setup is copied to force detached on.
std::unique_ptr<RunningProgram> ProgramRunner::Start(const std::string& name, const std::vector<std::string>& args,
                                                     const ChildSetup& setup) {
  ChildSetup detached = setup;
  detached.detached = true;
  return std::make_unique<EndedProgram>(Run(name, args, detached));
}

ChildProcessRunner::ChildProcessRunner() {
  // The reports of a launcher that was killed while its program ran.
  try {
    dos::RemoveLeftBehind(dos::TemporaryFolder(), detail::kReportFilePrefix);
  } catch (const dos::FileError&) {
  }
}

ChildResult ChildProcessRunner::Run(const std::string& name, const std::vector<std::string>& args,
                                    const ChildSetup& setup) {
  // An empty setup.dir stands for the game folder.
  return RunProgram(setup.dir.empty() ? dos::M().folder.dir() : setup.dir, name, args, setup);
}

std::unique_ptr<RunningProgram> ChildProcessRunner::Start(const std::string& name, const std::vector<std::string>& args,
                                                          const ChildSetup& setup) {
  return StartProgram(setup.dir.empty() ? dos::M().folder.dir() : setup.dir, name, args, setup);
}

bool ChildProcessRunner::Has(const std::string& name) const {
  return !FindProgram(dos::M().folder.dir(), name).empty();
}

// Version, size and modification time in one string, which changes when the file is replaced by
// one of another size or time. Empty if the program is not found or cannot be examined.
std::string ChildProcessRunner::Identity(const std::string& name) const {
  const fs::path program = FindProgram(dos::M().folder.dir(), name);
  struct stat info {};
  if (program.empty() || ::stat(program.c_str(), &info) != 0) return "";
  return std::string(kGameVersion) + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace zv::launcher

/*
 * Starts a program in a child process whose terminal is the test's pty, and follows it until it
 * ends. Until is the centre: it feeds arriving output to the emulator, asks the caller's condition
 * and collects the child's status, so Shows and Status only move on while Until runs. Stderr goes
 * through a pipe of its own and never mixes with the screen.
 */
#include "tests/terminal/program_on_pty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace zv::test {

ProgramOnPty::ProgramOnPty(PtyTerminal& pty, const std::string& program, const std::filesystem::path& dir,
                           const ProgramStart& start)
    : pty_(pty) {
  std::vector<std::string> words = {program.find('/') != std::string::npos ? program
                                                                           : std::string(ZV_BUILD_DIR "/programs/") + program};
  words.insert(words.end(), start.args.begin(), start.args.end());
  // These pointers lead into the strings of `words`, which must not change before execve.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"TERM=xterm-256color", "ZORB_DISPLAY=terminal", "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                                  "SDL_AUDIODRIVER=dummy"};
  for (const std::string& setting : start.env) {
    // The name keeps its "=", so that "TERM=" replaces TERM but not a longer name such as
    // TERMINFO.
    const std::string name = setting.substr(0, setting.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
    env.push_back(setting);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int errPipe[2];
  // Both ends close themselves at exec; the copy that dup2 makes as descriptor 2 does not inherit
  // the flag and stays open.
  if (::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  // setsid comes first, because only a session leader can take a controlling terminal.
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(pty.ProgramFd(), TIOCSCTTY, 0);
    ::dup2(pty.ProgramFd(), 0);
    ::dup2(pty.ProgramFd(), 1);
    ::dup2(errPipe[1], 2);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // The removal follows chdir, so the program starts inside a folder that no longer exists.
    // rmdir takes only an empty one.
    if (start.removeDir && ::rmdir(dir.c_str()) != 0) ::_exit(126);
    if (start.inChild) start.inChild();
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  // Non-blocking, so that Stderr can return while the program still runs.
  err_ = errPipe[0];
  ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

ProgramOnPty::~ProgramOnPty() {
  // Once the status is collected the pid may belong to another process, so it is neither killed
  // nor awaited.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(err_);
}

bool ProgramOnPty::Until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    pty_.TakeArrived(20);
    if (done()) return true;
    int status = 0;
    if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    if (status_) {
      // The program may have written just before it ended: take that last output and ask the
      // condition once more.
      pty_.TakeArrived(0);
      return done();
    }
  }
  return false;
}

bool ProgramOnPty::Shows(const std::string& text) const {
  for (int row = 1; row <= pty_.Rows(); ++row) {
    if (pty_.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

int ProgramOnPty::Status() const {
  // A program killed by SIGKILL (9) gives 137.
  if (!status_) return -1;
  return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

bool ProgramOnPty::Ended() {
  return Until([&] { return status_.has_value(); });
}

// Reading uses the bytes up: a second call returns only what has come since the first.
std::string ProgramOnPty::Stderr() const {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(err_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

}  // namespace zv::test

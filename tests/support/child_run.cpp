/*
 * Forks, prepares the child's surroundings and then replaces it with the program, while the parent
 * keeps the process id and the name of the file that takes stderr. Wait collects the child's end
 * once and remembers it, and the destructor goes by that to know whether there is still something
 * to kill. Errors reads the file as it stands, so call it after Wait for the whole text.
 */
#include "tests/support/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zv::test {

Child::Child(const std::filesystem::path& program, const std::vector<std::string>& args, const std::filesystem::path& dir,
             const std::vector<std::string>& environment) {
  static std::atomic<int> counter{0};
  errors_ = std::filesystem::temp_directory_path() /
            ("zv-child-errors-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = ::fork();
  if (pid_ != 0) return;
  for (const std::string& change : environment) {
    const std::size_t is = change.find('=');
    if (is == std::string::npos) {
      ::unsetenv(change.c_str());
    } else {
      ::setenv(change.substr(0, is).c_str(), change.c_str() + is + 1, 1);
    }
  }
  const int in = ::open("/dev/null", O_RDONLY);
  const int err = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // 126 marks a failed preparation, 127 a failed exec. _exit skips the exit handlers and stream
  // buffers copied from the test program.
  if (in < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
  ::setsid();  // no terminal of the test's
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  std::vector<char*> cargv;
  for (std::string& arg : argv) cargv.push_back(arg.data());
  cargv.push_back(nullptr);
  ::execv(cargv[0], cargv.data());
  ::_exit(127);
}

Child::~Child() {
  // Once collected, the process id may pass to another process, so only an uncollected child is
  // killed.
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  std::error_code ec;
  std::filesystem::remove(errors_, ec);
}

void Child::Signal(int signal) const { ::kill(pid_, signal); }

int Child::Wait() {
  if (status_ >= 0) return status_;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return status_;
}

std::string Child::Errors() const {
  std::ifstream in(errors_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildEnd RunChild(const std::filesystem::path& program, const std::vector<std::string>& args, const std::filesystem::path& dir,
                  const std::vector<std::string>& environment) {
  Child child(program, args, dir, environment);
  const int status = child.Wait();
  return {status, child.Errors()};
}

bool HoldsControlBytes(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned byte matters: where char is signed, UTF-8 bytes would be negative and count as
    // below 0x20.
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace zv::test

#pragma once
// A program of the build run as a child, the way a player's shell runs it: no terminal (its
// input is /dev/null), its stderr kept, its environment changed as asked.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zv::test {

class Child {
 public:
  // Starts `program` with `args` in `dir`; `environment` holds "NAME=VALUE" to set and "NAME"
  // to remove.
  Child(const std::filesystem::path& program, const std::vector<std::string>& args,
        const std::filesystem::path& dir = std::filesystem::current_path(),
        const std::vector<std::string>& environment = {});
  ~Child();  // a child still running is killed
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int signal) const;
  // Its exit status (128 + the signal that killed it) once it has ended.
  int Wait();
  std::string Errors() const;  // what it wrote on stderr

 private:
  pid_t pid_ = -1;
  std::filesystem::path errors_;
  int status_ = -1;
};

struct ChildEnd {
  int status;
  std::string errors;
};

// Runs it to its end.
ChildEnd RunChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& dir = std::filesystem::current_path(),
                  const std::vector<std::string>& environment = {});

// Whether `text` could drive a terminal: a control byte other than a line end in it.
bool HoldsControlBytes(const std::string& text);

}  // namespace zv::test

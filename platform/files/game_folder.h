#pragma once
// Files in the current directory, as the runners see them: by plain name, exact spelling
// first, then without regard to letter case. A name that tries to reach another folder or
// drive is refused.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dos {

// A data file that cannot be had: names the file and the fault.
struct FileError : std::runtime_error {
  FileError(std::string fileName, std::string fault)
      : std::runtime_error(fileName + ": " + fault), file(std::move(fileName)), what_fault(std::move(fault)) {}
  std::string file;
  std::string what_fault;
};

// Told of every whole file read or written through a GameFolder (a recording keeps them).
class FolderWatcher {
 public:
  virtual ~FolderWatcher() = default;
  virtual void Read(std::string_view name, std::string_view bytes) = 0;
  virtual void Wrote(std::string_view name, std::string_view bytes) = 0;
};

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path dir = std::filesystem::current_path()) : dir_(std::move(dir)) {}

  // The whole file as bytes; FileError when it is missing, unreadable or not a plain name.
  std::string Read(std::string_view name) const;
  // Writes the file whole or not at all: a new file beside it, then renamed over it.
  void Write(std::string_view name, std::string_view bytes) const;
  // The path a name stands for (an existing file of that name in any letter case, or the
  // name as given); FileError for a name with a path separator or a drive in it.
  std::filesystem::path Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  const std::filesystem::path& dir() const { return dir_; }
  void Watch(FolderWatcher* watcher) { watcher_ = watcher; }

 private:
  std::filesystem::path dir_;
  FolderWatcher* watcher_ = nullptr;
};

// True for a name that stays in its folder: no separator, no drive, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace dos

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

// No data file of the game comes near this size; of a larger one the rest is never read, so a
// huge file (a sparse one of gigabytes) costs no more memory than this.
inline constexpr std::size_t kDataFileReadLimit = std::size_t{1} << 20;

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path dir = std::filesystem::current_path()) : dir_(std::move(dir)) {}

  // The whole file as bytes; FileError when it is missing, unreadable, not a plain name, not
  // a regular file (a FIFO or a device is never waited on) or larger than kDataFileReadLimit.
  std::string Read(std::string_view name) const;
  // The first `limit` bytes at most, the rest never read; `more` says whether there is more.
  std::string ReadStart(std::string_view name, std::size_t limit, bool& more) const;
  // Writes the file whole or not at all (WriteWholeFile in whole_file.h).
  void Write(std::string_view name, std::string_view bytes) const;
  // The path a name stands for (an existing file of that name in any letter case, or the
  // name as given); FileError for a name with a path separator or a drive in it.
  std::filesystem::path Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// True for a name that stays in its folder: no separator, no drive, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace dos

#pragma once
// Files in the current directory, as the runners see them: by plain name, exact spelling
// first, then without regard to letter case. A name that tries to reach another folder or
// drive is refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/data_error.h"

namespace dos {

// A name, or any text taken from a file, as a message shows it: a control byte (a NUL, an ESC
// that a terminal would obey) as \xNN, so the message always names something and never
// drives the terminal. Every text a message quotes from a file goes through it.
std::string ShownName(std::string_view name);

// A data file that cannot be had: names the file and the fault.
struct FileError : DataError {
  FileError(std::string fileName, const std::string& whatIsWrong)
      : DataError(ShownName(fileName) + ": " + whatIsWrong), file(std::move(fileName)), fault(whatIsWrong) {}
  std::string file;   // the name as given, bytes and all
  std::string fault;  // what is wrong with it, without the name (a report that names the file its own way)
};

// How a reader takes a link in a file's place (regular_file.h).
enum class FinalLink {
  Followed,  // a path someone gave, or a data file: a link is followed, to a regular file only
  Refused,   // a file the program keeps itself in its own folder: a link there is not opened
};

// No data file of the game comes near this size; of a larger one the rest is never read, so a
// huge file (a sparse one of gigabytes) costs no more memory than this.
inline constexpr std::size_t kDataFileReadLimit = std::size_t{1} << 20;

// Told of every whole file read or written through a GameFolder (a recording keeps them).
class FolderWatcher {
 public:
  virtual ~FolderWatcher() = default;
  virtual void Read(std::string_view name, std::string_view bytes) = 0;
  virtual void Wrote(std::string_view name, std::string_view bytes) = 0;
};

class MemoryFiles;

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path dir = std::filesystem::current_path()) : dir_(std::move(dir)) {}
  // A folder in memory alone, empty at first (a replay's: memory_files.h). Read and written as
  // a folder on disk is, with the same names and faults; its dir() is empty. Copies share it.
  static GameFolder InMemory();

  // The whole file as bytes; FileError when it is missing, unreadable, not a plain name, not
  // a regular file (a FIFO or a device is never waited on) or larger than kDataFileReadLimit.
  std::string Read(std::string_view name) const;
  // The same for a file this program keeps itself (its settings, saved games, records): a link
  // in its place is refused, never followed.
  std::string ReadOwn(std::string_view name) const;
  // The first `limit` bytes at most, the rest never read; `more` says whether there is more.
  std::string ReadStart(std::string_view name, std::size_t limit, bool& more,
                        FinalLink link = FinalLink::Followed) const;
  // Writes the file whole or not at all (WriteWholeFile in whole_file.h).
  void Write(std::string_view name, std::string_view bytes) const;
  // The path a name stands for (an existing file of that name in any letter case, or the
  // name as given); FileError for a name with a path separator or a drive in it.
  std::filesystem::path Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  const std::filesystem::path& dir() const { return dir_; }
  bool inMemory() const { return memory_ != nullptr; }
  void Watch(FolderWatcher* watcher) { watcher_ = watcher; }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<MemoryFiles> memory_;
  FolderWatcher* watcher_ = nullptr;
};

// True for a name that stays in its folder: no separator, no drive, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace dos

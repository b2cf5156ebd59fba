/*
 * Reads and writes files by plain name, either in a folder on disk or, when memory_ is set, in a
 * MemoryFiles that copies of the GameFolder share. Resolve stands before each access: it refuses a
 * name that is not plain, and on disk it also gives the path, in its real letter case, that the
 * next step uses. Read and ReadOwn get their bytes from ReadStart and differ only in how a link is
 * taken. The watcher is told after the access has succeeded, because a FileError leaves the method
 * first.
 */
#include "platform/files/game_folder.h"

#include "platform/files/memory_files.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

#include <fcntl.h>

#include <cctype>

namespace dos {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

}  // namespace

std::string ShownName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (char c : name) {
    // An ESC, 0x1B, comes out as \x1B: the high half is 1, the low half 11, the digit B. Unsigned
    // matters: where char is signed, CP437 letters from 0x80 up would count as below 0x20 and be
    // escaped too.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A NUL is looked for by itself, since the C string of separators ends at its own. Left in, it
  // would cut the name short at a system call, which would then open another file than the one
  // named.
  return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

GameFolder GameFolder::InMemory() {
  // The empty path is passed on purpose: the default argument would put the current directory into
  // dir().
  GameFolder folder{std::filesystem::path()};
  folder.memory_ = std::make_shared<MemoryFiles>();
  return folder;
}

std::filesystem::path GameFolder::Resolve(std::string_view name) const {
  if (!IsPlainFileName(name)) {
    throw FileError(std::string(name), "not a file name of the game folder (a path or a drive is not allowed)");
  }
  if (memory_) {
    const std::string spelling = memory_->Spelling(name);
    return spelling.empty() ? std::filesystem::path(std::string(name)) : std::filesystem::path(spelling);
  }
  std::filesystem::path exact = dir_ / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  // With LEVEL.DAT and level.dat both there, Level.dat gets whichever the directory lists first. A
  // folder that cannot be opened sets ec and gives nothing to loop over, so the name falls through
  // as given.
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return exact;
}

bool GameFolder::Exists(std::string_view name) const {
  if (memory_) {
    Resolve(name);  // the same refusal of a name that is no file of the folder
    return memory_->Find(name) != nullptr;
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(name), ec);
}

std::string GameFolder::ReadStart(std::string_view name, std::size_t limit, bool& more, FinalLink link) const {
  const std::string file(name);
  std::string bytes;
  if (memory_) {
    Resolve(name);  // the same refusal of a name that is no file of the folder
    const std::string* held = memory_->Find(name);
    if (held == nullptr) throw FileError(file, "file not found");
    // With a limit of 4, a file of 6 bytes gives its first 4 and more is true; one of exactly 4
    // gives more as false.
    more = held->size() > limit;
    bytes = held->substr(0, limit);
  } else {
    const OpenedFile opened = OpenRegularFile(AT_FDCWD, Resolve(name).string(), link, file);
    bytes = ReadUpTo(opened.fd.get(), limit, more, file);
  }
  // A recording keeps what the runner read, as far as it read it.
  if (watcher_) watcher_->Read(name, bytes);
  return bytes;
}

namespace {

std::string WholeOrRefused(std::string_view name, std::string bytes, bool more) {
  if (more) {
    throw FileError(std::string(name), "larger than the " + std::to_string(kDataFileReadLimit / 1024) +
                                           " KB a data file of the game may have");
  }
  return bytes;
}

}  // namespace

std::string GameFolder::Read(std::string_view name) const {
  bool more = false;
  std::string bytes = ReadStart(name, kDataFileReadLimit, more);
  return WholeOrRefused(name, std::move(bytes), more);
}

std::string GameFolder::ReadOwn(std::string_view name) const {
  bool more = false;
  std::string bytes = ReadStart(name, kDataFileReadLimit, more, FinalLink::Refused);
  return WholeOrRefused(name, std::move(bytes), more);
}

void GameFolder::Write(std::string_view name, std::string_view bytes) const {
  if (memory_) {
    Resolve(name);  // the same refusal of a name that is no file of the folder
    memory_->Write(name, bytes);
  } else {
    // The resolved spelling makes a write to level.dat replace an existing LEVEL.DAT instead of
    // putting a second file beside it.
    WriteWholeFile(dir_, Resolve(name).filename().string(), bytes);
  }
  if (watcher_) watcher_->Wrote(name, bytes);
}

}  // namespace dos

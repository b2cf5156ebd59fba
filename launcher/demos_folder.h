#pragma once
// The folder Demos of the game folder, open as a real folder, as the utilities' drive opens its
// folders: never through a link (one in its place is refused, by name), and everything the
// launcher does there (list, read, write, file, delete, its recording folders) done relative
// to the folder it opened, so that a link planted later is not followed either.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/game_folder.h"
#include "platform/files/unique_fd.h"

namespace zv::launcher {

inline constexpr char kDemosFolder[] = "Demos";

class DemosFolder {
 public:
  // Opens GAME/Demos, made first when `make`. Throws dos::FileError("Demos", fault) for a link
  // or a file in its place or a folder that cannot be opened or made. Without `make`, a
  // missing Demos is an empty one (exists() false).
  explicit DemosFolder(const dos::GameFolder& game, bool make = false);

  bool exists() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  // Its path, for what another program is given (the runner's ZORB_RECORD, zorbsim's demo).
  const std::filesystem::path& path() const { return path_; }

  std::vector<std::string> Names() const;
  // A regular file of that name (a link is none).
  bool HoldsFile(const std::string& name) const;
  // Throws dos::FileError(NAME, fault); a link in its place is not read.
  std::string Read(const std::string& name, std::size_t limit) const;
  // Whole or not at all (dos::WriteWholeFile); throws dos::FileError(NAME, fault).
  void Write(const std::string& name, std::string_view bytes) const;
  // The entry goes (a link itself, never what it leads to); 0, or the error.
  int Remove(const std::string& name) const;

 private:
  std::filesystem::path path_;
  dos::UniqueFd fd_;
};

// The names in the folder open as `dirFd`.
std::vector<std::string> NamesIn(int dirFd);
// A real folder `name` inside the folder open as `dirFd`, never through a link; invalid when
// there is none.
dos::UniqueFd OpenRealFolder(int dirFd, const std::string& name);

}  // namespace zv::launcher

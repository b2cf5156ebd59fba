/*
 * Opens the game's Demos folder once, refusing a link in its place, and does the listing, reading,
 * writing and deleting relative to that descriptor. The constructor settles which state the object
 * is in: open, absent, or not constructed because it threw. Each method checks exists() first, and
 * an absent folder gives no names, ENOENT from Remove, and a FileError from Read and Write.
 */
#include "launcher/demos_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

namespace zv::launcher {

dos::UniqueFd OpenRealFolder(int dirFd, const std::string& name) {
  return dos::UniqueFd(::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::vector<std::string> NamesIn(int dirFd) {
  std::vector<std::string> names;
  // Opening "." anew gives the listing its own read position; a duplicate of dirFd would share
  // one, and a second listing could start at the end.
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listFd < 0 ? nullptr : ::fdopendir(listFd);
  if (dir == nullptr) {
    // On success the DIR owns listFd and closedir closes it; after a failed fdopendir it is still
    // ours to close.
    if (listFd >= 0) ::close(listFd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

DemosFolder::DemosFolder(const dos::GameFolder& game, bool make) : path_(game.dir() / kDemosFolder) {
  const dos::UniqueFd gameFd(::open(game.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!gameFd.valid()) throw dos::FileError(kDemosFolder, std::string("the game folder cannot be opened: ") + std::strerror(errno));
  // EEXIST is accepted whatever stands there, even a link or a file; the open below tells them
  // apart.
  if (make && ::mkdirat(gameFd.get(), kDemosFolder, 0777) != 0 && errno != EEXIST) {
    throw dos::FileError(kDemosFolder, std::string("the folder cannot be made: ") + std::strerror(errno));
  }
  fd_ = OpenRealFolder(gameFd.get(), kDemosFolder);
  if (fd_.valid()) return;
  // Saved before fstatat, which may overwrite errno, so that the last message gives the reason the
  // open failed.
  const int error = errno;
  struct stat info {};
  const bool there = ::fstatat(gameFd.get(), kDemosFolder, &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (there && S_ISLNK(info.st_mode)) throw dos::FileError(kDemosFolder, "a link, not a folder: not followed, nothing kept there");
  if (there && !S_ISDIR(info.st_mode)) throw dos::FileError(kDemosFolder, "a file, not a folder: nothing kept there");
  // Only a missing Demos without `make` gets past this line, leaving fd_ invalid and exists()
  // false.
  if (there || make) throw dos::FileError(kDemosFolder, std::string("cannot be opened: ") + std::strerror(error));
}

std::vector<std::string> DemosFolder::Names() const { return exists() ? NamesIn(fd()) : std::vector<std::string>{}; }

bool DemosFolder::HoldsFile(const std::string& name) const {
  struct stat info {};
  return exists() && ::fstatat(fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

std::string DemosFolder::Read(const std::string& name, std::size_t limit) const {
  if (!exists()) throw dos::FileError(name, "file not found");
  return dos::ReadWholeRegularFile(fd(), name, limit, dos::FinalLink::Refused, name, "a file of Demos");
}

void DemosFolder::Write(const std::string& name, std::string_view bytes) const {
  if (!exists()) throw dos::FileError(name, "cannot be written: there is no folder Demos");
  dos::WriteWholeFile(fd(), name, bytes);
}

int DemosFolder::Remove(const std::string& name) const {
  if (!exists()) return ENOENT;
  // With flags 0 unlinkat removes no folder: a recording folder of that name stays, and the error
  // is returned.
  return ::unlinkat(fd(), name.c_str(), 0) == 0 ? 0 : errno;
}

}  // namespace zv::launcher

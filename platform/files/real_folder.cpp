/*
 * Makes the folder or takes the one already there, and returns it as an open descriptor, so that
 * work done relative to it stays in that folder even if its name later passes to something else.
 */
#include "platform/files/real_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/files/game_folder.h"

namespace dos {

UniqueFd MakeRealFolder(int parent, const std::string& name, const std::string& shown, mode_t mode) {
  if (::mkdirat(parent, name.c_str(), mode) != 0 && errno != EEXIST)
    throw FileError(shown, std::string("cannot be made: ") + std::strerror(errno));
  UniqueFd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.valid()) return folder;
  // Kept now, as fstatat may overwrite errno. The look at the entry only picks the message: the
  // open has already failed, and with O_DIRECTORY a link can give ENOTDIR just as a file does.
  const int error = errno;
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
    throw FileError(shown, "a link, not a folder: not followed");
  }
  if (error == ENOTDIR) throw FileError(shown, "a file, not a folder");
  throw FileError(shown, std::string("cannot be opened: ") + std::strerror(error));
}

}  // namespace dos

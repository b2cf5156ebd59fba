#pragma once
// Opening a file that anyone may have put in place, as every reader of the game's files does:
// only a regular file is read (a FIFO is never waited on, a device never read from), never
// more than a limit of it, and where the folder is the game's own, never through a link in
// the file's place.
#include <cstddef>
#include <string>

#include "platform/files/game_folder.h"
#include "platform/files/unique_fd.h"

namespace dos {

struct OpenedFile {
  UniqueFd fd;
  std::size_t size = 0;  // as it stood when opened
};

// How a missing file is reported: a data file of the game as "file not found", another as
// "cannot be read: " and the system's reason.
enum class Missing { NotFound, CannotBeRead };

// Opens `path` (relative to the folder open as `dirFd`, or AT_FDCWD) for reading. Throws
// FileError(name, fault): missing, a link (when refused), a folder, not a regular file.
OpenedFile OpenRegularFile(int dirFd, const std::string& path, FinalLink link, const std::string& name,
                           Missing missing = Missing::NotFound);

// At most `limit` bytes from `fd`; `more` says whether the file goes on past them (the rest is
// never read). Throws FileError(name, "read error: ...").
std::string ReadUpTo(int fd, std::size_t limit, bool& more, const std::string& name);

// The whole file, refused when it is larger than `limit` (by its size, before a byte is read,
// or as it is read: a file that grows): FileError(name, "larger than the N KB WHAT may have").
std::string ReadWholeRegularFile(int dirFd, const std::string& path, std::size_t limit, FinalLink link,
                                 const std::string& name, const std::string& what, Missing missing = Missing::NotFound);

}  // namespace dos

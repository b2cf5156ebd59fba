// The page's version of platform/files/storage.h: Emscripten's in-memory files, whose fsync
// writes into the browser's store (web_storage.cpp).
#include "platform/files/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/game_folder.h"

namespace dos {

int RenameOver(int fromDirFd, const char* from, int toDirFd, const char* to) {
  // Emscripten's rename keeps the replaced file in its table of names, behind the new one:
  // deleting the new one (DEL, the hidden-attribute record going empty) would bring the old one
  // back. The page's files live in memory, so no power cut falls between the two steps.
  struct stat target {};
  if (::fstatat(toDirFd, to, &target, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(target.st_mode)) ::unlinkat(toDirFd, to, 0);
  return ::renameat(fromDirFd, from, toDirFd, to);
}

int FlushFileData(int /*fd*/) { return 0; }

void FlushFolderOfNewName(int dirFd, const std::string& name) {
  const int folderFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  const int flushed = ::fsync(folderFd);
  const int error = errno;
  ::close(folderFd);
  if (flushed != 0) throw FileError(name, std::string("not stored: ") + std::strerror(error));
}

// Emscripten's lseek refuses SEEK_DATA and SEEK_HOLE, and cannot be reached through the table
// that a call inside a try block goes by (the page stopped on "null function" in COPY): the
// page never asks.
off_t DataStartFrom(int /*fd*/, off_t at, off_t /*size*/) { return at; }
off_t HoleStartFrom(int /*fd*/, off_t /*at*/, off_t size) { return size; }

}  // namespace dos

// The desktop's version of storage.h: a disk, which keeps a file through a power cut only
// once it has been flushed.
#include "platform/files/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos {

int RenameOver(int fromDirFd, const char* from, int toDirFd, const char* to) {
  return ::renameat(fromDirFd, from, toDirFd, to);
}

int FlushFileData(int fd) { return ::fsync(fd); }

void FlushFolderOfNewName(int dirFd, const std::string& /*name*/) {
  const int folderFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return;
  ::fsync(folderFd);
  ::close(folderFd);
}

off_t DataStartFrom(int fd, off_t at, off_t size) {
  const off_t data = ::lseek(fd, at, SEEK_DATA);
  if (data >= 0) return data;
  return errno == ENXIO ? size : at;  // ENXIO: no data after `at`; otherwise no holes known here
}

off_t HoleStartFrom(int fd, off_t at, off_t size) {
  const off_t hole = ::lseek(fd, at, SEEK_HOLE);
  return hole < 0 || hole > size ? size : hole;
}

}  // namespace dos

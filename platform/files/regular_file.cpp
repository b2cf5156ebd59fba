/*
 * Opens a file first and judges it by its descriptor afterwards, so the file that was checked is
 * the one read, even if the path is given to another in between. ReadWholeRegularFile refuses by
 * the size noted at opening, then has ReadUpTo count the bytes that really arrive.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dos {

OpenedFile OpenRegularFile(int dirFd, const std::string& path, FinalLink link, const std::string& name, Missing missing) {
  // Not blocking: a FIFO would otherwise hold the program until something writes to it.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (link == FinalLink::Refused ? O_NOFOLLOW : 0);
  OpenedFile file;
  file.fd.Reset(::openat(dirFd, path.c_str(), flags));
  if (!file.fd.valid()) {
    if (errno == ENOENT && missing == Missing::NotFound) throw FileError(name, "file not found");
    if (errno == ELOOP && link == FinalLink::Refused) throw FileError(name, "a link, not a file: not followed");
    throw FileError(name, std::string("cannot be read: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.fd.get(), &info) != 0) throw FileError(name, std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw FileError(name, "not a file but a folder");
  if (!S_ISREG(info.st_mode)) throw FileError(name, "not a file (a FIFO, a device or a socket), not read");
  file.size = static_cast<std::size_t>(info.st_size);
  return file;
}

std::string ReadUpTo(int fd, std::size_t limit, bool& more, const std::string& name) {
  std::string bytes;
  more = false;
  char chunk[65536];
  while (true) {
    // One byte past the limit tells whether the file goes on.
    const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    // With a limit of 10 the first read asks for 11 bytes. A file of 10 gives 10, then the next
    // read asks for 1 and gets 0: nothing more. A file of 11 gives 11, which is cut back to 10
    // with more set.
    const ssize_t n = ::read(fd, chunk, want);
    // A signal that came before any byte was read is no fault, so the read is tried again. A short
    // read just goes round the loop; only 0 means the end.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(name, std::string("read error: ") + std::strerror(errno));
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > limit) {
      bytes.resize(limit);
      more = true;
      break;
    }
  }
  return bytes;
}

std::string ReadWholeRegularFile(int dirFd, const std::string& path, std::size_t limit, FinalLink link,
                                 const std::string& name, const std::string& what, Missing missing) {
  const OpenedFile file = OpenRegularFile(dirFd, path, link, name, missing);
  const std::string tooLarge = "larger than the " + std::to_string(limit / 1024) + " KB " + what + " may have";
  if (file.size > limit) throw FileError(name, tooLarge);
  bool more = false;
  std::string bytes = ReadUpTo(file.fd.get(), limit, more, name);
  if (more) throw FileError(name, tooLarge);
  return bytes;
}

}  // namespace dos

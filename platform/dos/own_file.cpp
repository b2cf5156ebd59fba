#include "platform/dos/private/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::detail {

bool WriteOwnFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::remove(path, ec);  // a leftover, or a link: only the name goes
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = ::close(fd) == 0 && written;
  if (!written) std::filesystem::remove(path, ec);
  return written;
}

bool ReadOwnFile(const std::filesystem::path& path, std::string& bytes) {
  // Not blocking: a pipe of that name would wait for a writer that never comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string text;
  char buffer[4096];
  while (read) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      read = n == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (read) bytes = std::move(text);
  return read;
}

}  // namespace dos::detail

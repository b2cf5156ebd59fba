/*
 * Writes the bytes to a sibling named with .new, then renames it over the target. A failure up to
 * and including the rename removes the sibling and throws, leaving the old file as it was.
 */
#include "launcher/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zv::launcher {

void WriteWholeFile(const dos::GameFolder& folder, std::string_view name, std::string_view bytes) {
  const std::filesystem::path path = folder.Resolve(name);
  std::filesystem::path temp = path;
  temp += ".new";
  auto fail = [&](const std::string& what) {
    const std::string reason = what + ": " + std::strerror(errno);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    throw dos::FileError(std::string(name), reason);
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot be written");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      fail("write error");
    }
    done += static_cast<std::size_t>(n);
  }
  // The bytes must be on the disk before the rename, or a power cut could leave the name on an
  // incomplete file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    fail("cannot be flushed");
  }
  if (::close(fd) != 0) fail("write error");
  if (::rename(temp.c_str(), path.c_str()) != 0) fail("cannot be replaced");
  // The new file is already in place here, so a folder that cannot be opened or flushed raises no
  // error.
  const int dir = ::open(folder.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace zv::launcher

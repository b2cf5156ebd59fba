#include "platform/dos/private/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos/hidden_attribute.h"
#include "platform/files/storage.h"
#include "platform/files/whole_file.h"

namespace dos::detail {
namespace {

constexpr std::size_t kCopyChunkBytes = std::size_t{64} * 1024;  // what COPY holds of a file at a time
constexpr int kTemporaryNameTries = 100;

bool WriteAll(int fd, const char* bytes, std::size_t size, off_t at) {
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::pwrite(fd, bytes + done, size - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new file of the interpreter's own in `dir`, made under a name no entry has: a leftover of
// this process's name (a killed run, or a planted link) only loses its name.
UniqueFd CreateTemporary(int dir, std::string& name) {
  const std::string base = std::string(kOwnFilePrefix) + "-new-" + std::to_string(::getpid());
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (attempt == 0) ::unlinkat(dir, name.c_str(), 0);
    int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return UniqueFd(fd);
    if (errno != EEXIST) break;
  }
  return UniqueFd();
}

// Finishes a new file: flushed to the disk, closed, and given `hostName`; removed on failure.
bool Commit(int dir, UniqueFd file, const std::string& temp, const std::string& hostName, bool written) {
  written = written && FlushFileData(file.get()) == 0;
  written = ::close(file.Release()) == 0 && written;  // a full disk may show only here
  written = written && RenameOver(dir, temp.c_str(), dir, hostName.c_str()) == 0;
  if (!written) ::unlinkat(dir, temp.c_str(), 0);
  return written;
}

}  // namespace

UniqueFd OpenPlainFile(int dir, const std::string& name) {
  // A pipe or a device is never opened: opening one may wait, or do something of its own.
  // Still not blocking, for a name swapped for a pipe after this look.
  struct stat entry {};
  if (::fstatat(dir, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)) return UniqueFd();
  UniqueFd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return UniqueFd();
  return fd;
}

bool WriteOwnFile(int dir, const std::string& name, std::string_view bytes) {
  ::unlinkat(dir, name.c_str(), 0);  // a leftover, or a link: only the name goes
  UniqueFd fd(::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  bool written = WriteAll(fd.get(), bytes.data(), bytes.size(), 0);
  written = ::close(fd.Release()) == 0 && written;
  if (!written) ::unlinkat(dir, name.c_str(), 0);
  return written;
}

bool ReadOwnFile(int dir, const std::string& name, std::string& bytes, std::size_t limit) {
  UniqueFd fd = OpenPlainFile(dir, name);
  if (!fd.valid()) return false;
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > limit) return false;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  bytes = std::move(text);
  return true;
}

bool ReplaceFile(int dir, const std::string& hostName, std::string_view bytes) {
  try {
    WriteWholeFile(dir, hostName, bytes);
    return true;
  } catch (const FileError&) {
    return false;  // DOS says only that the file could not be made
  }
}

bool ReplaceFileFrom(int dir, const std::string& hostName, int source) {
  struct stat info {};
  if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string temp;
  UniqueFd file = CreateTemporary(dir, temp);
  if (!file.valid()) return false;
  std::vector<char> buffer(kCopyChunkBytes);
  const off_t size = info.st_size;
  bool written = true;
  for (off_t at = 0; written && at < size;) {
    // Only the stretches that hold data are read; a hole stays a hole in the copy.
    const off_t data = DataStartFrom(source, at, size);
    if (data >= size) break;
    const off_t hole = HoleStartFrom(source, data, size);
    for (at = data; written && at < hole;) {
      std::size_t want = static_cast<std::size_t>(std::min<off_t>(hole - at, static_cast<off_t>(buffer.size())));
      ssize_t n = ::pread(source, buffer.data(), want, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) written = false;
      if (n <= 0) break;  // the file got shorter while it was copied
      written = WriteAll(file.get(), buffer.data(), static_cast<std::size_t>(n), at);
      at += n;
    }
    if (at < hole) break;
  }
  written = written && ::ftruncate(file.get(), size) == 0;
  return Commit(dir, std::move(file), temp, hostName, written);
}

}  // namespace dos::detail

#include "platform/files/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/files/own_temporary.h"
#include "platform/files/storage.h"

namespace dos {
namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// ".zorb-dos-write.NAME.PID." — what every new file for NAME of this process starts with.
std::string TempStem(const std::string& name, long pid) {
  return std::string(kWholeFileTempPrefix) + name + "." + std::to_string(pid) + ".";
}

constexpr std::size_t kSuffixLength = 6;

std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char noise[kSuffixLength];
  if (::getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    std::random_device device;
    for (unsigned char& b : noise) b = static_cast<unsigned char>(device());
  }
  std::string suffix;
  for (unsigned char b : noise) suffix += kLetters[b % (sizeof kLetters - 1)];
  return suffix;
}

// New files for `name` left by a process that no longer runs (killed while writing) are
// removed; those of a live process are its own business. unlinkat removes a planted link
// itself, never what it points at, and leaves a folder of that name alone.
void RemoveStaleTemporaries(int dirFd, const std::string& name) {
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return;
  }
  const std::string prefix = std::string(kWholeFileTempPrefix) + name + ".";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.size() <= prefix.size() || entryName.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = entryName.substr(prefix.size());  // "PID.XXXXXX"
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9 || rest.size() != dot + 1 + kSuffixLength) continue;
    if (rest.substr(0, dot).find_first_not_of("0123456789") != std::string_view::npos) continue;
    if (rest.substr(dot + 1).find('.') != std::string_view::npos) continue;
    const long pid = std::stol(std::string(rest.substr(0, dot)));
    if (pid == ::getpid() || pid <= 0) continue;
    if (!ProcessIsGone(pid)) continue;
    ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

int NameNewFileAt(int fromDirFd, const char* from, int toDirFd, const char* to) {
  if (::linkat(fromDirFd, from, toDirFd, to, 0) == 0) {
    ::unlinkat(fromDirFd, from, 0);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  const int taken = ::openat(toDirFd, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (taken < 0) return errno;
  if (::close(taken) == 0 && RenameOver(fromDirFd, from, toDirFd, to) == 0) return 0;
  const int error = errno;
  ::unlinkat(toDirFd, to, 0);
  return error;
}

int NameNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return NameNewFileAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

void WriteWholeFile(int dirFd, const std::string& name, std::string_view bytes) {
  if (!IsPlainFileName(name) || name.find('\0') != std::string::npos) {
    throw FileError(name, "not a file name of the folder (a path or a drive is not allowed)");
  }
  RemoveStaleTemporaries(dirFd, name);

  // O_EXCL with O_CREAT refuses anything already there, a link or a FIFO included, so the
  // bytes only ever go into a file made here and now.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempStem(name, ::getpid()) + RandomSuffix();
    fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw FileError(name, Reason("cannot be written", errno));

  // Each failure takes its error code first: closing and removing would overwrite it.
  auto fail = [&](const char* what, int error, bool open) {
    if (open) ::close(fd);
    ::unlinkat(dirFd, temp.c_str(), 0);
    throw FileError(name, Reason(what, error));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write error", errno, true);
    if (n == 0) fail("write error", ENOSPC, true);
    done += static_cast<std::size_t>(n);
  }
  if (FlushFileData(fd) != 0) fail("cannot be flushed", errno, true);
  if (::close(fd) != 0) fail("write error", errno, false);
  if (RenameOver(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) fail("cannot be replaced", errno, false);

  // The new name is in place by now: only on the page can its store still refuse it.
  FlushFolderOfNewName(dirFd, name);
}

void WriteWholeFile(const std::filesystem::path& folder, const std::string& name, std::string_view bytes) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) throw FileError(name, Reason(("cannot be written: folder " + folder.string()).c_str(), errno));
  try {
    WriteWholeFile(dirFd, name, bytes);
  } catch (...) {
    ::close(dirFd);
    throw;
  }
  ::close(dirFd);
}

}  // namespace dos

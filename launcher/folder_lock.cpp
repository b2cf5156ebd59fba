/*
 * Holds an exclusive flock on the lock file for as long as the object lives. The lock belongs to
 * the file as opened here, so a second FolderLock on the same folder waits even within one
 * process, and throws if the first outlives its tries.
 */
#include "launcher/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <cstring>

namespace zv::launcher {
namespace {

// Another launcher holds it only while it writes a file: ten seconds in all is far more.
constexpr int kTries = 500;
constexpr long kBetweenTriesNanoseconds = 20'000'000;

}  // namespace

FolderLock::FolderLock(const dos::GameFolder& game) {
  const dos::UniqueFd gameFd(::open(game.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (gameFd.valid()) {
    fd_.Reset(::openat(gameFd.get(), kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  }
  if (!fd_.valid()) {
    if (errno == ELOOP) throw dos::FileError(kLockFile, "a link, not a file: not followed");
    throw dos::FileError(kLockFile, std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) throw dos::FileError(kLockFile, "not a file");
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // LOCK_NB makes a held lock fail at once, so the loop can limit the wait.
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      throw dos::FileError(kLockFile, std::string("cannot be locked: ") + std::strerror(errno));
    }
    const timespec pause{0, kBetweenTriesNanoseconds};
    ::nanosleep(&pause, nullptr);
  }
  throw dos::FileError(kLockFile, "held by another launcher for over 10 seconds");
}

// Runs only after a constructor that got the lock, and before fd_ is destroyed.
FolderLock::~FolderLock() { ::flock(fd_.get(), LOCK_UN); }

}  // namespace zv::launcher

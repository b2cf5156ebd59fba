/*
 * Reads a file's size and modification time, so that two identities can be compared to see whether
 * it has changed.
 */
#include "launcher/demo_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zv::launcher {

DemoIdentity IdentityOf(const std::filesystem::path& path) {
  DemoIdentity identity = IdentityOf(AT_FDCWD, path.string());
  identity.name = path.filename().string();
  return identity;
}

DemoIdentity IdentityOf(int dirFd, const std::string& name) {
  DemoIdentity identity;
  identity.name = name;
  struct stat info {};
  // A file that cannot be examined keeps size 0 and time 0, and no error is raised.
  if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    identity.size = static_cast<std::uintmax_t>(info.st_size);
    identity.writtenNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  }
  return identity;
}

}  // namespace zv::launcher

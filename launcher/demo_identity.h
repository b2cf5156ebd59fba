#pragma once
// A demo file as it stands: its name, size and time. What is known of a demo (its summary, the
// verdict of its check) belongs to the file as it stood, and holds for as long as it is
// unchanged.
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>

namespace zv::launcher {

struct DemoIdentity {
  std::string name;
  std::uintmax_t size = 0;
  std::int64_t writtenNs = 0;  // the file's modification time
  bool operator==(const DemoIdentity&) const = default;
  bool operator<(const DemoIdentity& other) const {
    return std::tie(name, size, writtenNs) < std::tie(other.name, other.size, other.writtenNs);
  }
};

// The file `name` of the folder open as `dirFd`, as it stands now (a link itself, not followed).
DemoIdentity IdentityOf(int dirFd, const std::string& name);
// The file at `path` as it stands now.
DemoIdentity IdentityOf(const std::filesystem::path& path);

}  // namespace zv::launcher

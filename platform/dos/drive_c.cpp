/*
 * Decides which host folder stands for drive C:, or builds the refusal text to show instead. A
 * non-empty variable settles the matter alone; otherwise the tail of the current directory gives
 * the number of levels to climb, and the folder reached must hold the marker file. The overload
 * without parameters only collects the process's environment and directory for the other one.
 */
#include "platform/dos/drive_c.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "platform/dos/dos_name.h"
#include "platform/environment/variables.h"

namespace dos {

DriveCSearch FindDriveC(const std::optional<std::string>& variable, const std::filesystem::path& current) {
  DriveCSearch search;
  std::error_code ec;
  if (variable && !variable->empty()) {
    // A set variable that names no folder is refused; falling back to the current directory could
    // pick a drive the user did not mean.
    if (!std::filesystem::is_directory(*variable, ec)) {
      search.refusal = std::string(kDriveCVariable) + " is set to \"" + *variable +
                       "\", which is not a folder: set it to the folder that stands for drive C:";
      return search;
    }
    search.root = *variable;
    return search;
  }
  std::vector<std::string> parts;
  for (const auto& part : current.lexically_normal()) {
    if (!part.empty()) parts.push_back(part.string());
  }
  if (!parts.empty() && parts.back().empty()) parts.pop_back();  // a final separator
  auto endsWith = [&](std::vector<std::string_view> tail) {
    // At least one part must remain above the tail to serve as the drive.
    if (parts.size() <= tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
      if (!SameName(parts[parts.size() - tail.size() + i], tail[i])) return false;
    }
    return true;
  };
  // The longer tail is tried first, since such a path also ends in the shorter one and would make
  // "Program Files" the drive.
  std::size_t levels = endsWith({"Program Files", "Kelvane", "Zorb"}) ? 3 : endsWith({"Kelvane", "Zorb"}) ? 2 : 0;
  if (levels == 0) {
    search.refusal = "cannot tell which folder is drive C: from the current directory \"" + current.string() +
                     "\" (not a .../Kelvane/Zorb game folder): set " + kDriveCVariable +
                     " to the folder that stands for drive C:";
    return search;
  }
  std::filesystem::path root = current.lexically_normal();
  // After a final separator, the first parent_path only drops the separator, which would leave the
  // climb one level short.
  if (root.filename().empty()) root = root.parent_path();
  for (std::size_t i = 0; i < levels; ++i) root = root.parent_path();
  struct stat marker {};
  const std::filesystem::path markerPath = root / kDriveMarkerName;
  // lstat does not follow links, so a link with the marker's name does not count.
  if (::lstat(markerPath.c_str(), &marker) != 0 || !S_ISREG(marker.st_mode)) {
    search.refusal = "the folder \"" + root.string() + "\" above the game folder is not a drive C: set up for the game (it has no " +
                     kDriveMarkerName + "): set " + kDriveCVariable + " to the folder that stands for drive C:";
    return search;
  }
  search.root = root;
  return search;
}

DriveCSearch FindDriveC() {
  const char* value = std::getenv(kDriveCVariable);
  std::error_code ec;
  // On failure the path is empty, which matches no tail and ends in a refusal unless the variable
  // is set.
  std::filesystem::path current = std::filesystem::current_path(ec);
  return FindDriveC(value ? std::optional<std::string>(value) : std::nullopt, current);
}

}  // namespace dos

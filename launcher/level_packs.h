#pragma once
// The level packs of the pack utility (wadutil): the folders under C:\Backups of the drive the
// utilities use. The Level Packs screen lists them before the utility asks for a pack's name,
// and says where C:\Backups is on this computer.
#include <filesystem>
#include <string>
#include <vector>

namespace zv::launcher {

inline constexpr char kBackupsFolder[] = "C:\\Backups";

struct PackShelf {
  std::vector<std::string> names;  // as DOS shows them (CP437), in name order
  std::filesystem::path hostDir;   // C:\Backups on this computer (it may not exist yet)
  std::string fault;               // why C:\Backups cannot be had ("" when it can)
};

// The packs of the drive C: the utilities find from the game folder `gameDir` (ZORB_DRIVE_C,
// or the folders above it): every folder of C:\Backups that holds level files.
PackShelf FindLevelPacks(const std::filesystem::path& gameDir);

// C:\Backups on this computer, made when it is missing; throws std::runtime_error saying why
// it cannot be had (no drive C:, a link that leads out of it, not a folder).
std::filesystem::path BackupsHostDir(const std::filesystem::path& gameDir);

// The pack `name`'s folder C:\Backups\NAME on this computer, found as DOS finds it (in any
// letter case, through its 8.3 alias), or where a new pack of that name goes. Throws
// std::runtime_error as BackupsHostDir does, or when the name leads out of C:\Backups.
std::filesystem::path PackHostDir(const std::filesystem::path& gameDir, const std::string& name);

}  // namespace zv::launcher

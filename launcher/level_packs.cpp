/*
 * Finds the drive C: that belongs to a game folder, and lists or locates the level packs under its
 * Backups folder. DOS paths are resolved through dos::Drive, and what callers get back are paths
 * of this computer. Each public function opens the drive afresh, so no call depends on an earlier
 * one. FindLevelPacks only reads and puts trouble into the shelf's fault, while the other two
 * throw and may create Backups.
 */
#include "launcher/level_packs.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/dos/drive.h"
#include "platform/dos/drive_c.h"
#include "platform/environment/variables.h"
#include "platform/text/ascii_upper.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

// Drive C: as the utilities started in `gameDir` see it; throws std::runtime_error.
dos::Drive DriveOfGame(const fs::path& gameDir) {
  // An unset variable becomes nullopt rather than an empty string, so the search can tell the two
  // apart.
  const char* variable = std::getenv(dos::kDriveCVariable);
  const dos::DriveCSearch search = dos::FindDriveC(variable ? std::optional<std::string>(variable) : std::nullopt, gameDir);
  if (!search.found()) throw std::runtime_error(search.refusal);
  try {
    return dos::Drive(search.root, gameDir);
  } catch (const fs::filesystem_error& error) {
    throw std::runtime_error("drive C: (" + search.root.string() + ") cannot be used: " + error.code().message());
  }
}

std::string FaultText(dos::PathFault fault) {
  return fault == dos::PathFault::Outside ? std::string(kBackupsFolder) + " leads out of drive C:"
                                          : std::string(kBackupsFolder) + " is not a folder";
}

// A pack is a folder of level files: "001LEV.DAT" and the like, as "*LEV.DAT" finds them.
bool HoldsLevelFiles(const dos::Drive& drive, const dos::Drive::Folder& folder) {
  for (const dos::DriveEntry& entry : drive.List(folder)) {
    // "LEV.DAT" alone is 7 characters, so a longer name has something before it: "001lev.dat"
    // passes with 10, a bare "LEV.DAT" does not.
    const std::string name = dos::AsciiUpper(entry.name);
    if (!entry.folder && !entry.outside && name.size() > 7 && name.ends_with("LEV.DAT")) return true;
  }
  return false;
}

}  // namespace

PackShelf FindLevelPacks(const fs::path& gameDir) {
  PackShelf shelf;
  try {
    const dos::Drive drive = DriveOfGame(gameDir);
    dos::Drive::Folder backups;
    const dos::PathFault fault = drive.ResolveFolder(kBackupsFolder, backups);
    if (fault == dos::PathFault::NotFound) {
      // A missing Backups is no fault: the shelf stays empty and hostDir says where the folder
      // would go, without making it.
      shelf.hostDir = drive.root() / "Backups";
      return shelf;
    }
    if (fault != dos::PathFault::None) throw std::runtime_error(FaultText(fault));
    shelf.hostDir = drive.HostPath(backups);
    for (const dos::DriveEntry& entry : drive.List(backups)) {
      if (!entry.folder || entry.outside) continue;
      dos::Drive::Folder pack = backups;
      // The path is built from the host's spelling, while the shelf keeps entry.name, the one DOS
      // shows.
      pack.push_back(entry.hostName);
      if (HoldsLevelFiles(drive, pack)) shelf.names.push_back(entry.name);
    }
  } catch (const std::runtime_error& error) {
    shelf.fault = error.what();
  }
  return shelf;
}

fs::path BackupsHostDir(const fs::path& gameDir) {
  const dos::Drive drive = DriveOfGame(gameDir);
  dos::Drive::Folder backups;
  const dos::PathFault fault = drive.ResolveFolder(kBackupsFolder, backups);
  if (fault == dos::PathFault::None) return drive.HostPath(backups);
  if (fault != dos::PathFault::NotFound) throw std::runtime_error(FaultText(fault));
  const fs::path made = drive.root() / "Backups";
  std::error_code ec;
  // create_directory also returns false, with ec clear, when the folder already exists; only false
  // together with an error is a failure.
  if (!fs::create_directory(made, ec) && ec) {
    throw std::runtime_error(std::string(kBackupsFolder) + " cannot be made: " + ec.message());
  }
  return made;
}

fs::path PackHostDir(const fs::path& gameDir, const std::string& name) {
  // This makes a missing Backups, so merely asking for a pack's path can create that folder,
  // though not the pack's own.
  const fs::path backups = BackupsHostDir(gameDir);
  const dos::Drive drive = DriveOfGame(gameDir);
  dos::Drive::Folder pack;
  const dos::PathFault fault = drive.ResolveFolder(std::string(kBackupsFolder) + "\\" + name, pack);
  if (fault == dos::PathFault::None) {
    // Backups and NAME make two parts; a name such as A\B that resolves deeper gives three and is
    // refused.
    if (pack.size() != 2) throw std::runtime_error("the pack " + name + " is not a folder of " + kBackupsFolder);
    return drive.HostPath(pack);
  }
  if (fault != dos::PathFault::NotFound) throw std::runtime_error("the pack " + name + " leads out of " + kBackupsFolder);
  return backups / name;
}

}  // namespace zv::launcher

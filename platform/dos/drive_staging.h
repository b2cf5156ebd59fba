#pragma once
// Drive C: laid out on a host folder as the game's set-up lays it out, from the shipped files:
//   DRIVE/Kelvane/Zorb     the game folder: the level files (hidden), the tunes, zorb.sfx and,
//                          when it has none, Settings.CFG
//   DRIVE/Backups/ZVMain   the shipped levels again, the pack that restores them
//   DRIVE/.zorb-dos-drive  the marker that makes DRIVE drive C: for the utilities (drive_c.h)
// Staged again (a newer game, or the same), it keeps the player's own: STAGED.LST in the game
// folder holds the SHA-256 of each file as it was last staged, and a file that no longer
// matches it (or that was there before any staging) is the player's and stays; one that still
// matches is replaced by the shipped one, and a missing one comes back. Saved games,
// Settings.CFG, TEMP.DAT, demos, other packs and anything else are never touched. A link in
// place of a shipped file is replaced, never written through; a link in place of a folder is
// refused. A staging stopped midway (killed) is finished by the next one: each file is written
// whole, STAGED.LST last, and the level files still to be hidden are listed in
// .zorb-dos-staging until they are.
#include <filesystem>
#include <string>
#include <vector>

namespace dos {

inline constexpr char kStagedListName[] = "STAGED.LST";

struct DriveStaging {
  std::vector<std::string> copied;  // what was staged, by its place on the drive ("Kelvane/Zorb/001LEV.DAT")
  std::vector<std::string> kept;    // shipped files left as the player has them
};

// Stages the shipped files of the folder `shipped` into the drive folder open as `driveFd`.
// Throws FileError naming the file or folder (as `driveName`/...) and the fault; what was
// staged before it stays, and the next staging goes on from there.
DriveStaging StageDrive(const std::filesystem::path& shipped, int driveFd, const std::string& driveName);
// The same for a drive folder by its path, made when missing.
DriveStaging StageDrive(const std::filesystem::path& shipped, const std::filesystem::path& drive);

}  // namespace dos

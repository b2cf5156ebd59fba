#pragma once
// zorb installed (cmake --install, the Debian package): its programs in PREFIX/lib/zorbs-voyra,
// the shipped files read-only in PREFIX/share/zorbs-voyra, and each player's own in their own
// folders: drive C: in $XDG_DATA_HOME/zorbs-voyra/drive-c (~/.local/share/...), staged from the
// shipped files at every start by the rules of platform/dos/drive_staging.h (so the first start
// lays it out, a newer game brings its files, and a staging that was killed is finished), and
// the launcher's own settings in $XDG_CONFIG_HOME/zorbs-voyra (~/.config/...). Nothing is ever
// written under the prefix. Run from a game folder instead (make play, the build tree), zorb
// plays in the folder it was started in.
#include <filesystem>
#include <optional>

namespace zv::launcher {

// The shipped files of the game installed with this program, or none: this zorb is not an
// installed one.
std::optional<std::filesystem::path> InstalledDataFolder();

// Stages the player's drive C: from `shipped` (ZORB_DRIVE_C's folder when it is set), makes its
// game folder the current directory and the machine's, names the drive in ZORB_DRIVE_C for the
// utilities, and keeps the launcher's settings in the player's settings folder. Throws
// dos::FileError naming the folder or file that stopped it, or std::runtime_error when there
// is no home folder to keep them in.
void StartInstalledGame(const std::filesystem::path& shipped);

}  // namespace zv::launcher

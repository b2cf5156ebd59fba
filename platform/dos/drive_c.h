#pragma once
// Where the utilities find drive C: on the host: the folder ZORB_DRIVE_C names; otherwise, for
// a program started in its game folder, the folder two levels above ".../Kelvane/Zorb", or
// three above ".../Program Files/Kelvane/Zorb" (letter case does not matter), but only when
// that folder carries the marker the game's set-up leaves at the root of its drive: a game
// unpacked into a home folder must not make the home folder drive C:, where the remover would
// delete "C:\Backups". Anything else is refused before a file is touched.
#include <filesystem>
#include <optional>
#include <string>

namespace dos {

// A plain file at the root of a drive C: the game was set up on. It starts ".zorb-dos", so the
// interpreter never lists it and no command can name, copy or delete it.
inline constexpr const char* kDriveMarkerName = ".zorb-dos-drive";
inline constexpr const char* kDriveMarkerText = "This folder is drive C: of Zorbs Voyra.\n";

struct DriveCSearch {
  std::filesystem::path root;  // empty when refused
  std::string refusal;         // why, naming ZORB_DRIVE_C
  bool found() const { return refusal.empty(); }
};

// `variable` is the value of ZORB_DRIVE_C (std::nullopt when unset); `current` the current directory.
DriveCSearch FindDriveC(const std::optional<std::string>& variable, const std::filesystem::path& current);

// The same for this process: its environment and its current directory.
DriveCSearch FindDriveC();

}  // namespace dos

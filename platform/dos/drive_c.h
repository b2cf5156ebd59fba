#pragma once
// Where the utilities find drive C: on the host: the folder ZORB_DRIVE_C names; otherwise, for
// a program started in its game folder, the folder two levels above ".../Kelvane/Zorb", or
// three above ".../Program Files/Kelvane/Zorb" (letter case does not matter). Anything else is
// refused before a file is touched.
#include <filesystem>
#include <optional>
#include <string>

namespace dos {

inline constexpr const char* kDriveCVariable = "ZORB_DRIVE_C";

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

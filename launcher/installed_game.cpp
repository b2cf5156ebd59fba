#include "launcher/installed_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "launcher/launcher_settings.h"
#include "platform/dos/drive_staging.h"
#include "platform/environment/variables.h"
#include "platform/files/game_folder.h"
#include "platform/files/real_folder.h"
#include "platform/files/unique_fd.h"
#include "platform/machine.h"

#ifndef ZV_INSTALLED_DATA_FROM_PROGRAMS
#error "the build names where the shipped files are installed, from the programs' folder"
#endif

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr char kProgramFolderName[] = "zorbs-voyra";  // PREFIX/lib/zorbs-voyra
constexpr char kPlayerFolderName[] = "zorbs-voyra";   // in the player's data and settings folders
constexpr char kDriveFolderName[] = "drive-c";

std::string Fault(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// An XDG base folder: the variable's path when it is absolute (a relative one is ignored, as the
// XDG base directory rules say), else HOME's `fallback`.
fs::path BaseFolder(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  if (set != nullptr && set[0] == '/') return set;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    throw std::runtime_error(std::string("no folder for the player's files: neither ") + variable + " nor HOME is set");
  }
  return fs::path(home) / fallback;
}

// The folder `name` in the one open as `parent`, made for the player alone when missing, never
// through a link.
dos::UniqueFd PlayerFolder(int parent, const std::string& name, const fs::path& shown) {
  return dos::MakeRealFolder(parent, name, shown.string(), 0700);
}

// The base folder itself is the player's choice (a link there is theirs); made when missing.
dos::UniqueFd OpenBase(const fs::path& base) {
  std::error_code ec;
  if (!fs::exists(base, ec)) {
    fs::create_directories(base, ec);
    ::chmod(base.c_str(), 0700);
  }
  dos::UniqueFd folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) throw dos::FileError(base.string(), Fault("cannot be opened", errno));
  return folder;
}

}  // namespace

std::optional<fs::path> InstalledDataFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.parent_path().filename() != kProgramFolderName) return std::nullopt;
  const fs::path data = (self.parent_path() / ZV_INSTALLED_DATA_FROM_PROGRAMS).lexically_normal();
  if (!fs::is_regular_file(data / "zorb.sfx", ec)) return std::nullopt;
  return data;
}

void StartInstalledGame(const fs::path& shipped) {
  fs::path drive;
  dos::UniqueFd driveFd;
  if (const char* given = std::getenv(dos::kDriveCVariable); given != nullptr && given[0] != '\0') {
    drive = fs::absolute(given);
    driveFd = OpenBase(drive);
  } else {
    const fs::path data = BaseFolder("XDG_DATA_HOME", ".local/share");
    const dos::UniqueFd base = OpenBase(data);
    const dos::UniqueFd own = PlayerFolder(base.get(), kPlayerFolderName, data / kPlayerFolderName);
    drive = data / kPlayerFolderName / kDriveFolderName;
    driveFd = PlayerFolder(own.get(), kDriveFolderName, drive);
  }
  dos::StageDrive(shipped, driveFd.get(), drive.string());

  // The game folder just staged, entered by the folders staging checked, never through a link.
  const dos::UniqueFd kelvane = PlayerFolder(driveFd.get(), "Kelvane", drive / "Kelvane");
  const dos::UniqueFd game = PlayerFolder(kelvane.get(), "Zorb", drive / "Kelvane" / "Zorb");
  if (::fchdir(game.get()) != 0)
    throw dos::FileError((drive / "Kelvane" / "Zorb").string(), Fault("cannot be entered", errno));
  ::setenv(dos::kDriveCVariable, drive.c_str(), 1);
  dos::M().folder = dos::GameFolder(fs::current_path());

  const fs::path config = BaseFolder("XDG_CONFIG_HOME", ".config");
  const dos::UniqueFd configBase = OpenBase(config);
  PlayerFolder(configBase.get(), kPlayerFolderName, config / kPlayerFolderName);
  KeepLauncherSettingsIn(config / kPlayerFolderName);
}

}  // namespace zv::launcher

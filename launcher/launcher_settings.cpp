/*
 * Keeps the launcher's choices as a sorted map of names to values and turns it into text lines and
 * back. Reading and writing both go through Kept, so a folder set once redirects the two together.
 * Reading falls back to an empty map, while a failed write is left to the caller.
 */
#include "launcher/launcher_settings.h"

#include <optional>
#include <sstream>

#include "platform/files/game_folder.h"

namespace zv::launcher {
namespace {

std::optional<dos::GameFolder> settingsFolder;  // where an installed game keeps them

// The returned reference points at the global or at the caller's own object, so no folder is
// copied.
const dos::GameFolder& Kept(const dos::GameFolder& game) { return settingsFolder ? *settingsFolder : game; }

}  // namespace

void KeepLauncherSettingsIn(const std::filesystem::path& folder) { settingsFolder.emplace(folder); }

LauncherSettings ReadLauncherSettings(const dos::GameFolder& game) {
  const dos::GameFolder& folder = Kept(game);
  LauncherSettings settings;
  std::string bytes;
  try {
    if (!folder.Exists(kLauncherSettingsFile)) return settings;
    bytes = folder.ReadOwn(kLauncherSettingsFile);
  } catch (const std::exception&) {
    return settings;  // the choices fall back to their defaults
  }
  return ParseLauncherSettings(bytes);
}

LauncherSettings ParseLauncherSettings(std::string_view bytes) {
  LauncherSettings settings;
  std::istringstream lines{std::string(bytes)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first "=" splits the line, so "a=b=c" gives "a" the value "b=c"; a line starting with
    // "=" has no name and is skipped.
    const std::size_t is = line.find('=');
    if (is == std::string::npos || is == 0) continue;
    // A name that occurs twice keeps its last value.
    settings[line.substr(0, is)] = line.substr(is + 1);
  }
  return settings;
}

std::string LauncherSettingsText(const LauncherSettings& settings) {
  std::string bytes;
  for (const auto& [name, value] : settings) bytes += name + "=" + value + "\r\n";
  return bytes;
}

void WriteLauncherSettings(const dos::GameFolder& game, const LauncherSettings& settings) {
  Kept(game).Write(kLauncherSettingsFile, LauncherSettingsText(settings));
}

}  // namespace zv::launcher

#include "launcher/launcher_settings.h"

#include <sstream>

#include "platform/files/game_folder.h"

namespace zv::launcher {

LauncherSettings ReadLauncherSettings(const dos::GameFolder& folder) {
  LauncherSettings settings;
  std::string bytes;
  try {
    if (!folder.Exists(kLauncherSettingsFile)) return settings;
    bytes = folder.ReadOwn(kLauncherSettingsFile);
  } catch (const std::exception&) {
    return settings;  // the choices fall back to their defaults
  }
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t is = line.find('=');
    if (is == std::string::npos || is == 0) continue;
    settings[line.substr(0, is)] = line.substr(is + 1);
  }
  return settings;
}

void WriteLauncherSettings(const dos::GameFolder& folder, const LauncherSettings& settings) {
  std::string bytes;
  for (const auto& [name, value] : settings) bytes += name + "=" + value + "\r\n";
  folder.Write(kLauncherSettingsFile, bytes);
}

}  // namespace zv::launcher

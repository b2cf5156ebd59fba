#pragma once
// The launcher's own settings, Launcher.CFG in the game folder: what the player chose in its
// Options that the game's Settings.CFG has no field for. One "name=value" a line, CR LF.
#include <map>
#include <string>

#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr char kLauncherSettingsFile[] = "Launcher.CFG";

using LauncherSettings = std::map<std::string, std::string>;

// A missing or unreadable file reads as no settings; lines without "=" are passed over.
LauncherSettings ReadLauncherSettings(const dos::GameFolder& folder);
// Written whole (throws dos::FileError naming the file and the fault).
void WriteLauncherSettings(const dos::GameFolder& folder, const LauncherSettings& settings);

}  // namespace zv::launcher

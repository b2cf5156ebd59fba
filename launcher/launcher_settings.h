#pragma once
// The launcher's own settings, Launcher.CFG in the game folder (an installed game keeps it in
// the player's settings folder instead: installed_game.h): what the player chose in its
// Options that the game's Settings.CFG has no field for. One "name=value" a line, CR LF.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr char kLauncherSettingsFile[] = "Launcher.CFG";

using LauncherSettings = std::map<std::string, std::string>;

// From now on Launcher.CFG is read and written in `folder`, whatever game folder is given.
void KeepLauncherSettingsIn(const std::filesystem::path& folder);

// The file's bytes read and written: lines without "=" are passed over.
LauncherSettings ParseLauncherSettings(std::string_view bytes);
std::string LauncherSettingsText(const LauncherSettings& settings);
// A missing or unreadable file reads as no settings.
LauncherSettings ReadLauncherSettings(const dos::GameFolder& folder);
// Written whole (throws dos::FileError naming the file and the fault).
void WriteLauncherSettings(const dos::GameFolder& folder, const LauncherSettings& settings);

}  // namespace zv::launcher

#pragma once
// The steps of sending a pack and taking one in that the desktop and the page share
// (launcher/pack_transfer.cpp), and the one each does its own way: the desktop sends into
// C:\Backups (pack_transfer_disk.cpp), the page to the player's downloads
// (pack_transfer_page.cpp); each also has its own ImportPackFromMenu (pack_transfer.h).
#include <filesystem>
#include <string>

#include "editor/pack_file.h"

namespace zv::launcher::detail {

// The pack file at `path`: a regular file, read no further than a pack may reach; a
// editor::PackError naming it otherwise.
editor::LevelPack ReadPackFile(const std::filesystem::path& path);

// "2 levels and 1 proof".
std::string WhatItHolds(const editor::LevelPack& pack);

// `pack` checked, then written into its own folder C:\Backups\NAME (a name that is taken
// asked about first); what came of it is shown. `from` names where it came from.
void TakeIn(editor::LevelPack pack, const std::string& from);
// The same for the pack file `file`, a file that is no pack shown as such.
void TakeInFile(const std::filesystem::path& file);

// The pack's text `text` sent as the file `fileName`, and where it went shown.
void SendPackFile(const editor::LevelPack& pack, const std::string& fileName, const std::string& text);

}  // namespace zv::launcher::detail

// Sending and taking in a pack on the desktop: the pack file goes into C:\Backups, beside the
// packs, and comes in from there or from the game folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editor/pack_file.h"
#include "launcher/level_packs.h"
#include "launcher/pack_transfer.h"
#include "launcher/private/pack_sending.h"
#include "launcher/screens.h"
#include "platform/dos/dos_name.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/machine.h"

namespace zv::launcher {

namespace fs = std::filesystem;

namespace detail {

// Both calls share one try, so either failure ends in "Not sent" and the success message is
// reached only once the file is written.
void SendPackFile(const editor::LevelPack& pack, const std::string& fileName, const std::string& text) {
  fs::path outgoing;
  try {
    outgoing = BackupsHostDir(dos::M().folder.dir());
    dos::WriteWholeFile(outgoing, fileName, text);
  } catch (const std::runtime_error& error) {  // no C:\Backups, or the file not written
    ShowMessage("Not sent", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  ShowMessage("Pack sent", {ShownHostText(fileName) + " holds " + WhatItHolds(pack) + ". It is in " + kBackupsFolder + ",",
                            "on this computer:", ShownHostPath(outgoing / fileName), "",
                            "A friend's game takes it in with Make Levels, or zorb --import-pack FILE."});
}

}  // namespace detail

// Gathers candidates from both folders, lets the player pick one and hands its path to TakeInFile.
// Without a backups folder it stops before the game folder is searched.
void ImportPackFromMenu() {
  const fs::path gameDir = dos::M().folder.dir();
  fs::path backups;
  try {
    backups = BackupsHostDir(gameDir);
  } catch (const std::runtime_error& error) {
    ShowMessage("Take a pack in", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  std::vector<fs::path> files;
  for (const fs::path& dir : {backups, gameDir}) {
    std::error_code ec;
    // A folder that cannot be opened gives the end iterator, and a failed increment sets ec;
    // either way the loop ends without throwing and the files found so far stay.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (dos::SameName(it->path().extension().string(), editor::kPackExtension)) files.push_back(it->path());
    }
  }
  // Directory order is unspecified; sorting by full path keeps the menu's order steady.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    ShowMessage("Take a pack in", {"No .zvpack files in " + std::string(kBackupsFolder) + " or the game folder.", "",
                                   "Put the file a friend sent in " + std::string(kBackupsFolder) + ", on this computer:", ShownHostPath(backups)});
    return;
  }
  // Built in the order of files, one name for each path, so a pick of 1 means files[1].
  std::vector<std::string> names;
  for (const fs::path& file : files) names.push_back(ShownHostText(file.filename().string()));
  const int pick = ChooseFrom("Take which pack in?", names);
  // Must come before the cast below, which would turn -1 into a huge index.
  if (pick < 0) return;
  detail::TakeInFile(files[static_cast<std::size_t>(pick)]);
}

}  // namespace zv::launcher

// Sending and taking in a pack in the page: the pack file goes to the player's downloads, and
// comes in dropped on the page or chosen with the browser's file chooser
// (platform/web/web_files.h).
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editor/pack_file.h"
#include "launcher/pack_transfer.h"
#include "launcher/private/pack_sending.h"
#include "launcher/screens.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/web/web_files.h"

namespace zv::launcher {

namespace fs = std::filesystem;

namespace detail {

void SendPackFile(const editor::LevelPack& pack, const std::string& fileName, const std::string& text) {
  const fs::path outgoing = fs::temp_directory_path();
  try {
    dos::WriteWholeFile(outgoing, fileName, text);
  } catch (const dos::FileError& error) {
    ShowMessage("Not sent", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  dos::OfferDownload(outgoing / fileName, fileName);
  ShowMessage("Pack sent", {ShownHostText(fileName) + " (" + WhatItHolds(pack) + ") goes to your downloads.", "",
                            "A friend's game takes it in with Make Levels."});
}

}  // namespace detail

void ImportPackFromMenu() {
  for (;;) {
    std::error_code ec;
    std::vector<fs::path> came;
    for (fs::directory_iterator it(dos::kIncomingDir, ec), end; !ec && it != end; it.increment(ec)) came.push_back(it->path());
    if (!came.empty()) {
      for (const fs::path& file : came) {
        detail::TakeInFile(file);
        fs::remove(file, ec);
      }
      return;
    }
    const std::string key = ShowMessage("Take a pack in", {"Drop a .zvpack file on the page,", "or press Enter to choose one."},
                                        dos::kWhite, "Enter: choose   Esc: back");
    if (key == dos::kKeyEsc) return;
    if (key == dos::kKeyEnter) dos::ChooseFileToOpen(std::string(editor::kPackExtension));
  }
}

}  // namespace zv::launcher

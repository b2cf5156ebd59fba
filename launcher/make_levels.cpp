#include "launcher/make_levels.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "editor/level_files.h"
#include "editor/level_text.h"
#include "engine/runner/level_file.h"
#include "launcher/level_editor.h"
#include "launcher/level_packs.h"
#include "launcher/pack_transfer.h"
#include "launcher/screens.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/text/ascii_upper.h"
#include "tools/levelcheck/level_check.h"
#include "tools/wadutil/wadutil.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr int kWorlds = 10;
constexpr char kGameLevels[] = "The game's own levels";
constexpr char kNewPack[] = "A new pack...";
constexpr char kDefaultMusic[] = "MEADOW.MUS";
// A pack's name as the pack utility takes it, kept to a DOS folder name's length.
constexpr std::size_t kPackNameLength = 8;

struct Pack {
  fs::path folder;
  std::string shown;  // "ZVMain", "the game folder", or a folder of this computer
  bool own = false;   // the game folder's levels
  bool host = false;  // named by its path on this computer (zorb --edit FILE)
  // A level file of it as the editor names it: "001LEV.DAT" of the game's, "ZVMainLEV.DAT".
  std::string ShownFile(const std::string& name) const {
    if (own) return name;
    if (host) return ShownHostPath(folder / name);
    return shown + "\\" + name;
  }
};

std::vector<fs::path> MusicFolders(const Pack& pack) {
  const fs::path game = dos::M().folder.dir();
  if (pack.own) return {game};
  return {pack.folder, game};
}

// A new level, to the first tune of the pack or the game (MEADOW.MUS where there is none).
editor::LevelText BlankLevel(const EditorPlace& place) {
  const std::vector<std::string> tunes = editor::MusicFilesIn(place.musicFolders);
  return editor::LevelText::Blank(tunes.empty() ? kDefaultMusic : tunes.front());
}

// The level of `world` in the pack as the editor opens it; false after saying why it cannot.
bool EditWorld(ScreenHandover& display, const Pack& pack, int world, bool blank) {
  const std::optional<std::string> existing = editor::FindLevelFile(pack.folder, world);
  const std::string fileName = existing.value_or(LevelFileName(world));
  EditorPlace place{pack.folder, fileName, world, pack.ShownFile(fileName), MusicFolders(pack)};
  if (existing && !blank) {
    std::string bytes;
    try {
      bytes = dos::GameFolder(pack.folder).Read(fileName);
    } catch (const dos::FileError& error) {
      ShowMessage("Cannot edit " + fileName, {ShownHostText(error.what())}, dos::kLightRed);
      return false;
    }
    try {
      RunLevelEditor(display, place, editor::LevelText::Parse(bytes), false);
    } catch (const editor::LevelRefused& refused) {
      ShowMessage("Cannot edit " + fileName, {ShownHostText(refused.what()), "",
                  "The editor would not save it as it is, so it is left alone."}, dos::kLightRed);
      return false;
    }
    return true;
  }
  RunLevelEditor(display, place, BlankLevel(place), true);
  return true;
}

// The worlds of a pack, until the player goes back.
void ChooseWorld(ScreenHandover& display, const Pack& pack) {
  int selected = 0;
  for (;;) {
    std::vector<std::string> items;
    for (int world = 1; world <= kWorlds; ++world) {
      const std::optional<std::string> file = editor::FindLevelFile(pack.folder, world);
      std::string item = "World " + std::to_string(world) + (world < 10 ? "   " : "  ");
      item += file ? *file : "(none yet: a new level)";
      if (world == levelcheck::kFinaleWorld) item += file ? "  the boss" : "";
      items.push_back(item);
    }
    items.push_back("A new blank level in place of a world...");
    const int pick = ChooseFrom("Make Levels: " + pack.shown, items, selected);
    if (pick < 0) return;
    selected = pick;
    if (pick < kWorlds) {
      EditWorld(display, pack, pick + 1, false);
      continue;
    }
    std::vector<std::string> worlds;
    for (int world = 1; world <= kWorlds; ++world) worlds.push_back("World " + std::to_string(world));
    const int world = ChooseFrom("A new blank level for", worlds) + 1;
    if (world <= 0) continue;
    if (editor::FindLevelFile(pack.folder, world) &&
        !AskYesNo("World " + std::to_string(world), "Start it afresh, blank? (Y/N)")) {
      continue;
    }
    EditWorld(display, pack, world, true);
  }
}

std::optional<Pack> NewPack() {
  const std::string name = AskLine("A new pack", "Its name", kPackNameLength);
  if (name.empty()) return std::nullopt;
  if (!IsAcceptedPackName(name)) {
    ShowMessage("A new pack", {"A pack's name is one folder's name: no blanks, no \\ / : * ? \" < > | &."}, dos::kLightRed);
    return std::nullopt;
  }
  try {
    const fs::path folder = PackHostDir(dos::M().folder.dir(), name);
    std::error_code ec;
    if (fs::exists(folder, ec)) {
      ShowMessage("A new pack", {"There is a pack " + ShownHostText(name) + " already: choose it from the list."});
      return std::nullopt;
    }
    return Pack{folder, name, false, false};
  } catch (const std::runtime_error& error) {
    ShowMessage("A new pack", {ShownHostText(error.what())}, dos::kLightRed);
    return std::nullopt;
  }
}

}  // namespace

void MakeLevels(ScreenHandover& display) {
  const fs::path gameDir = dos::M().folder.dir();
  // The choice stays on the pack last worked on (a new one too) as packs come and go.
  std::string chosen = kGameLevels;
  for (;;) {
    const PackShelf shelf = FindLevelPacks(gameDir);
    std::vector<std::string> items = {kGameLevels};
    for (const std::string& name : shelf.names) items.push_back("Pack " + name);
    items.push_back(kNewPack);
    const std::size_t transfers = items.size();
    items.push_back(kExportPackItem);
    items.push_back(kImportPackItem);
    const auto at = std::find(items.begin(), items.end(), chosen);
    const int pick = ChooseFrom("Make Levels: which pack?", items, at == items.end() ? 0 : static_cast<int>(at - items.begin()));
    if (pick < 0) return;
    const std::string& item = items[static_cast<std::size_t>(pick)];
    chosen = item;
    std::optional<Pack> pack;
    if (item == kGameLevels) {
      pack = Pack{gameDir, "the game folder", true, false};
    } else if (item == kNewPack) {
      pack = NewPack();
      if (pack) chosen = "Pack " + pack->shown;
    } else if (static_cast<std::size_t>(pick) >= transfers) {
      if (item == kExportPackItem) ExportPackFromMenu(shelf);
      if (item == kImportPackItem) ImportPackFromMenu();
      continue;
    } else {
      const std::string name = shelf.names[static_cast<std::size_t>(pick - 1)];
      try {
        pack = Pack{PackHostDir(gameDir, name), name, false, false};
      } catch (const std::runtime_error& error) {
        ShowMessage("Make Levels", {ShownHostText(error.what())}, dos::kLightRed);
      }
    }
    if (pack) ChooseWorld(display, *pack);
  }
}

int EditLevelFile(ScreenHandover& display, const fs::path& file) {
  const std::string name = file.filename().string();
  const std::optional<int> world = levelcheck::WorldOfLevelFile(name);
  if (!world || *world < 1 || *world > kWorlds) return 2;  // the command line says so first
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(file.parent_path().empty() ? fs::path(".") : file.parent_path()), ec);
  const bool own = folder == fs::weakly_canonical(dos::M().folder.dir(), ec);
  const Pack pack{folder, ShownHostPath(folder), own, !own};
  if (!fs::exists(file, ec)) {
    EditorPlace place{folder, name, *world, pack.ShownFile(name), MusicFolders(pack)};
    RunLevelEditor(display, place, BlankLevel(place), true);
    return 0;
  }
  return EditWorld(display, pack, *world, false) ? 0 : 1;
}

}  // namespace zv::launcher

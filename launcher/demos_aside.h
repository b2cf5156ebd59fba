#pragma once
// The demos while the game is uninstalled. The remover deletes the game folder's files and
// then the folder, which only goes when it is empty: DEL goes into no folder, and Demos (the
// demos and RECORDS.TXT) would keep it. So before the remover runs, Demos is emptied into
// C:\Backups\Demos, beside the level packs, which the remover keeps too; afterwards the demos
// stay there or go, as the player chose, or come back into the game folder when the game is
// still there (the player said N to the remover).
#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/game_folder.h"

namespace zv::launcher {

// Whether the game is installed in `game`: its sound effects, which every level reads, are
// there. The remover takes them with the rest.
bool GameInstalled(const dos::GameFolder& game);

// The number of demos in the game's Demos.
std::size_t DemosToKeep(const dos::GameFolder& game);

class DemosAside {
 public:
  // Moves everything in the game's Demos into `backupsDir`/Demos (never over another file:
  // "NAME (2).zvdemo" and so on), and Demos itself goes. Throws std::runtime_error naming the
  // file and the fault, with everything moved so far back in its place.
  DemosAside(const dos::GameFolder& game, const std::filesystem::path& backupsDir);
  // Back into the game folder, unless Keep or Remove was called.
  ~DemosAside();
  DemosAside(const DemosAside&) = delete;
  DemosAside& operator=(const DemosAside&) = delete;

  // Where they are now, on this computer.
  const std::filesystem::path& dir() const { return aside_; }
  // After the game was removed: they stay in C:\Backups\Demos...
  void Keep();
  // ...or go, and C:\Backups\Demos with them when it holds nothing else.
  bool Remove();  // false when something could not be deleted
  // The game is still there: everything goes back into its Demos.
  bool PutBack();  // false when something could not go back (it stays aside)

 private:
  std::filesystem::path demos_;  // the game's Demos
  std::filesystem::path aside_;  // C:\Backups\Demos
  bool madeAside_ = false;       // C:\Backups\Demos was made for them
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved_;  // from, to
  bool settled_ = false;
};

}  // namespace zv::launcher

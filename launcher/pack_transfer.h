#pragma once
// A level pack sent to a friend as one file, NAME.zvpack (editor/pack_file.h), and one taken in:
// from Make Levels (in a page the file downloads, and a file dropped on the page or chosen
// comes in) and from the command line (zorb --export-pack NAME FILE, zorb --import-pack FILE).
// A pack comes in only after every level passes the checker, and only into its own folder
// C:\Backups\NAME; a name that is taken is asked about first.
#include <filesystem>
#include <string>

#include "launcher/level_packs.h"

namespace zv::launcher {

inline constexpr char kExportPackItem[] = "Send a pack: export it as one file";
inline constexpr char kImportPackItem[] = "Take a pack in: import a .zvpack file";

void ExportPackFromMenu(const PackShelf& shelf);
void ImportPackFromMenu();

// The commands: 0 done, 1 with the fault named on stderr. An import whose name is taken asks
// on the terminal when there is one, and is refused otherwise.
int ExportPackCommand(const std::string& name, const std::filesystem::path& file);
int ImportPackCommand(const std::filesystem::path& file);

}  // namespace zv::launcher

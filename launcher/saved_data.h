#pragma once
// The player's saved data as one file, to take the game elsewhere (Options -> "Export saved
// data", "Import saved data"; the page downloads it and takes it back, the desktop writes and
// reads it): the saved games, the settings, the level packs of C:\Backups and the demos.
// Text, every file's bytes counted, so CP437 and CR LF survive exactly:
//
//   zorbs-voyra-saved-data 1            the format; a reader refuses versions it does not know
//   exported 2027-01-04 22:31:40        UTC
//   file save File-A 57                 "file KIND NAME LENGTH", LENGTH bytes, a line end
//   ...
//   end
//
// KIND and NAME: `save` File-A, File-B or File-C (the game folder); `setting` Settings.CFG,
// Demos.CFG (the game folder) or Launcher.CFG (the launcher's settings); `pack` PACK/NNNLEV.DAT
// (a level file of the pack PACK in C:\Backups); `demo` NAME.zvdemo or RECORDS.TXT (Demos).
// Launcher.CFG comes in without its speech line: the player's own stays (it may name a path).
// A file from elsewhere is checked whole before anything is written: its size, every name
// plain (no folder, no control byte), every kind known, every length within what the game
// reads of such a file, saves and demos that read as saves and demos.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr char kSavedDataExtension[] = ".zvdata";
// No export comes near it: three saves, packs of level files and demos of 16 MiB at most each.
inline constexpr std::size_t kSavedDataLimit = std::size_t{64} << 20;

struct SavedFile {
  std::string kind;  // save, setting, pack, demo
  std::string name;
  std::string bytes;
  bool operator==(const SavedFile&) const = default;
};

// What the game folder (and the launcher's settings, and C:\Backups of its drive) holds now.
std::vector<SavedFile> CollectSavedData(const dos::GameFolder& game);
std::string SavedDataText(const std::vector<SavedFile>& files, const std::string& exportedUtc);
// Throws dos::FileError(source, fault) for anything the checks above refuse.
std::vector<SavedFile> ParseSavedData(std::string_view text, const std::string& source);
// "zorbs-voyra-saved-data-2027-01-04-223140.zvdata"
std::string SavedDataFileName(const std::string& exportedUtc);

// What importing `files` into the game would do: those already there as they are, those new,
// and those that would replace a different file of the same name (a demo never does: it comes
// in beside, under a free name).
struct ImportPlan {
  std::vector<const SavedFile*> fresh;
  std::vector<const SavedFile*> replacing;
  std::size_t same = 0;
};
ImportPlan PlanImport(const dos::GameFolder& game, const std::vector<SavedFile>& files);
// Writes the new files, and with `replace` those that replace the player's; each file whole.
// Throws dos::FileError naming the first that could not be written (those before it stay).
void Import(const dos::GameFolder& game, const ImportPlan& plan, bool replace);

// "File-A", "Settings.CFG", "pack ZVMain, 001LEV.DAT", "demo NAME": a file as the screen names it.
std::string ShownSavedFile(const SavedFile& file);

}  // namespace zv::launcher

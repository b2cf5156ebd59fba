#pragma once
// The three saved games, File-A, File-B and File-C: a name, then the world, the score and the
// four diamond flags, one a line. A slot never used holds "Empty Slot".
#include <array>
#include <optional>
#include <string>

#include "launcher/standing.h"
#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr std::array<const char*, 3> kSlotFiles = {"File-A", "File-B", "File-C"};
inline constexpr char kEmptySlot[] = "Empty Slot";
inline constexpr std::size_t kSaveNameLength = 20;  // what a slot keeps of a name

struct SavedGame {
  std::string name;
  Standing standing;  // lives are not saved: a loaded game starts with kStartLives
};

// The game in a slot, or nothing when the slot is empty, missing or unreadable.
std::optional<SavedGame> ReadSlot(const dos::GameFolder& folder, int slot);
// The same of a slot file's bytes.
std::optional<SavedGame> SlotFromBytes(const std::string& name, const std::string& bytes);
// What a slot's file held when it was shown (none: no file), to tell whether another
// launcher on the same folder has saved there since.
using SlotStamp = std::optional<std::string>;
SlotStamp StampOfSlot(const dos::GameFolder& folder, int slot);
// Written whole through a new file renamed over the old one: a slot is never half written.
// Given `shown`, only while the slot still holds what was shown (under the folder's lock):
// false, and nothing written, when it has changed since. Throws dos::FileError.
bool WriteSlot(const dos::GameFolder& folder, int slot, const SavedGame& game, const SlotStamp* shown = nullptr);
// A file name cannot hold a comma, and the reader drops leading blanks: a name is kept to
// what reads back the same.
std::string CleanSaveName(const std::string& typed);

}  // namespace zv::launcher

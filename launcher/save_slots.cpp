/*
 * Reads, checks and writes the saved-game slots. ReadSlot passes a file's raw bytes to
 * SlotFromBytes, which gives nothing for an unused slot or for any content it cannot take.
 * StampOfSlot keeps the same raw bytes for WriteSlot to compare before it saves over them, and
 * WriteSlot sends the name through CleanSaveName first.
 */
#include "launcher/save_slots.h"

#include "engine/data_file.h"
#include "engine/number_text.h"
#include "launcher/folder_lock.h"

namespace zv::launcher {

std::optional<SavedGame> ReadSlot(const dos::GameFolder& folder, int slot) {
  try {
    const char* name = kSlotFiles[static_cast<std::size_t>(slot)];
    return SlotFromBytes(name, folder.ReadOwn(name));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<SavedGame> SlotFromBytes(const std::string& name, const std::string& bytes) {
  try {
    DataFile file(name, bytes);
    SavedGame game;
    game.name = file.ReadField();
    // Tested before the numbers, so an unused slot needs none after its name.
    if (game.name == kEmptySlot) return std::nullopt;
    game.standing.worldNumber = static_cast<int>(RoundToWhole(file.ReadNumber()));
    game.standing.score = static_cast<int>(RoundToWhole(file.ReadNumber()));
    for (int& flag : game.standing.diamonds) flag = static_cast<int>(RoundToWhole(file.ReadNumber()));
    if (game.standing.worldNumber < kFirstWorld || game.standing.worldNumber > kFinaleWorld) return std::nullopt;
    return game;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SlotStamp StampOfSlot(const dos::GameFolder& folder, int slot) {
  try {
    return folder.ReadOwn(kSlotFiles[static_cast<std::size_t>(slot)]);
  } catch (const dos::FileError&) {
    return std::nullopt;
  }
}

bool WriteSlot(const dos::GameFolder& folder, int slot, const SavedGame& game, const SlotStamp* shown) {
  const FolderLock lock(folder);
  // Compared under the lock, so no launcher that takes it can save between this test and the
  // write. A null `shown` skips the test; one holding no value demands that there still be no
  // file.
  if (shown != nullptr && StampOfSlot(folder, slot) != *shown) return false;
  const Standing& s = game.standing;
  std::string bytes = CleanSaveName(game.name) + "\r\n";
  for (int value : {s.worldNumber, s.score, s.diamonds[0], s.diamonds[1], s.diamonds[2], s.diamonds[3]}) {
    bytes += NumberText(value) + "\r\n";
  }
  folder.Write(kSlotFiles[static_cast<std::size_t>(slot)], bytes);
  return true;
}

std::string CleanSaveName(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    if (c != ',' && c != '"' && static_cast<unsigned char>(c) >= 0x20) name += c;
  }
  // Blanks go after the dropped characters: `", A"` first becomes `" A"`, then `"A"`.
  const std::size_t first = name.find_first_not_of(' ');
  name = first == std::string::npos ? "" : name.substr(first);
  if (name.size() > kSaveNameLength) name.resize(kSaveNameLength);
  if (name.empty() || name == kEmptySlot) name = "Zorb";
  return name;
}

}  // namespace zv::launcher

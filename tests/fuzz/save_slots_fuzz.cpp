// The launcher's save slots, File-A to File-C: any bytes in a slot either read as a saved
// game or as an empty slot, never more; a game read and saved again reads back the same; and
// a game saved under any typed name reads back with the name as it was kept.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "launcher/save_slots.h"
#include "platform/files/game_folder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
using launcher::SavedGame;

// Saves `saved` in `slot` and reads it back: the name as CleanSaveName keeps it, the rest as given.
void SavesAndReadsBack(const dos::GameFolder& folder, int slot, const SavedGame& saved) {
  launcher::WriteSlot(folder, slot, saved);
  const std::optional<SavedGame> back = launcher::ReadSlot(folder, slot);
  fuzz::Require(back.has_value(), "a saved game reads back as a game, not an empty slot");
  const std::string kept = launcher::CleanSaveName(saved.name);
  fuzz::Require(back->name == kept, "the saved name reads back as it was kept");
  fuzz::Require(launcher::CleanSaveName(kept) == kept, "a kept name is kept as it is");
  fuzz::Require(back->standing.worldNumber == saved.standing.worldNumber && back->standing.score == saved.standing.score &&
                    back->standing.diamonds == saved.standing.diamonds,
                "the world, the score and the diamonds read back as saved");
  fuzz::Require(back->standing.livesLeft == launcher::kStartLives, "a loaded game starts with the starting lives");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("save-slots");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& path = scratch.Fresh();
  const dos::GameFolder folder(path);

  // The bytes as a slot file someone left there.
  fuzz::WriteBytes(path / launcher::kSlotFiles[0], bytes);
  if (const std::optional<SavedGame> read = launcher::ReadSlot(folder, 0)) {
    fuzz::Require(read->standing.worldNumber >= launcher::kFirstWorld && read->standing.worldNumber <= launcher::kFinaleWorld,
                  "a game read from a slot is in one of the ten worlds");
    fuzz::Require(read->name != launcher::kEmptySlot, "an empty slot is no game");
    SavesAndReadsBack(folder, 1, *read);
  }
  fuzz::Require(fuzz::ReadBytes(path / launcher::kSlotFiles[0]) == bytes, "reading a slot leaves it as it was");

  // The bytes as a game being saved: its numbers, then the name typed for it.
  FuzzedDataProvider provider(data, size);
  SavedGame saving;
  saving.standing.worldNumber = provider.ConsumeIntegralInRange(launcher::kFirstWorld, launcher::kFinaleWorld);
  saving.standing.score = provider.ConsumeIntegral<int>();
  for (int& flag : saving.standing.diamonds) flag = provider.ConsumeIntegral<int>();
  saving.name = provider.ConsumeRemainingBytesAsString();
  SavesAndReadsBack(folder, 2, saving);
  return 0;
}

// Settings.CFG through the launcher's Options: whatever the file held, after the sound
// choices are written they read back as written, by the launcher and by the runner; the other
// fields read as they did before; and writing the choices a file already holds changes none
// of its bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/data_file.h"
#include "engine/runner/settings.h"
#include "launcher/settings_file.h"
#include "platform/files/game_folder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;
using launcher::SoundChoices;

// The five fields as the runner reads them, or nothing when it refuses the file.
std::optional<std::array<std::string, 5>> Fields(const std::string& bytes) {
  try {
    DataFile file(kSettingsFile, bytes);
    std::array<std::string, 5> fields;
    for (std::string& field : fields) field = file.ReadField();
    return fields;
  } catch (const dos::FileError&) {
    return std::nullopt;
  }
}

bool RunnerSaysOff(const std::string& field) { return UpperCase(field) == "OFF"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("settings");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto before = Fields(bytes);
  if (before) {
    const SoundChoices held = launcher::SoundChoicesOf(bytes);
    fuzz::Require(launcher::WithSoundChoices(bytes, held.music, held.effects) == bytes,
                  "writing the choices a file already holds changes none of its bytes");
  }
  for (const SoundChoices choices : {SoundChoices{false, true}, SoundChoices{true, false}, SoundChoices{false, false},
                                     SoundChoices{true, true}}) {
    const std::string written = launcher::WithSoundChoices(bytes, choices.music, choices.effects);
    fuzz::Require(launcher::SoundChoicesOf(written) == choices, "the launcher reads back the sound choices it wrote");
    const auto after = Fields(written);
    fuzz::Require(after.has_value(), "the runner reads the Settings.CFG the launcher wrote");
    fuzz::Require(RunnerSaysOff((*after)[2]) == !choices.music && RunnerSaysOff((*after)[4]) == !choices.effects,
                  "the runner reads the sound choices the launcher wrote");
    if (before) {
      fuzz::Require((*after)[0] == (*before)[0] && (*after)[1] == (*before)[1] && (*after)[3] == (*before)[3],
                    "fields 1, 2 and 4 read as they did before the choices were written");
    }
    fuzz::Require(launcher::WithSoundChoices(written, choices.music, choices.effects) == written,
                  "writing the same choices again changes nothing");
  }
  // The same through the game folder, as Options saves them.
  if (bytes.size() <= dos::kDataFileReadLimit) {
    const std::filesystem::path& folder = scratch.Fresh();
    const dos::GameFolder gameFolder(folder);
    fuzz::WriteBytes(folder / kSettingsFile, bytes);
    const SoundChoices choices{false, true};
    launcher::WriteSoundChoices(gameFolder, choices);
    fuzz::Require(launcher::ReadSoundChoices(gameFolder) == choices, "Options reads back from Settings.CFG what it saved");
    fuzz::Require(fuzz::ReadBytes(folder / kSettingsFile) == launcher::WithSoundChoices(bytes, false, true),
                  "Options saves the bytes WithSoundChoices gives");
  }
  return 0;
}

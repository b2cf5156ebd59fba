// Settings.CFG through the launcher's Options: whatever the file held, after the sound
// choices are written they read back as written, by the launcher and by the runner, and the
// other fields read as they did before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/runner/data_file.h"
#include "engine/runner/settings.h"
#include "engine/state.h"
#include "launcher/settings_file.h"
#include "platform/files/game_folder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder scratch("settings");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& folder = scratch.Fresh();
  const dos::GameFolder gameFolder(folder);
  const auto before = Fields(bytes);
  for (const launcher::SoundChoices choices : {launcher::SoundChoices{false, true}, launcher::SoundChoices{true, false},
                                               launcher::SoundChoices{false, false}, launcher::SoundChoices{true, true}}) {
    fuzz::WriteBytes(folder / kSettingsFile, bytes);
    launcher::WriteSoundChoices(gameFolder, choices);
    const launcher::SoundChoices read = launcher::ReadSoundChoices(gameFolder);
    fuzz::Require(read.music == choices.music && read.effects == choices.effects,
                  "the launcher reads back the sound choices it wrote");
    const std::string written = fuzz::ReadBytes(folder / kSettingsFile);
    const auto after = Fields(written);
    fuzz::Require(after.has_value(), "the runner reads the Settings.CFG the launcher wrote");
    fuzz::Require(((*after)[2] == "OFF") == !choices.music && ((*after)[4] == "OFF") == !choices.effects,
                  "the runner reads the sound choices the launcher wrote");
    if (before) {
      fuzz::Require((*after)[0] == (*before)[0] && (*after)[1] == (*before)[1] && (*after)[3] == (*before)[3],
                    "fields 1, 2 and 4 read as they did before the choices were written");
    }
    // Written again with the same choices, the file does not change.
    launcher::WriteSoundChoices(gameFolder, choices);
    fuzz::Require(fuzz::ReadBytes(folder / kSettingsFile) == written, "writing the same choices again changes nothing");
  }
  return 0;
}

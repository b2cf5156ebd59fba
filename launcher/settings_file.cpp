#include "launcher/settings_file.h"

#include <array>
#include <string>

#include "engine/runner/data_file.h"
#include "engine/runner/settings.h"

namespace zv::launcher {
namespace {

std::array<std::string, 5> ReadFields(const dos::GameFolder& folder) {
  std::array<std::string, 5> fields = {"Zorbs Voyra settings", "Music", "ON", "Effects", "ON"};
  try {
    DataFile file(kSettingsFile, folder.Read(kSettingsFile));
    for (std::string& field : fields) field = file.ReadField();
  } catch (const std::exception&) {
    // A missing or short file is written afresh with the choices made.
  }
  return fields;
}

}  // namespace

SoundChoices ReadSoundChoices(const dos::GameFolder& folder) {
  const auto fields = ReadFields(folder);
  return {UpperCase(fields[2]) != "OFF", UpperCase(fields[4]) != "OFF"};
}

void WriteSoundChoices(const dos::GameFolder& folder, const SoundChoices& choices) {
  auto fields = ReadFields(folder);
  fields[2] = choices.music ? "ON" : "OFF";
  fields[4] = choices.effects ? "ON" : "OFF";
  std::string bytes;
  for (const std::string& field : fields) bytes += field + "\r\n";
  folder.Write(kSettingsFile, bytes);
}

}  // namespace zv::launcher

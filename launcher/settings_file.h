#pragma once
// Settings.CFG as the launcher writes it: five fields, music in field 3 and effects in
// field 5, "ON" or "OFF" (anything but OFF is on, as the runners read it). Only a field whose
// choice changes is rewritten; every other byte of the file stays as it was.
#include <string>
#include <string_view>

#include "platform/files/game_folder.h"

namespace zv::launcher {

struct SoundChoices {
  bool music = true;
  bool effects = true;
  bool operator==(const SoundChoices&) const = default;
};

// The choices the bytes of a Settings.CFG hold; a missing field counts as ON.
SoundChoices SoundChoicesOf(std::string_view cfg);
// The bytes of a Settings.CFG holding these choices: `cfg` with fields 3 and 5 rewritten
// where they differ, and the fields it lacks added after its last one.
std::string WithSoundChoices(std::string_view cfg, bool music, bool effects);

SoundChoices ReadSoundChoices(const dos::GameFolder& folder);
// A missing Settings.CFG is written afresh; one that cannot be read is left alone (FileError).
void WriteSoundChoices(const dos::GameFolder& folder, const SoundChoices& choices);

}  // namespace zv::launcher

#pragma once
// Settings.CFG as the launcher writes it: five fields, music in field 3 and effects in
// field 5, "ON" or "OFF"; the other three kept as they were.
#include "platform/files/game_folder.h"

namespace zv::launcher {

struct SoundChoices {
  bool music = true;
  bool effects = true;
};

SoundChoices ReadSoundChoices(const dos::GameFolder& folder);
void WriteSoundChoices(const dos::GameFolder& folder, const SoundChoices& choices);

}  // namespace zv::launcher

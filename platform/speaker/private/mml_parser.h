#pragma once
// The music macro language of PLAY: a string of commands turned into notes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/clock/pc_clock.h"
#include "platform/speaker/music_settings.h"
#include "platform/speaker/private/note_timing.h"

namespace dos {

struct MusicNote {
  std::uint32_t periodCycles;  // 0: a rest
  Cycles lengthCycles;
  Cycles soundingCycles;       // the rest of the length is silence
  bool foreground;
  bool operator==(const MusicNote&) const = default;
};

// The notes of `music`, with `settings` updated as the string sets them. A string that breaks
// the rules throws MusicError saying what and at which character, and changes no setting.
std::vector<MusicNote> ParseMusic(std::string_view music, MusicSettings& settings);

}  // namespace dos

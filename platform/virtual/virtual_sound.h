#pragma once
// The sound parts of the virtual machine: the same card and speaker timing as the real one,
// recorded, and rendered into a WAV file at virtual time when one is asked for.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sound_parts.h"
#include "platform/speaker/music_speaker.h"

namespace dos {

class Host;

std::unique_ptr<SoundParts> OpenVirtualSound(Host& host, const std::optional<std::filesystem::path>& wavFile);

// Every note the speaker of a virtual machine's sound has sounded so far, in order; empty for
// sound parts of another kind.
const std::vector<TimedNote>& SoundedNotes(SoundParts& sound);

}  // namespace dos

#pragma once
// The sound parts of the virtual machine: the same card and speaker timing as the real one,
// recorded, and rendered into a WAV file at virtual time when one is asked for.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/sound_parts.h"

namespace dos {

class Host;

std::unique_ptr<SoundParts> OpenVirtualSound(Host& host, const std::optional<std::filesystem::path>& wavFile);

}  // namespace dos

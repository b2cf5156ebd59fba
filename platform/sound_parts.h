#pragma once
// The sound hardware of the real machine: the FM card and the speaker, playing through the
// host's audio output (or silently, with the same timing, where there is none).
#include <memory>

#include "platform/fm/fm_chip.h"
#include "platform/speaker/speaker.h"

namespace dos {

class SoundParts {
 public:
  virtual ~SoundParts() = default;
  virtual FmChip& fm() = 0;
  virtual Speaker& speaker() = 0;
};

std::unique_ptr<SoundParts> OpenSound();

}  // namespace dos

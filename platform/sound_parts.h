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

// The player's volumes from the launcher, ZORB_VOLUME="music=P effects=P" (per cent, 0 to
// 100; a part missing or unreadable stays at 100).
struct Volumes {
  int musicPercent = 100;
  int effectsPercent = 100;
};
Volumes ParseVolumes(const char* text);

// The sound, at the volumes of ZORB_VOLUME: through the desktop's audio device
// (platform/audio/real_sound.cpp), or the page's mixer on the page's clock
// (platform/web/web_sound.cpp).
std::unique_ptr<SoundParts> OpenSound();

}  // namespace dos

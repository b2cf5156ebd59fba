#pragma once
// Sound parts that sound nothing, with the same timing: for a program with no sound of its own
// (the launcher, on the desktop and in the page).
#include "platform/fm/silent_fm_chip.h"
#include "platform/sound_parts.h"
#include "platform/speaker/silent_speaker.h"

namespace dos {

class SilentSound : public SoundParts {
 public:
  FmChip& fm() override { return fm_; }
  Speaker& speaker() override { return speaker_; }

 private:
  SilentFmChip fm_;
  SilentSpeaker speaker_;
};

}  // namespace dos

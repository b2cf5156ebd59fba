// Placeholder sound until the card and the speaker are emulated: writes are kept, nothing sounds.
#include "platform/sound_parts.h"
#include "platform/speaker/silent_speaker.h"
#include "platform/virtual/recording_fm_chip.h"

namespace dos {
namespace {
class SilentSound : public SoundParts {
 public:
  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return speaker_; }

 private:
  RecordingFmChip chip_;
  SilentSpeaker speaker_;
};
}  // namespace

std::unique_ptr<SoundParts> OpenSound() { return std::make_unique<SilentSound>(); }

}  // namespace dos

// Placeholder until the card and the speaker are emulated: writes are kept, nothing sounds.
#include "platform/speaker/silent_speaker.h"
#include "platform/virtual/recording_fm_chip.h"
#include "platform/virtual/virtual_sound.h"

namespace dos {
namespace {
class RecordedSound : public SoundParts {
 public:
  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return speaker_; }

 private:
  RecordingFmChip chip_;
  SilentSpeaker speaker_;
};
}  // namespace

std::unique_ptr<SoundParts> OpenVirtualSound(Host&, const std::optional<std::filesystem::path>&) {
  return std::make_unique<RecordedSound>();
}

}  // namespace dos

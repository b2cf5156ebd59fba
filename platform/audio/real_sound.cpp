// The real machine's sound: the emulated card and the speaker through the desktop's audio
// device, or silently with the same timing where there is none.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/machine_time_estimate.h"
#include "platform/audio/sdl_output.h"
#include "platform/audio/slowed_stamps.h"
#include "platform/environment/variables.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/sound_parts.h"
#include "platform/speaker/music_speaker.h"
#include "platform/speaker/observed_speaker.h"

namespace dos {
namespace {

// At the end of a runner the closing effects are still ringing: wait for them, but never
// hold the launcher up for long.
constexpr Cycles kLongestTailCycles = kTimerClockHz / 2;

// Every stamp from the game also tells the audio side what time it is.
class StampedWrites : public FmWriteSink {
 public:
  StampedWrites(AudioMixer& mixer, MachineTimeEstimate& clock) : mixer_(mixer), clock_(clock) {}
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override {
    clock_.Observe(when);
    mixer_.Write(when, reg, value);
  }

 private:
  AudioMixer& mixer_;
  MachineTimeEstimate& clock_;
};

class DeviceSound : public SoundParts {
 public:
  explicit DeviceSound(int speedPercent) : mixer_(OplCoreFromEnvironment()), slowed_(writes_, mixer_, speedPercent) { output_ = SdlAudioOutput::Open(mixer_, clock_, release_); }
  ~DeviceSound() override {
    if (!output_) return;
    std::optional<Cycles> now = clock_.Now();
    if (!now) return;
    Cycles until = std::min(mixer_.SoundingUntil(), *now + kLongestTailCycles) + output_->LeadCycles();
    if (until > *now) {
      std::this_thread::sleep_for(std::chrono::microseconds((until - *now) * 1'000'000 / kTimerClockHz));
    }
  }
  bool HasDevice() const { return output_ != nullptr; }
  std::jthread TakeRelease() { return std::move(release_); }
  void SetVolumes(const Volumes& volumes) {
    mixer_.SetGains(static_cast<float>(volumes.musicPercent) / 100.0f, static_cast<float>(volumes.effectsPercent) / 100.0f);
  }

  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return stampedSpeaker_; }

 private:
  MachineTimeEstimate clock_;
  AudioMixer mixer_;
  StampedWrites writes_{mixer_, clock_};
  SlowedStamps slowed_;  // the audio side's clock runs at full speed, whatever the game's
  EmulatedFmChip chip_{&slowed_};
  MusicSpeaker speaker_{&slowed_};
  ObservedSpeaker stampedSpeaker_{speaker_, [this](Cycles now) { clock_.Observe(slowed_.At(now)); }};
  std::jthread release_;                    // SDL's audio given back when there was no device
  std::unique_ptr<SdlAudioOutput> output_;  // last: closed before the mixer goes
};

// No device: the card takes its writes and the speaker keeps its time, and nothing sounds.
class NoDeviceSound : public SoundParts {
 public:
  explicit NoDeviceSound(std::jthread release) : release_(std::move(release)) {}
  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return speaker_; }

 private:
  EmulatedFmChip chip_{nullptr};
  MusicSpeaker speaker_{nullptr};
  std::jthread release_;  // joined when the runner ends, long after it has finished
};

}  // namespace

std::unique_ptr<SoundParts> OpenSound() {
  auto device = std::make_unique<DeviceSound>(GameSpeedOrFullSpeed());
  device->SetVolumes(ParseVolumes(std::getenv(kVolumeVariable)));
  if (device->HasDevice()) return device;
  return std::make_unique<NoDeviceSound>(device->TakeRelease());
}

}  // namespace dos

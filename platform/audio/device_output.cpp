// The steered sound's output on the desktop: a mixer of its own on the steady clock, played
// through SDL2 as the runners' sound is.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/machine_time_estimate.h"
#include "platform/audio/sdl_output.h"
#include "platform/audio/sound_output.h"
#include "platform/environment/variables.h"
#include "platform/sound_parts.h"

namespace dos {
namespace {

// Callers stamp writes and notes with the time Now gives, which counts from this object's
// construction.
class DeviceOutput : public SoundOutput {
 public:
  DeviceOutput() : origin_(std::chrono::steady_clock::now()), mixer_(OplCoreFromEnvironment()) {
    const Volumes volumes = ParseVolumes(std::getenv(kVolumeVariable));
    mixer_.SetGains(static_cast<float>(volumes.musicPercent) / 100.0f, static_cast<float>(volumes.effectsPercent) / 100.0f);
    // The gains and a first clock reading are in place before the device is opened on them.
    clock_.Observe(Now());
    output_ = SdlAudioOutput::Open(mixer_, clock_, release_);
  }
  bool HasDevice() const { return output_ != nullptr; }

  Cycles Now() const override {
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin_);
    // Nanoseconds times the clock rate would overflow 64 bits after some four hours, hence the
    // 128-bit product.
    return static_cast<Cycles>(static_cast<unsigned __int128>(elapsed.count()) * kTimerClockHz / 1'000'000'000);
  }
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override { mixer_.Write(when, reg, value); }
  void Sound(const TimedNote& note) override { mixer_.Sound(note); }
  // Cuts the speaker's notes only; register writes already queued for the FM chip still sound.
  void Hush(Cycles from) override { mixer_.CutNotesFrom(from); }

 private:
  std::chrono::steady_clock::time_point origin_;
  MachineTimeEstimate clock_;
  AudioMixer mixer_;
  // Declared after the mixer, so it is joined while the mixer still exists.
  std::jthread release_;
  std::unique_ptr<SdlAudioOutput> output_;  // last: closed before the mixer goes
};

}  // namespace

std::unique_ptr<SoundOutput> OpenSoundOutput() {
  auto output = std::make_unique<DeviceOutput>();
  // Without a device the whole output is dropped, and the caller must be ready for null.
  if (!output->HasDevice()) return nullptr;
  return output;
}

}  // namespace dos

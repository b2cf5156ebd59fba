#pragma once
// The sound card of the desktop: an SDL2 audio device fed from the mixer, a few milliseconds
// behind machine time so that every write and note plays at its own moment.
#include <memory>
#include <thread>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/machine_time_estimate.h"

namespace dos {

class SdlAudioOutput {
 public:
  // Nothing when there is no device or SDL refuses: the game then runs silently. SDL's audio is
  // then given back on `release`, beside the game: without a sound card SDL's ALSA driver takes
  // up to a tenth of a second to stop the thread that watches for one, which the first frame
  // must not wait for. Keep `release` until the end (its destruction waits for it), and
  // before SDL is set up or given back in any other way.
  static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer, const MachineTimeEstimate& clock,
                                              std::jthread& release);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // The sound sits this far behind the machine's time, on top of the device's own buffer.
  Cycles LeadCycles() const { return leadCycles_; }

 private:
  SdlAudioOutput(AudioMixer& mixer, const MachineTimeEstimate& clock) : mixer_(mixer), clock_(clock) {}
  // The device, or nothing with SDL's audio still set up (unless setting it up failed).
  static std::unique_ptr<SdlAudioOutput> OpenDevice(AudioMixer& mixer, const MachineTimeEstimate& clock);
  static void Callback(void* self, unsigned char* stream, int bytes);
  void Fill(std::int16_t* out, int count);

  AudioMixer& mixer_;
  const MachineTimeEstimate& clock_;
  unsigned device_ = 0;
  int bufferSamples_ = 0;
  Cycles leadCycles_ = 0;
  std::uint64_t nextSample_ = 0;
  double smoothedDrift_ = 0;  // samples the device is behind the machine's clock, on average
  bool started_ = false;
};

}  // namespace dos

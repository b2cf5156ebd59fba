#include "platform/audio/sdl_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/audio/audio_clock.h"

namespace dos {
namespace {
// About 5.8 ms a buffer: with the lead below and the device's own buffering the sound stays
// within some 20-30 ms of the game.
constexpr int kBufferSamples = 256;
constexpr Cycles kLeadMarginCycles = kTimerClockHz / 500;  // 2 ms for the callback's jitter
constexpr double kDriftSmoothing = 0.05;       // about the last twenty callbacks
constexpr double kSlewThresholdSamples = 16;   // a third of a millisecond
// Sound libraries under SDL (ALSA above all) write their complaints about a missing sound
// card straight to stderr, which is the screen while the terminal presenter runs. Their say
// is not needed: no device simply means silence.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer, const MachineTimeEstimate& clock,
                                                     std::jthread& release) {
  std::unique_ptr<SdlAudioOutput> output = OpenDevice(mixer, clock);
  if (output || SDL_WasInit(SDL_INIT_AUDIO) == 0) return output;
  release = std::jthread([] {
    QuietStderr quiet;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  });
  return nullptr;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::OpenDevice(AudioMixer& mixer, const MachineTimeEstimate& clock) {
  // The terminal presenter owns Ctrl+C; SDL must not take the signals over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // SDL's dummy driver takes the samples and plays none: not worth rendering for.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) return nullptr;
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer, clock));
  SDL_AudioSpec want{};
  want.freq = kAudioRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->device_ == 0) return nullptr;
  output->bufferSamples_ = have.samples > 0 ? have.samples : kBufferSamples;
  // A window must be wholly in the past when it is rendered: one and a half buffers back.
  output->leadCycles_ = CyclesAt(static_cast<std::uint64_t>(output->bufferSamples_) * 3 / 2) + kLeadMarginCycles;
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;  // never opened: Open gives SDL's audio back
  QuietStderr quiet;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  static_cast<SdlAudioOutput*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                           bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlAudioOutput::Fill(std::int16_t* out, int count) {
  std::optional<Cycles> now = clock_.Now();
  if (!now) {  // nothing stamped yet, so nothing sounds
    std::memset(out, 0, static_cast<std::size_t>(count) * sizeof(std::int16_t));
    return;
  }
  const std::uint64_t target = SampleAt(*now > leadCycles_ ? *now - leadCycles_ : 0);
  // Stay continuous while the device keeps pace with the machine's clock, up to half a buffer
  // either way. A device that fell behind skips ahead (writes skipped over still take effect);
  // one that runs ahead waits a buffer in silence, as going back would sound notes twice.
  const std::uint64_t tolerance = static_cast<std::uint64_t>(bufferSamples_) / 2;
  if (!started_ || nextSample_ + tolerance < target) {
    nextSample_ = target;
    smoothedDrift_ = 0;
  }
  started_ = true;
  if (nextSample_ > target + tolerance) {
    std::memset(out, 0, static_cast<std::size_t>(count) * sizeof(std::int16_t));
    return;
  }
  mixer_.Render(out, count, nextSample_);
  // The device's clock and the machine's drift apart slowly: follow by taking one sample of
  // time more or less per buffer, which no one hears. The drift is smoothed, as callbacks
  // come with some jitter.
  const double drift = static_cast<double>(target) - static_cast<double>(nextSample_);
  smoothedDrift_ += kDriftSmoothing * (drift - smoothedDrift_);
  std::uint64_t advance = static_cast<std::uint64_t>(count);
  if (smoothedDrift_ > kSlewThresholdSamples) ++advance;
  if (smoothedDrift_ < -kSlewThresholdSamples) --advance;
  nextSample_ += advance;
}

}  // namespace dos

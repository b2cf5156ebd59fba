#include "platform/web/web_sound.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/slowed_stamps.h"
#include "platform/environment/variables.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/machine.h"
#include "platform/speaker/music_speaker.h"
#include "platform/web/web_display.h"

namespace dos {
namespace {

// The samples are made this far behind the page's clock, so that what the game stamps right
// after a wait (at the wait's target, a little behind the clock) is never already past.
constexpr Cycles kRenderLagCycles = kTimerClockHz / 50;  // 20 ms
// A page held up for long does not make up the sound it missed.
constexpr std::uint64_t kLongestRenderSamples = kAudioRateHz / 4;

AudioMixer& Mixer() {
  static AudioMixer mixer(OplCoreFromEnvironment());
  return mixer;
}

// Stamps of one runner, moved onto the page's clock.
class OnPageClock : public FmWriteSink, public NoteSink {
 public:
  explicit OnPageClock(Cycles origin) : origin_(origin) {}
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override { Mixer().Write(origin_ + when, reg, value); }
  void Sound(const TimedNote& note) override {
    TimedNote moved = note;
    moved.start += origin_;
    Mixer().Sound(moved);
  }

 private:
  Cycles origin_;
};

class WebSound : public SoundParts {
 public:
  WebSound(Cycles origin, int speedPercent) : clock_(origin), slowed_(clock_, clock_, speedPercent) {}
  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return speaker_; }

 private:
  OnPageClock clock_;
  SlowedStamps slowed_;  // the page's clock runs at full speed, whatever the game's
  EmulatedFmChip chip_{&slowed_};
  MusicSpeaker speaker_{&slowed_};
};

// A steered run's sound: stamped on the page's clock already.
class PageOutput : public SoundOutput {
 public:
  Cycles Now() const override { return PageCycles(); }
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override { Mixer().Write(when, reg, value); }
  void Sound(const TimedNote& note) override { Mixer().Sound(note); }
  void Hush(Cycles from) override { Mixer().CutNotesFrom(from); }
};

std::vector<std::int16_t> rendered;
std::uint64_t nextSample = 0;
bool started = false;

}  // namespace

Cycles PageCycles() {
  return static_cast<Cycles>(std::chrono::duration_cast<std::chrono::nanoseconds>(PageTime()).count() *
                             static_cast<double>(kTimerClockHz) / 1e9);
}

std::unique_ptr<SoundParts> OpenWebSound(Cycles origin) {
  // The player's volumes from Options, handed over by the launcher as to a child process.
  const Volumes volumes = ParseVolumes(std::getenv(kVolumeVariable));
  Mixer().SetGains(static_cast<float>(volumes.musicPercent) / 100.0f, static_cast<float>(volumes.effectsPercent) / 100.0f);
  return std::make_unique<WebSound>(origin, GameSpeedOrFullSpeed());
}

std::unique_ptr<SoundOutput> OpenWebSoundOutput() {
  const Volumes volumes = ParseVolumes(std::getenv(kVolumeVariable));
  Mixer().SetGains(static_cast<float>(volumes.musicPercent) / 100.0f, static_cast<float>(volumes.effectsPercent) / 100.0f);
  return std::make_unique<PageOutput>();
}

// The page's version of the desktop's (platform/audio/real_sound.cpp): parts for the machine
// as it runs now, its machine time now being the page's clock now (time 0 when it is not
// attached, as for a runner about to start).
std::unique_ptr<SoundParts> OpenSound() {
  Machine& machine = M();
  return OpenWebSound(PageCycles() - (machine.Attached() ? machine.Now() : 0));
}

}  // namespace dos

// The page's script: the samples due since the last call (16-bit mono, 44.1 kHz), at most
// `most`; returns where they are, their count in *count.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* zv_audio_render(int most, int* count) {
  using namespace dos;
  const Cycles now = PageCycles();
  const std::uint64_t due = now > kRenderLagCycles ? SampleAt(now - kRenderLagCycles) : 0;
  if (!started || due > nextSample + kLongestRenderSamples) {
    nextSample = due;
    started = true;
  }
  const std::uint64_t wanted = std::min<std::uint64_t>(due > nextSample ? due - nextSample : 0, static_cast<std::uint64_t>(std::max(most, 0)));
  rendered.resize(static_cast<std::size_t>(wanted));
  if (wanted > 0) Mixer().Render(rendered.data(), static_cast<int>(wanted), nextSample);
  nextSample += wanted;
  *count = static_cast<int>(wanted);
  return rendered.data();
}

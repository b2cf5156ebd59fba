// The virtual machine's sound: the real card and speaker code at virtual time. Every write is
// recorded for the tests; with a WAV file the sound is rendered into it as time goes on.
#include "platform/virtual/virtual_sound.h"

#include <algorithm>
#include <array>

#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/fm/emulated_fm_chip.h"
#include "platform/host.h"
#include "platform/speaker/music_speaker.h"
#include "platform/speaker/observed_speaker.h"
#include "platform/virtual/recording_fm_chip.h"
#include "platform/virtual/wav_file.h"

namespace dos {
namespace {

constexpr int kRenderChunkSamples = 4096;

// Keeps every note, and passes it on to whatever sounds it.
class NoteRecorder : public NoteSink {
 public:
  explicit NoteRecorder(NoteSink* next = nullptr) : next_(next) {}
  void Sound(const TimedNote& note) override {
    notes.push_back(note);
    if (next_) next_->Sound(note);
  }
  std::vector<TimedNote> notes;

 private:
  NoteSink* next_;
};

class VirtualSoundParts : public SoundParts {
 public:
  virtual const std::vector<TimedNote>& notes() const = 0;
};

class TimingOnlySound : public VirtualSoundParts {
 public:
  FmChip& fm() override { return chip_; }
  Speaker& speaker() override { return speaker_; }
  const std::vector<TimedNote>& notes() const override { return recorder_.notes; }

 private:
  RecordingFmChip chip_;
  NoteRecorder recorder_;
  MusicSpeaker speaker_{&recorder_};
};

// Renders everything up to a moment before anything new can happen at that moment: what lies
// before a write or a played string can no longer change.
class RenderedSound : public VirtualSoundParts, public FmWriteSink {
 public:
  RenderedSound(Host& host, const std::filesystem::path& wavFile)
      : host_(host), wav_(wavFile, kAudioRateHz), mixer_(OplCoreFromEnvironment()) {}
  ~RenderedSound() override {
    // The run's end, and whatever it had set sounding: queued notes, the ring of an effect.
    RenderUntil(std::max(host_.Now(), mixer_.SoundingUntil()));
  }

  FmChip& fm() override { return writes_; }
  Speaker& speaker() override { return observed_; }
  const std::vector<TimedNote>& notes() const override { return notes_.notes; }

  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override {
    RenderUntil(when);
    mixer_.Write(when, reg, value);
  }

 private:
  void RenderUntil(Cycles when) {
    const std::uint64_t until = SampleAt(when);
    while (rendered_ < until) {
      const int count = static_cast<int>(std::min<std::uint64_t>(until - rendered_, kRenderChunkSamples));
      mixer_.Render(chunk_.data(), count, rendered_);
      wav_.Append(chunk_.data(), static_cast<std::size_t>(count));
      rendered_ += static_cast<std::uint64_t>(count);
    }
    // A run stopped from outside still leaves a WAV file that players can read.
    if (rendered_ >= flushedAt_ + kAudioRateHz) {
      wav_.Flush();
      flushedAt_ = rendered_;
    }
  }

  Host& host_;
  WavFile wav_;
  AudioMixer mixer_;
  EmulatedFmChip chip_{this};
  RecordingFmChip writes_{&chip_};
  NoteRecorder notes_{&mixer_};
  MusicSpeaker speaker_{&notes_};
  ObservedSpeaker observed_{speaker_, [this](Cycles now) { RenderUntil(now); }};
  std::array<std::int16_t, kRenderChunkSamples> chunk_{};
  std::uint64_t rendered_ = 0;
  std::uint64_t flushedAt_ = 0;
};

}  // namespace

const std::vector<TimedNote>& SoundedNotes(SoundParts& sound) {
  static const std::vector<TimedNote> kNone;
  auto* parts = dynamic_cast<VirtualSoundParts*>(&sound);
  return parts ? parts->notes() : kNone;
}

std::unique_ptr<SoundParts> OpenVirtualSound(Host& host, const std::optional<std::filesystem::path>& wavFile) {
  if (wavFile) return std::make_unique<RenderedSound>(host, *wavFile);
  return std::make_unique<TimingOnlySound>();
}

}  // namespace dos

/*
 * Queues register writes and notes, stamped with sample positions, and turns them into 16-bit
 * samples in Render. Render holds the mutex only to swap the queues out and pass on a cut, then
 * synthesises without it, so the threads that queue sound are not held up by the mixing. The gains
 * are atomics and need no lock.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clock.h"

namespace dos {
namespace {
// An effect rings on by itself after its last write; this much of it is worth waiting for.
constexpr Cycles kEffectRingCycles = kTimerClockHz / 2;
constexpr float kFullScale = 32767.0f;
constexpr float kJustUnderHalf = 0x1.fffffep-2f;  // 0.5 - 2^-25
}  // namespace

AudioMixer::AudioMixer(OplCoreKind core) : AudioMixer(OpenOplCore(core, kAudioRateHz)) {}

AudioMixer::AudioMixer(std::unique_ptr<OplCore> core) : fm_(std::move(core)), speaker_(kAudioRateHz) {}

void AudioMixer::Write(Cycles when, std::uint8_t reg, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  pendingWrites_.push_back({SampleAt(when), reg, value});
  soundingUntil_ = std::max(soundingUntil_, when + kEffectRingCycles);
}

void AudioMixer::Sound(const TimedNote& note) {
  std::lock_guard lock(mutex_);
  const Cycles end = note.start + note.soundingCycles;
  pendingNotes_.push_back({SampleAt(note.start), SampleAt(end), note.periodCycles});
  soundingUntil_ = std::max(soundingUntil_, end);
}

// Trims only the notes still queued. Those already handed to speaker_ belong to Render, so the cut
// is left in cutFrom_ for it; of several cuts before the next Render, the earliest holds.
void AudioMixer::CutNotesFrom(Cycles from) {
  std::lock_guard lock(mutex_);
  const std::uint64_t cut = SampleAt(from);
  std::erase_if(pendingNotes_, [cut](const PendingNote& note) { return note.start >= cut; });
  for (PendingNote& note : pendingNotes_) note.end = std::min(note.end, cut);
  cutFrom_ = cutFrom_ ? std::min(*cutFrom_, cut) : cut;
}

void AudioMixer::SetGains(float music, float effects) {
  musicGain_.store(std::clamp(music, 0.0f, 1.0f), std::memory_order_relaxed);
  effectsGain_.store(std::clamp(effects, 0.0f, 1.0f), std::memory_order_relaxed);
}

Cycles AudioMixer::SoundingUntil() {
  std::lock_guard lock(mutex_);
  return soundingUntil_;
}

void AudioMixer::Render(std::int16_t* out, int count, std::uint64_t firstSample) {
  {
    std::lock_guard lock(mutex_);
    takenWrites_.swap(pendingWrites_);
    takenNotes_.swap(pendingNotes_);
    // Made before the taken notes are added, so a note queued after the cut is not cut with the
    // old ones.
    if (cutFrom_) speaker_.CutFrom(*cutFrom_);
    cutFrom_.reset();
  }
  for (const PendingWrite& write : takenWrites_) fm_.Add(write.sample, write.reg, write.value);
  for (const PendingNote& note : takenNotes_) speaker_.Add(note.start, note.end, note.period);
  takenWrites_.clear();
  takenNotes_.clear();

  mix_.assign(static_cast<std::size_t>(count), 0.0f);
  fm_.Render(mix_.data(), count, firstSample);
  // Scales the whole buffer, so it must come before the speaker is mixed in, or the effects volume
  // would change the music too.
  if (const float effects = effectsGain_.load(std::memory_order_relaxed); effects != 1.0f) {
    for (float& v : mix_) v *= effects;
  }
  speaker_.Render(mix_.data(), count, firstSample, kSpeakerLevel * musicGain_.load(std::memory_order_relaxed));
  const float* mix = mix_.data();
  for (int i = 0; i < count; ++i) {
    // Rounded half away from zero, as lround does, without its call: adding the float just
    // under a half never carries a sample that lies below a half over the next whole number.
    const float v = std::clamp(mix[i], -1.0f, 1.0f) * kFullScale;
    // The cast drops the fraction: 2.5 becomes 3 and -2.5 becomes -3. At full scale the sum still
    // cuts to 32767, so it fits 16 bits.
    out[i] = static_cast<std::int16_t>(v + std::copysign(kJustUnderHalf, v));
  }
}

}  // namespace dos

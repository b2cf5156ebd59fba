#include "platform/fm/fm_renderer.h"

namespace dos {
namespace {
constexpr float kFullScale = 32768.0f;
constexpr std::uint64_t kRestAfterQuietSamples = 8192;  // about 0.2 s of silence
// The Nuked core settles on 0 or -1 once its notes have died away: a -90 dB rest, not a sound.
constexpr int kQuietAmplitude = 1;
}  // namespace

void FmRenderer::Generate(float* mix, int count) {
  if (count <= 0 || resting_) return;
  scratch_.resize(static_cast<std::size_t>(count));
  core_->Generate(scratch_.data(), count);
  const std::int16_t* samples = scratch_.data();
  for (int i = 0; i < count; ++i) mix[i] += static_cast<float>(samples[i]) * (1.0f / kFullScale);  // exact: a power of two
  // The quiet run goes on from the last sample above the rest level, or through the whole piece.
  int loud = count - 1;
  while (loud >= 0 && samples[loud] >= -kQuietAmplitude && samples[loud] <= kQuietAmplitude) --loud;
  quietSamples_ = loud < 0 ? quietSamples_ + static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count - 1 - loud);
  resting_ = quietSamples_ >= kRestAfterQuietSamples;
}

void FmRenderer::Render(float* mix, int count, std::uint64_t firstSample) {
  const std::uint64_t end = firstSample + static_cast<std::uint64_t>(count);
  std::uint64_t at = firstSample;
  while (!writes_.empty() && writes_.front().sample < end) {
    const Write& write = writes_.front();
    if (write.sample > at) {
      Generate(mix + (at - firstSample), static_cast<int>(write.sample - at));
      at = write.sample;
    }
    core_->Write(write.reg, write.value);
    resting_ = false;
    quietSamples_ = 0;
    writes_.pop_front();
  }
  Generate(mix + (at - firstSample), static_cast<int>(end - at));
}

}  // namespace dos

#include "platform/fm/fm_renderer.h"

namespace dos {
namespace {
constexpr float kFullScale = 32768.0f;
}

void FmRenderer::Generate(float* mix, int count) {
  if (count <= 0) return;
  scratch_.resize(static_cast<std::size_t>(count));
  core_->Generate(scratch_.data(), count);
  for (int i = 0; i < count; ++i) mix[i] += static_cast<float>(scratch_[static_cast<std::size_t>(i)]) / kFullScale;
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
    writes_.pop_front();
  }
  Generate(mix + (at - firstSample), static_cast<int>(end - at));
}

}  // namespace dos

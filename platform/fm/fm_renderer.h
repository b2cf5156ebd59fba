#pragma once
// The chip's output over sample positions, with every register write applied at its own
// sample, so an effect starts where it was played and not at a buffer boundary.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/fm/opl_core.h"

namespace dos {

class FmRenderer {
 public:
  explicit FmRenderer(std::unique_ptr<OplCore> core) : core_(std::move(core)) {}

  // A write at sample `sample`, added in order of time.
  void Add(std::uint64_t sample, std::uint8_t reg, std::uint8_t value) { writes_.push_back({sample, reg, value}); }
  // Adds samples firstSample .. firstSample + count - 1, in -1 .. 1, to `mix`. Writes that
  // are already due take effect at the first sample.
  void Render(float* mix, int count, std::uint64_t firstSample);

 private:
  struct Write {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  void Generate(float* mix, int count);

  std::unique_ptr<OplCore> core_;
  std::deque<Write> writes_;
  std::vector<std::int16_t> scratch_;
  // A chip that has given nothing but silence for a while stays silent until it is written to,
  // so it is not run meanwhile: most of a game's time no effect sounds.
  std::uint64_t quietSamples_ = 0;
  bool resting_ = false;
};

}  // namespace dos

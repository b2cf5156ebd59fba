#include "engine/random.h"

namespace zv {
namespace {
RandomState& Source() {
  static RandomState source{1};
  return source;
}
}  // namespace

void Randomize(std::uint32_t seed) { Source().seed(seed); }

double Rnd() {
  // 24 random bits, as the single-precision RND of the machine: never reaches 1.
  return static_cast<double>(Source()() >> 8) / 16777216.0;
}

RandomState SaveRandom() { return Source(); }

void RestoreRandom(const RandomState& state) { Source() = state; }

}  // namespace zv

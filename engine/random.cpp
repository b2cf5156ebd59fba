#include "engine/random.h"

#include <random>

namespace zv {
namespace {
std::mt19937& Source() {
  static std::mt19937 source{1};
  return source;
}
}  // namespace

void Randomize(std::uint32_t seed) { Source().seed(seed); }

double Rnd() {
  // 24 random bits, as the single-precision RND of the machine: never reaches 1.
  return static_cast<double>(Source()() >> 8) / 16777216.0;
}

}  // namespace zv

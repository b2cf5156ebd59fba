#pragma once
// RND and RANDOMIZE: uniform reals 0 <= r < 1 from one seeded source.
#include <cstdint>

namespace zv {

void Randomize(std::uint32_t seed);
double Rnd();

}  // namespace zv

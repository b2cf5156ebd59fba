#pragma once
// RND and RANDOMIZE: uniform reals 0 <= r < 1 from one seeded source.
#include <cstdint>
#include <random>

namespace zv {

void Randomize(std::uint32_t seed);
double Rnd();

// The source's whole state, kept with a moment of play and put back when a run is taken back
// to it.
using RandomState = std::mt19937;
RandomState SaveRandom();
void RestoreRandom(const RandomState& state);

}  // namespace zv
